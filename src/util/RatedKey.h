#pragma once

#include <string>

namespace game {

// The settings key that records, for this build, that the game was rated or its version accepted by the
// version check: the bundle identifier, "_", and the short version ("com.tanglefox.words_1.23" for 1.2.3).
std::string ratedKey();

// The settings store holds a non-empty text under ratedKey(): the version check is done for this build and
// the settings screen shows its extra buttons.
bool isAllowExpand();

}  // namespace game
