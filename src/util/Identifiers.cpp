/*
 * Builds identifier strings from the two constants, the platform's version and a random number.
 * Apart from addBunldeId, which may change its argument, the functions only return new text.
 */
#include "util/Identifiers.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AppVersion.h"
#include "util/TextUtils.h"

namespace game {

std::string appVersion_c() {
    return engine::appVersion();
}

std::string versionString_c() {
    engine::VariantVector parts = split(appVersion_c(), ".");
    return getFloatByVec(parts);
}

std::string bundleId_c() {
    return kBundleId;
}

std::string cdFromAidVersion_c() {
    return std::string(kStoreId) + appVersion_c();
}

std::string uniqueIndentifier_c() {
    // Scales by 2^31: a unit value of 0.5 gives 1073741824.
    const long whole = static_cast<long>(engine::Random::shared().nextUnit() * 2147483648.0);
    // A float keeps 24 significant bits, so 2147483647 becomes 2147483648.
    const float rounded = static_cast<float>(whole);
    char number[32];
    std::snprintf(number, sizeof number, "%.0f", static_cast<double>(rounded));
    return std::string(kBundleId) + "." + kStoreId + "." + number;
}

std::string addBunldeId(std::string& id) {
    // A match anywhere in id counts, not just at its start.
    if (id.find(kBundleId) == std::string::npos) {
        id = std::string(kBundleId) + id;
        return id;
    }
    engine::log(engine::LogLevel::Info, "found!");
    return id;
}

}  // namespace game
