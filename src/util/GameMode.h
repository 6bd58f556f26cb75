#pragma once

namespace game {

// The difficulty modes. Only the values below are valid; a mode's index in the catalogue is value - 7. Each
// mode's grid is in gridShapeForMode.
enum GameMode {
    GameModeNone = 0,
    GameModeNovice = 7,
    GameModeArcade = 8,
    GameModeChallenge = 9,
    GameModeBrainBurning = 10,
    GameModeCrazy = 11,
    GameModeUltimatePK = 12,  // also the daily puzzle's mode
};

constexpr int kFirstGameMode = GameModeNovice;
constexpr int kLastGameMode = GameModeUltimatePK;
constexpr int kGameModeCount = kLastGameMode - kFirstGameMode + 1;

// The grid of a mode, as the board lays it out and the catalogue tool checks levels against it.
struct GridShape {
    int rows = 0;
    int columns = 0;
    // The bottom-right cell is hidden for the whole level (mode 8), so one cell fewer is in play.
    bool hidesLastCell = false;

    constexpr int cellCount() const { return rows * columns; }
};

// The grid of a mode 7 to 12; an empty one (0 × 0) for any other value.
constexpr GridShape gridShapeForMode(int mode) {
    constexpr GridShape kShapes[kGameModeCount] = {
        {2, 2, false}, {3, 3, true}, {3, 4, false}, {4, 4, false}, {4, 5, false}, {4, 6, false},
    };
    if (mode < kFirstGameMode || mode > kLastGameMode) return {};
    return kShapes[mode - kFirstGameMode];
}

}  // namespace game
