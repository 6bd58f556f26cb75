#pragma once

#include <string>

namespace game {

constexpr const char* kBundleId = "com.tanglefox.words";
constexpr const char* kStoreId = "4093715562";

// The application version as the platform reports it, e.g. "1.2.3".
std::string appVersion_c();
// The version split at "." and rejoined by getFloatByVec: "1.2.3" → "1.23".
std::string versionString_c();
std::string bundleId_c();
// The store identifier directly followed by the version.
std::string cdFromAidVersion_c();
// bundle "." store "." and a fresh pseudo-random number below 2^31, rounded to single precision.
std::string uniqueIndentifier_c();
// Prefixes the bundle identifier when id does not contain it (storing the result in id too); otherwise logs
// "found!" and leaves id as it is.
std::string addBunldeId(std::string& id);

}  // namespace game
