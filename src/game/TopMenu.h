#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace game {

class LevelClock;

// The strip at the top of the game screen: the characters being traced, and the time left as a bar that
// empties towards its left edge and as seconds. It shows the level screen's LevelClock: a reset sets the
// clock's limit, everything else only reads it.
class TopMenu : public engine::Layer {
public:
    static constexpr const char* kFont = "Verdana-Thin";
    static constexpr engine::Color8 kTextColor{69, 64, 61, 255};
    // The coin button's centre lies this far left of the visible width (the game layer places it there);
    // the bar and the seconds end before the button.
    static constexpr float kCoinButtonInset = 100;
    // Between the bar and the seconds, and between the seconds and the coin button.
    static constexpr float kSecondsGap = 3;

    static TopMenu* create();
    bool init() override;

    // The clock the bar shows; not retained, it outlives the bar (the level screen owns both). Until one is
    // set the bar shows no time.
    void setClock(LevelClock* clock) { clock_ = clock; }
    void updateTitle(const std::string& text);
    // A new time limit of `seconds`: the clock's limit and time left set, the bar full at once.
    void resetProgressTime(int seconds);
    // Bar and seconds redrawn from the clock (after a clock tick).
    void refreshProgressTime();
    // Animates the bar to `percent`, 0.03 s per point of change (at least one point).
    void updateProgressTo(int percent);
    // Time left ÷ time limit, 0 to 1 (0 without a clock).
    float getProgress() const;
    // Up to 60: the plain number ("36", "0"); above: minutes and two-digit seconds ("1:05").
    static std::string secondsFormatLess(int seconds);

    engine::Label* getTitleLabel() const { return titleLabel_; }
    // Never shown; the game layer places its corner buttons relative to it.
    engine::Label* getTargetLabel() const { return targetLabel_; }
    engine::Sprite* getProgressBackground() const { return progressBg_; }
    engine::ProgressBar* getProgressBar() const { return progressBar_; }
    engine::Label* getTimeLabel() const { return timeLabel_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    TopMenu() = default;

    engine::Label* titleLabel_ = nullptr;
    engine::Label* targetLabel_ = nullptr;
    engine::Sprite* progressBg_ = nullptr;
    engine::ProgressBar* progressBar_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    LevelClock* clock_ = nullptr;
};

}  // namespace game
