#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace game {

// The clock of one level: a time limit in whole seconds, counted down once a second. It ticks on its owner's
// timeline (the level screen), so it pauses while the owner is off the running scene and goes with it. Each
// second it calls the owner's handler, which counts the second with tick() and redraws.
//
// Stopping holds the clock (a hint, a dialog, the shop); starting again gives the next second a full second
// after the call, so a restart never speeds it up. Once the level is over (the board solved, or the time run
// out) nothing starts it again until the next reset.
class LevelClock {
public:
    // The key of the owner's schedule that drives the clock.
    static constexpr const char* kTickKey = "timerUpdate";

    // The owner is not retained; it owns the clock and outlives it.
    LevelClock(engine::Node* owner, std::function<void(float)> onSecond);
    ~LevelClock();
    LevelClock(const LevelClock&) = delete;
    LevelClock& operator=(const LevelClock&) = delete;

    // A new limit: total and left seconds, the level on again, stopped.
    void reset(int seconds);
    // (Re)starts the seconds; nothing once the level is over.
    void start();
    void stop();
    // Stopped until the player first touches the board (a level that shows the first-play guide).
    void waitForTouch();
    bool waitsForTouch() const { return waitsForTouch_; }
    // The board is solved: stopped for good.
    void finish();
    // Counts one second; at 0 the clock stops for good. True when this second ran the time out.
    bool tick();

    bool isRunning() const;
    // The board was solved or the time ran out.
    bool isOver() const { return finished_ || ranOut(); }
    bool ranOut() const { return ranOut_; }
    int leftSeconds() const { return left_; }
    int totalSeconds() const { return total_; }
    // Left ÷ total, 0 to 1; 0 before any limit is set.
    float fractionLeft() const;

private:
    engine::Node* owner_;
    std::function<void(float)> onSecond_;
    int total_ = 0;
    int left_ = 0;
    bool finished_ = false;
    bool ranOut_ = false;
    bool waitsForTouch_ = false;
};

}  // namespace game
