/*
 * Turns the command line into `PlayerOptions` by way of a table of flags. `standardFlags` fills
 * the table; `parse` looks up each word in it, works out the value by the flag's `valueName` and
 * hands it to the flag's `apply`, which checks and stores it. `usage` prints the same table, so a
 * flag that is added is both understood and listed. Parsing stops at the first error, with the
 * options stored up to then left in place.
 */
#include "programs/player/Options.h"

#include <charconv>
#include <cstdio>

#include "engine/base/WallClock.h"
#include "engine/platform/Language.h"

namespace player {

// A flag whose name is already in the table is replaced where it stands, so names stay unique and
// the help order does not change.
void FlagTable::add(FlagSpec spec) {
    for (FlagSpec& flag : flags_) {
        if (flag.name == spec.name) {
            flag = std::move(spec);
            return;
        }
    }
    flags_.push_back(std::move(spec));
}

// The pointer leads into the vector, so it holds only until the next `add`.
const FlagSpec* FlagTable::find(const std::string& name) const {
    for (const FlagSpec& flag : flags_) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

bool FlagTable::parse(int argc, const char* const argv[], PlayerOptions& options, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string value;
        bool hasValue = false;
        // Only the first equals sign splits the word: "--log=a=b" gives the flag "--log" and the
        // value "a=b". A word without the two leading dashes stays whole.
        if (const size_t equals = word.find('='); word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word.resize(equals);
            // Kept apart from the value itself, since "--log=" does give a value, an empty one,
            // and must not take the next word.
            hasValue = true;
        }
        const FlagSpec* flag = find(word);
        if (!flag) {
            error = "unknown option \"" + word + "\"";
            return false;
        }
        if (flag->valueName.empty()) {
            if (hasValue) {
                error = word + " takes no value";
                return false;
            }
        } else if (!hasValue) {
            if (i + 1 >= argc) {
                error = word + " needs a value: " + word + " " + flag->valueName;
                return false;
            }
            // Takes the next word whatever it looks like, even one with leading dashes, and moves
            // the loop past it.
            value = argv[++i];
        }
        std::string message;
        // Flags are applied in the order given, so when one is repeated the later value overwrites
        // the earlier.
        if (!flag->apply(options, value, message)) {
            error = word + ": " + message;
            return false;
        }
    }
    return true;
}

std::string FlagTable::usage() const {
    std::string text = "usage: player [options]\n\noptions:\n";
    for (const FlagSpec& flag : flags_) {
        std::string left = "  " + flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName);
        // Help texts line up at column 24. "  --size WxH" has 12 characters and is padded; "
        // --service-host HOST:PORT" has 26 and gets two spaces instead, so that it does not run
        // into its help text.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + flag.help + "\n";
    }
    return text;
}

namespace {

// The apply function of a flag without a value: sets one switch.
auto sets(bool PlayerOptions::*member) {
    return [member](PlayerOptions& o, const std::string&, std::string&) {
        o.*member = true;
        return true;
    };
}

// The largest screen --size accepts: 8192 pixels a side, and no more pixels than an 8K display (7680 × 4320)
// has, which keeps the frame's memory to about 130 MB.
constexpr int kMaxScreenSide = 8192;
constexpr long long kMaxScreenPixels = 7680LL * 4320;

// The whole text has to be a number from 1 up to the largest int: "12a", "0", "-5", an empty text
// and an overflowing number all fail. `value` may have been written even on failure, so use it
// only after true.
bool parsePositive(const std::string& text, int& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0;
}

}  // namespace

