#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

// How a shell command ended.
struct CommandOutcome {
    int code = -1;  // the exit code; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `command` through the shell with its standard output and error caught in "out.txt" and "err.txt" of
// `dir`.
CommandOutcome runCaught(const TempDir& dir, const std::string& command);

}  // namespace testing_support
