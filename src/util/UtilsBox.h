#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace game {

// The shared helper object of the game's screens. It carries no state and is never added to a scene; it is a
// layer only so that screens can hand it to engine calls that expect a node.
class UtilsBox : public engine::Layer {
public:
    // Created on first use and kept for the life of the program.
    static UtilsBox* getInstance();

    // Today's date as "YYYY-MM-DD", logging the current local time; the argument is always 0.
    std::string getDate(int unused);
};

}  // namespace game
