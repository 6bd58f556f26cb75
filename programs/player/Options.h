#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace player {

// What the command line asked for.
struct PlayerOptions {
    bool headless = false;
    bool gallery = false;
    // Headless: purchases, videos, adverts and message boxes as overlays to tap through, as in the window.
    bool overlays = false;
    bool help = false;
    // Every log line on standard error, not only warnings and errors.
    bool verbose = false;
    std::string logFile;  // every log line also goes to this file; empty: none
    // The Java part runs in Java (an embedded JVM with the desktop Java part) instead of the C++ stand-in.
    bool java = false;
    std::string scriptFile;
    std::optional<uint64_t> seed;
    std::string language;  // "zh", "zh-Hant" or "en"; empty: the device's language
    std::string dataDir;   // writable directory; empty: the default one
    int screenWidth = 0;   // screen size in pixels; 0: the backend's default
    int screenHeight = 0;
    std::string date;     // "YYYY-MM-DD" already applied to the wall clock; empty: today
    std::string levelId;  // the catalogue level whose game scene opens first; empty: the main menu
    // "HOST:PORT" of the version-check service for this run; empty: the settings store's.
    std::string serviceHost;
};

// One command-line flag. A flag with a value name takes one value, as "--flag VALUE" or "--flag=VALUE".
struct FlagSpec {
    std::string name;  // with the leading dashes
    std::string valueName;
    std::string help;
    // Stores the value; false and a message when it is unusable.
    std::function<bool(PlayerOptions& options, const std::string& value, std::string& error)> apply;
};

// The flags the player understands, in the order the help text lists them. Later parts of the program add
// theirs.
class FlagTable {
public:
    void add(FlagSpec spec);
    // False and a message naming the flag on an unknown flag, a missing value or an unusable one.
    bool parse(int argc, const char* const argv[], PlayerOptions& options, std::string& error) const;
    std::string usage() const;

private:
    const FlagSpec* find(const std::string& name) const;
    std::vector<FlagSpec> flags_;
};

FlagTable standardFlags();

}  // namespace player
