#include "util/RatedKey.h"

#include "util/Identifiers.h"

namespace game {

std::string ratedKey() {
    return bundleId_c() + "_" + versionString_c();
}

}  // namespace game
