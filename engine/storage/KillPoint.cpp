/*
 * Kills the process at a chosen named place, set through an environment variable as NAME or
 * NAME:COUNT, so that an abrupt end can be produced on demand. checkKillPointSetting() judges the
 * setting against the known names, while killPoint() counts passes down in one shared Target.
 */
#include "engine/storage/KillPoint.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

struct Target {
    std::string name;
    long remaining = 0;  // passes left before the kill; 0 when no point is armed
    bool countIsNumber = true;
};

Target parseSetting() {
    Target t;
    const char* spec = std::getenv("IDIOM_WORDS_KILL_AT");
    if (!spec || !*spec) return t;
    std::string text(spec);
    const size_t colon = text.rfind(':');
    t.remaining = 1;
    if (colon != std::string::npos) {
        // "NAME:" and "NAME:2x" both clear countIsNumber, as does a number too large for long.
        // count points into text, so text may be cut only after parsing.
        const char* count = text.c_str() + colon + 1;
        char* end = nullptr;
        errno = 0;
        t.remaining = std::strtol(count, &end, 10);
        t.countIsNumber = *count && !*end && errno == 0;
        text.resize(colon);
    }
    t.name = text;
    return t;
}

// Parsed once, at the first pass through a kill point; later changes to the environment have no
// effect.
Target& target() {
    static Target armed = parseSetting();
    return armed;
}

}  // namespace

bool checkKillPointSetting(const std::vector<std::string>& known, std::string& error) {
    const char* spec = std::getenv("IDIOM_WORDS_KILL_AT");
    if (!spec || !*spec) return true;
    const Target t = parseSetting();
    if (std::find(known.begin(), known.end(), t.name) == known.end()) {
        std::string names;
        for (const std::string& name : known)
            names += (names.empty() ? "" : ", ") + name;
        error = "\"" + std::string(spec) + "\" names no kill point (there are " + names + ")";
        return false;
    }
    if (!t.countIsNumber || t.remaining < 1) {
        error = "\"" + std::string(spec) + "\" has no count of at least 1 after its colon";
        return false;
    }
    return true;
}

void killPoint(const char* name) {
    Target& armed = target();
    if (armed.remaining <= 0 || armed.name != name) return;
    // With a count of 3, two passes leave 2 and then 1, and the third reaches 0 and kills. SIGKILL
    // cannot be caught, so no destructors or exit handlers run.
    if (--armed.remaining == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace engine
