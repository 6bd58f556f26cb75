#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"

namespace game {

// The version check the main menu runs each time it is created, until the maker's service has accepted the
// running version once. It asks the version-check service
// ("http://HOST/orchid/m_mobileapp!checkAppVer.action", HOST from ServiceSettings, or HOST's own
// "https://…" address) about this build; the
// answer is JSON whose text member "content" holds a decimal status. Status 3 (accepted) stores the version
// text under ratedKey(), which ends the checks for this version; every other answer, and every failure, is
// only logged, so the next menu visit asks again.
//
// The menu calls, in one line:
//     VersionCheck::start();
// Each check keeps itself alive (its HttpModel retains it) until its answer has been handled, so the caller
// keeps nothing. A check still in flight when the HTTP client shuts down (the program quits) is dropped
// without an answer. Main thread only.
class VersionCheck : public engine::Ref {
public:
    static constexpr const char* kCheckPath = "/orchid/m_mobileapp!checkAppVer.action";
    static constexpr const char* kTag = "json";

    // Checks are made by start(); a check made by hand (tests, fuzzing) is used without sending.
    VersionCheck() = default;

    // Nothing when isAllowExpand() (rated, or this version accepted before); otherwise sends a check.
    // True when a request went out.
    static bool start();

    // The service's address for a host setting: "http://" + host, or host itself when it begins with
    // "http://" or "https://" (a service behind TLS).
    static std::string serviceAddress(const std::string& host);

    // The status texts of the service's answers (1 to 4, anything else).
    static std::string msgByValue(int status);

    // Sends this check's request.
    void serverCheck();
    // The answer of the request.
    void serverCheckCallBack(bool success, engine::VariantMap& result);

private:
    // The request's parameters; the model reads them when it sends.
    engine::VariantMap params_;
};

}  // namespace game
