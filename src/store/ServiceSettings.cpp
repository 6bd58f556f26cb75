/*
 * Looks each setting up afresh at every call, with empty text counting as unset; the host override
 * lives only in memory and is never written to the store.
 */
#include "store/ServiceSettings.h"

#include "engine/storage/UserDefault.h"

namespace game {

namespace {

// Built on first use, so it does not depend on static initialisation order.
std::string& hostOverride() {
    static std::string host;
    return host;
}

}  // namespace

std::string ServiceSettings::companyId() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kCompanyIdKey);
    return stored.empty() ? kDefaultCompanyId : stored;
}

std::string ServiceSettings::versionServiceHost() {
    if (!hostOverride().empty()) return hostOverride();
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kVersionServiceHostKey);
    return stored.empty() ? kDefaultVersionServiceHost : stored;
}

void ServiceSettings::setVersionServiceHostOverride(const std::string& host) {
    hostOverride() = host;
}

}  // namespace game
