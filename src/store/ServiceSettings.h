#pragma once

#include <string>

namespace game {

// The settings of the maker's web services, kept in the settings store so that a build or a player can
// change them without a new library: the company key sent with every request and the host of the
// version-check service.
class ServiceSettings {
public:
    ServiceSettings() = delete;

    static constexpr const char* kCompanyIdKey = "kCompanyIdKey";
    static constexpr const char* kDefaultCompanyId = "k7wm2pq9zt4xc6vb8nr3hd5";
    static constexpr const char* kVersionServiceHostKey = "kVersionServiceHostKey";
    // Where programs/version-service listens by default.
    static constexpr const char* kDefaultVersionServiceHost = "127.0.0.1:8080";

    // The stored company key, else the default one.
    static std::string companyId();
    // "HOST:PORT" of the version-check service, or its address with the scheme ("https://HOST:PORT" for a
    // service behind TLS): the override when one is set, else the stored host, else the default one.
    static std::string versionServiceHost();
    // For this run only (the player's --service-host); empty text removes the override.
    static void setVersionServiceHostOverride(const std::string& host);
};

}  // namespace game
