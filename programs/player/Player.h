#pragma once

#include "programs/host/driver/Script.h"
#include "programs/player/Options.h"

namespace player {

// The headless player stops with this when the data directory cannot be written (nothing would be kept).
constexpr int kDataDirectoryUnwritable = 2;
// Another player uses the data directory, its lock file cannot be trusted, or a file of it cannot be read
// for lack of permission.
constexpr int kDataDirectoryInUse = 3;

// The player program: parses the flags, prepares the engine (seed, date, language, data directory, resource
// search paths) and then either opens the window or runs the headless driver's script. Returns the exit code:
// 0 on success, 1 when the window or the headless frame cannot start, 2 for a bad flag, a bad script or a
// data directory the headless player cannot write (kDataDirectoryUnwritable), 3 (kDataDirectoryInUse) when
// another player uses the data directory, its lock cannot be used or one of its files may not be read.
// `flags` and `commands` are the tables to use, so that programs built on the player can extend them.
int runPlayer(int argc, const char* const argv[], const FlagTable& flags, const CommandTable& commands);

// The usage text: the flags, then the script commands.
std::string usageText(const FlagTable& flags, const CommandTable& commands);

}  // namespace player
