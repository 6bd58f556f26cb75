#pragma once

#include <string>

namespace engine {

// The full path of a resource file named as the game names it ("menu_btn.png"), or empty when no search path
// holds it. A name that is already a path to an existing file is returned unchanged.
std::string findResource(const std::string& name);

}  // namespace engine
