#pragma once

#include <string>
#include <vector>

namespace engine {

// Fault injection for the kill tests of saved data. When the environment variable IDIOM_WORDS_KILL_AT is
// "NAME" or "NAME:N", the process sends itself SIGKILL at the first (or the N-th) time it reaches the point
// of that name, so that a test can stop it exactly between two writes. Without the variable this is one
// comparison.
void killPoint(const char* name);

// Checks IDIOM_WORDS_KILL_AT against the points the program has: true when it is unset or empty, or names one
// of `known` with an N of at least 1; else false with "\"TEXT\" is ..." in `error`, so that a misspelt
// point stops the program instead of never firing.
bool checkKillPointSetting(const std::vector<std::string>& known, std::string& error);

}  // namespace engine
