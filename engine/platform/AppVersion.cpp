/*
 * Reports the built-in version unless a non-empty override is held in a function-local string,
 * which is created on first use.
 */
#include "engine/platform/AppVersion.h"

namespace engine {

namespace {
std::string& versionOverride() {
    static std::string value;
    return value;
}
}  // namespace

std::string appVersion() {
    return versionOverride().empty() ? std::string(ENGINE_APP_VERSION) : versionOverride();
}

void setAppVersionOverride(const std::string& version) {
    versionOverride() = version;
}

}  // namespace engine
