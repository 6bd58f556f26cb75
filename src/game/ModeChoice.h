#pragma once

namespace game {

class GameLayer;
class LevelCoins;

// The level screen's mode strip: opening it over the running game (the clock keeps running) and the player's
// choice, which makes an owned mode's pictures the current ones or buys a mode's pictures for 400 coins when
// the balance allows, else opens the coins-needed alert over the strip.
class ModeChoice {
public:
    static constexpr int kModeCost = 400;
    // The strip's tag, its name in the screen's tree.
    static constexpr int kStripTag = 9999;

    // The screen owns this and outlives it; a purchase is paid through `coins`.
    ModeChoice(GameLayer& screen, LevelCoins& coins) : screen_(screen), coins_(coins) {}
    ModeChoice(const ModeChoice&) = delete;
    ModeChoice& operator=(const ModeChoice&) = delete;

    void openStrip();
    // The strip's choice ("kModeChangedEvent"): the index of a record of the mode list.
    void choose(int index);

private:
    GameLayer& screen_;
    LevelCoins& coins_;
};

}  // namespace game
