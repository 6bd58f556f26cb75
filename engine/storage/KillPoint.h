#pragma once

namespace engine {

// Fault injection for the kill tests of saved data. When the environment variable IDIOM_WORDS_KILL_AT is
// "NAME" or "NAME:N", the process sends itself SIGKILL at the first (or the N-th) time it reaches the point
// of that name, so that a test can stop it exactly between two writes. Without the variable this is one
// comparison.
void killPoint(const char* name);

}  // namespace engine
