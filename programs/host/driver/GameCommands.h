#pragma once

#include <string>

#include "programs/host/driver/Script.h"

namespace player {

// Opens the game scene of the catalogue level with this id, as the level list does (a listed level, its
// mode from the catalogue); the scene runs from the next frame on. False with a message when the catalogue
// has no such level.
bool openLevelScene(const std::string& id, std::string& error);

// The command autoplay [N]: solves the running board through touches along the cells of its idioms, one idiom
// after another, and waits for the level-passed screen. With N it goes on through N levels, pressing the
// passed screen's next button by touch after each. One line per passed level on standard output: its id, its
// stars and the program's resident memory. Also adds "levelId", "gameMode", "timeOut" and "idioms" (each
// idiom still on the board as its cells' centres in tracing order, design units) to the dump's game layer.
void addGameCommands(CommandTable& table);

}  // namespace player