// The order of the `add` calls is the order of the help text.
FlagTable standardFlags() {
    FlagTable table;
    table.add({"--headless", "", "run without a window; executes --script", sets(&PlayerOptions::headless)});
    table.add({"--script", "FILE", "the headless driver's script (one command a line)",
               [](PlayerOptions& o, const std::string& v, std::string&) {
                   o.scriptFile = v;
                   return true;
               }});
    table.add({"--gallery", "", "open the gallery of engine widgets", sets(&PlayerOptions::gallery)});
    table.add({"--overlays", "", "headless: show purchases, videos and message boxes as in the window",
               sets(&PlayerOptions::overlays)});
    table.add({"--java", "", "the Java part in Java: a JVM with the desktop Java part, not the C++ stand-in",
               sets(&PlayerOptions::java)});
    table.add({"--seed", "N", "seed of the random source, for repeatable runs",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   uint64_t seed = 0;
                   // Parsing into an unsigned type refuses a minus sign, and the end check refuses
                   // trailing characters. 0 is a valid seed, which the optional in the options
                   // tells apart from no seed.
                   auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
                   if (ec != std::errc() || ptr != v.data() + v.size()) {
                       error = "\"" + v + "\" is no unsigned integer";
                       return false;
                   }
                   o.seed = seed;
                   return true;
               }});
    table.add({"--lang", "zh|zh-Hant|en", "language of the texts instead of the device's",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   // The locale found is used only as a check; the options keep the code as text.
                   if (!engine::localeFromCode(v)) {
                       error = "the language is zh, zh-Hant or en, not \"" + v + "\"";
                       return false;
                   }
                   o.language = v;
                   return true;
               }});
    table.add({"--data-dir", "DIR", "writable directory for settings and progress",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   // "--data-dir=" arrives here with an empty value. Stored, it would look the
                   // same as no flag at all, because empty stands for the default directory.
                   if (v.empty()) {
                       error = "the directory is empty";
                       return false;
                   }
                   o.dataDir = v;
                   return true;
               }});
    table.add({"--size", "WxH", "screen size in pixels (try other aspect ratios)",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   const size_t x = v.find('x');
                   int w = 0, h = 0;
                   // The split is at the first x, so "405x720x2" leaves "720x2" for the height,
                   // which is refused. Both sides are checked before either is stored.
                   if (x == std::string::npos || !parsePositive(v.substr(0, x), w) ||
                       !parsePositive(v.substr(x + 1), h)) {
                       error = "the size is WIDTHxHEIGHT in pixels, e.g. 405x720, not \"" + v + "\"";
                       return false;
                   }
                   // Both limits are needed: 8192x8192 passes the side limit, but its 67,108,864
                   // pixels exceed the 33,177,600 allowed.
                   if (w > kMaxScreenSide || h > kMaxScreenSide ||
                       static_cast<long long>(w) * h > kMaxScreenPixels) {
                       error = "\"" + v + "\" is larger than a screen: at most " +
                               std::to_string(kMaxScreenSide) + " pixels a side and 7680x4320 in all";
                       return false;
                   }
                   o.screenWidth = w;
                   o.screenHeight = h;
                   return true;
               }});
    table.add({"--date", "YYYY-MM-DD", "take this day as today",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   // Sets the wall clock during parsing, not later from the options; `date` only
                   // records what was applied.
                   if (!engine::WallClock::setDate(v.c_str())) {
                       error = "\"" + v + "\" is no date of the form YYYY-MM-DD";
                       return false;
                   }
                   o.date = v;
                   return true;
               }});
    table.add({"--level", "ID", "open the game scene of this catalogue level, as the level list does",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   // An empty id means the main menu in the options, so it cannot name a level
                   // here.
                   if (v.empty()) {
                       error = "the level id is empty";
                       return false;
                   }
                   o.levelId = v;
                   return true;
               }});
    table.add({"--verbose", "", "every log line on the terminal, not only warnings and errors",
               sets(&PlayerOptions::verbose)});
    table.add({"--log", "FILE", "write every log line to FILE as well (emptied first)",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   // An empty name stands for no log file, so it is refused rather than silently
                   // dropping the log that was asked for.
                   if (v.empty()) {
                       error = "the file name is empty";
                       return false;
                   }
                   o.logFile = v;
                   return true;
               }});
    table.add({"--service-host", "HOST:PORT", "the version-check service to ask, for this run",
               [](PlayerOptions& o, const std::string& v, std::string& error) {
                   const size_t colon = v.rfind(':');
                   int port = 0;
                   // The host must not be empty and the port must lie between 1 and 65535. The
                   // refused characters keep out a scheme, a path, a query or a user name, so only
                   // a plain host and port get through.
                   if (colon == 0 || colon == std::string::npos ||
                       !parsePositive(v.substr(colon + 1), port) || port > 65535 ||
                       v.find_first_of("/?#@ ") != std::string::npos) {
                       error = "the service is HOST:PORT, e.g. 127.0.0.1:8080, not \"" + v + "\"";
                       return false;
                   }
                   o.serviceHost = v;
                   return true;
               }});
    table.add({"--help", "", "show this text", sets(&PlayerOptions::help)});
    return table;
}

}  // namespace player
