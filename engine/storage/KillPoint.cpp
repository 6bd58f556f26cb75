/*
 * Kills the process at a chosen named point, with the name and count read from the environment
 * once, at the first call.
 */
#include "engine/storage/KillPoint.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

struct Target {
    std::string name;
    long remaining = 0;  // passes left before the kill; 0 when no point is armed
};

Target& target() {
    static Target armed = [] {
        Target t;
        const char* spec = std::getenv("IDIOM_WORDS_KILL_AT");
        if (!spec || !*spec) return t;
        std::string text(spec);
        // The last colon separates the count, so a name may itself contain colons if a count
        // follows.
        const size_t colon = text.rfind(':');
        t.remaining = 1;
        if (colon != std::string::npos) {
            t.remaining = std::strtol(text.c_str() + colon + 1, nullptr, 10);
            text.resize(colon);
        }
        t.name = text;
        return t;
    }();
    return armed;
}

}  // namespace

void killPoint(const char* name) {
    Target& armed = target();
    if (armed.remaining <= 0 || armed.name != name) return;
    // With "save:3" the first two passes lower remaining to 2 and 1, and the third kills.
    if (--armed.remaining == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace engine
