/*
 * Maps a game mode to its index, theme colour and title key. The lookups share one rule:
 * isValidMode must pass before kFirstGameMode is subtracted, because the result indexes tables of
 * kGameModeCount entries.
 */
#include "util/Constant.h"

#include "engine/base/Log.h"

namespace game {

namespace {
bool isValidMode(GameMode mode) {
    return mode >= kFirstGameMode && mode <= kLastGameMode;
}

// Entries follow the enum's order, so value 9 reads entry 2, Challenge.
constexpr engine::Color8 kThemeColours[kGameModeCount] = {
    {106, 157, 226, 255},  // Novice
    {163, 145, 230, 255},  // Arcade
    {253, 136, 191, 255},  // Challenge
    {255, 199, 91, 255},   // Brain Burning
    {204, 204, 0, 255},    // Crazy
    {153, 204, 51, 255},   // Ultimate PK
};
// A new mode needs an entry here too: a list that is too short still compiles and leaves null
// pointers at its end.
constexpr const char* kModeTitleKeys[kGameModeCount] = {"Novice",        "Arcade", "Challenge",
                                                        "Brain Burning", "Crazy",  "Ultimate PK"};
}  // namespace

int Constant::getIndexByGameMode(GameMode mode) {
    if (isValidMode(mode)) return mode - kFirstGameMode;
    engine::log("error! game mode is wrong!");
    engine::log("error! index is not exist!");
    return -1;
}

engine::ColorF Constant::getColorForGameMode(GameMode mode) {
    if (isValidMode(mode)) return engine::ColorF(kThemeColours[mode - kFirstGameMode]);
    engine::log("error! game mode is wrong!");
    return {1, 1, 0, 1};
}

const char* Constant::getTitleKeyForGameMode(GameMode mode) {
    return isValidMode(mode) ? kModeTitleKeys[mode - kFirstGameMode] : "";
}

}  // namespace game
