#pragma once

#include <string>

namespace game {

// The settings key that records, for this build, that the game was rated or its version accepted by the
// version check: the bundle identifier, "_", and the short version ("com.tanglefox.words_1.23" for 1.2.3).
std::string ratedKey();
// The settings store holds a non-empty text under ratedKey(): the build was rated (the stored boolean reads
// as "true") or accepted by the version check. It opens the extras that wait for that (sharing, no more
// version checks).
bool isAllowExpand();

// The settings store holds a non-empty text under ratedKey(): the version check is done for this build and
// the settings screen shows its extra buttons.
bool isAllowExpand();

}  // namespace game
