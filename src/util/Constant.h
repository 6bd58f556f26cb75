#pragma once

#include "engine/base/Color.h"
#include "util/GameMode.h"

namespace game {

// Static facts about the game modes; never instantiated.
class Constant {
public:
    Constant() = delete;

    // value - 7 for the six modes; -1 with two error lines for anything else.
    static int getIndexByGameMode(GameMode mode);
    // The mode's theme colour; opaque yellow with an error line for anything else.
    static engine::ColorF getColorForGameMode(GameMode mode);
    // The string-table key of the mode's name ("Novice" … "Ultimate PK"); "" outside 7 to 12.
    static const char* getTitleKeyForGameMode(GameMode mode);
};

}  // namespace game
