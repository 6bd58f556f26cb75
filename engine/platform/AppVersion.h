#pragma once

#include <string>

namespace engine {

// The application's version text as the platform reports it (the project's version, e.g. "1.2.3").
std::string appVersion();
// Replaces the reported version, for tests and for trying an update; an empty text restores the built-in one.
void setAppVersionOverride(const std::string& version);

}  // namespace engine
