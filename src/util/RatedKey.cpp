/*
 * Derives the settings key from the bundle identifier and short version, and tests whether text is
 * stored under it.
 */
#include "util/RatedKey.h"

#include "engine/storage/UserDefault.h"
#include "util/Identifiers.h"

namespace game {

std::string ratedKey() {
    return bundleId_c() + "_" + versionString_c();
}

bool isAllowExpand() {
    return !engine::UserDefault::getInstance()->getStringForKey(ratedKey(), "").empty();
}

}  // namespace game
