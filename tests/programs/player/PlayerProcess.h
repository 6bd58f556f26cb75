#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace player_testing {

// How a run of the built player executable ended.
struct PlayerOutcome {
    int code = -1;  // the exit code; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the player with `args` (shell words after the program name), `script` (when not empty) written to
// "s.txt" in `dir` and passed as --script; standard output and error are caught in files of `dir`.
PlayerOutcome runPlayer(const testing_support::TempDir& dir, const std::string& args,
                        const std::string& script = "");

// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace player_testing
