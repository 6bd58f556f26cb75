#pragma once

#include <string>

namespace native {

// The Java part's classes that the native library talks to, named by JNI ("com/tanglefox/words/GameHost").
// The bridge class is the game's (game::kJavaBridgeClass); the host class sits in the same package.
std::string bridgeClass();
std::string hostClass();

}  // namespace native
