#pragma once

namespace game {

// The difficulty modes. Only the values below are valid; a mode's index in the catalogue is value - 7.
enum GameMode {
    GameModeNone = 0,
    GameModeNovice = 7,         // 2 x 2
    GameModeArcade = 8,         // 3 x 3 without the bottom-right cell
    GameModeChallenge = 9,      // 3 x 4
    GameModeBrainBurning = 10,  // 4 x 4
    GameModeCrazy = 11,         // 4 x 5
    GameModeUltimatePK = 12,    // 4 x 6; also the daily puzzle's mode
};

constexpr int kFirstGameMode = GameModeNovice;
constexpr int kLastGameMode = GameModeUltimatePK;
constexpr int kGameModeCount = kLastGameMode - kFirstGameMode + 1;

}  // namespace game
