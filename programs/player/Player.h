#pragma once

#include "programs/host/driver/Script.h"
#include "programs/player/Options.h"

namespace player {

constexpr int kDataDirectoryInUse = 3;

// The player program: parses the flags, prepares the engine (seed, date, language, data directory, resource
// search paths) and then either opens the window or runs the headless driver's script. Returns the exit code:
// 0 on success, 1 when the window or the headless frame cannot start, 2 for a bad flag or a bad script, 3
// (kDataDirectoryInUse) when another player uses the data directory.
// `flags` and `commands` are the tables to use, so that programs built on the player can extend them.
int runPlayer(int argc, const char* const argv[], const FlagTable& flags, const CommandTable& commands);

// The usage text: the flags, then the script commands.
std::string usageText(const FlagTable& flags, const CommandTable& commands);

}  // namespace player
