#pragma once

#include "engine/scene/LayerColor.h"
#include "game/ResultPanel.h"

namespace engine {
class Sprite;
}

namespace game {

class GameLayer;

// The level-passed screen, laid over the game screen: the level number, the points won, the player's total,
// home and next-level buttons, and one to three stars (by the time left) that appear every half second with
// a coin sound and a burst. It changes no persisted data.
class GameFinishedLayer : public engine::LayerColor {
public:
    static constexpr const char* kStarTimerKey = "showStars";
    static constexpr float kStarInterval = 0.5f;

    // Autoreleased; null when the controller is null or initialisation fails.
    static GameFinishedLayer* create(GameLayer* gameLayer);
    bool initWithGameLayer(GameLayer* gameLayer);

    // Stores whether the level was passed before and rewrites the title line (empty when it was).
    void setbLevelPreFinished(bool finishedBefore);
    void updateTitleLabel();
    void menuClicked(engine::Ref* item);
    // The end of the scale-in: starts the star timer.
    void fadeInFunc();
    void logoScaleEnd(engine::Sprite* star);

    const ResultPanel& panel() const { return panel_; }
    int getStarsToShow() const { return starsToShow_; }

private:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    GameFinishedLayer() = default;
    void showStarTick();
    void openNextLevel();

    GameLayer* gameLayer_ = nullptr;
    ResultPanel panel_;
    engine::Sprite* stars_[3] = {};
    int starsToShow_ = 1;
    int tickCount_ = 0;
    bool bLevelPreFinished_ = false;
};

}  // namespace game
