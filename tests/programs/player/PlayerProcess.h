#pragma once

#include <string>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace player_testing {

// How a run of the built player executable ended.
using PlayerOutcome = testing_support::CommandOutcome;

// Runs the player with `args` (shell words after the program name), `script` (when not empty) written to
// "s.txt" in `dir` and passed as --script; standard output and error are caught in files of `dir`.
PlayerOutcome runPlayer(const testing_support::TempDir& dir, const std::string& args,
                        const std::string& script = "");

}  // namespace player_testing
