/*
 * Builds the table of script commands that need nothing but the driver: waiting, touching,
 * dumping, taking shots, posting events and quitting. Each entry has a name, a usage line and a
 * parser. The parser turns the words into typed values and returns an action that captures them by
 * value, or an empty action with error set when a word is wrong. The action later runs against the
 * driver, so the faults a parser can detect show up before its command does anything, and only the
 * driver's own failures remain for run time.
 */
#include "programs/player/Commands.h"

#include <climits>
#include <cstdio>

#include "programs/host/driver/Driver.h"

namespace player {

namespace {

// Points may lie off the screen (a drag that leaves it), but not so far that they stop being numbers a float
// holds exactly enough.
constexpr double kMaxDesignUnits = 100000;

// The message gives both numbers, with the plural to match: one word for a command that takes two
// reads "expected 2 arguments, got 1", and none for a command that takes one reads "expected 1
// argument, got 0".
bool expectCount(const std::vector<std::string>& args, size_t count, std::string& error) {
    if (args.size() == count) return true;
    error = "expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
            std::to_string(args.size());
    return false;
}

bool parseDuration(const std::string& word, double& seconds, std::string& error) {
    return parseNumber(word, "SECONDS", 0, Driver::kMaxSeconds, seconds, error);
}

bool parsePoint(const std::string& x, const std::string& y, engine::Point& point, std::string& error) {
    double px = 0, py = 0;
    // X is parsed first and the || stops at its failure, so error describes the first bad
    // coordinate. The point is written only when both are good; on failure it keeps its old value.
    if (!parseNumber(x, "X", -kMaxDesignUnits, kMaxDesignUnits, px, error) ||
        !parseNumber(y, "Y", -kMaxDesignUnits, kMaxDesignUnits, py, error))
        return false;
    // Near the limit of 100000 neighbouring floats are about 0.008 apart, so narrowing from double
    // moves a point by less than a hundredth of a unit.
    point = {static_cast<float>(px), static_cast<float>(py)};
    return true;
}

// down, move, up and tap share their shape: one point, one finger operation.
CommandSpec touchCommand(const std::string& name, bool (Driver::*phase)(engine::Point, std::string&)) {
    // The driver method comes in as a member pointer, so a new one-point command needs only
    // another call with its name and method. The method must take a point and an error string and
    // return whether it worked, because its result becomes the result of the action.
    return {name, name + " X Y",
            [phase](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                engine::Point p;
                if (!expectCount(args, 2, error) || !parsePoint(args[0], args[1], p, error)) return {};
                return [phase, p](Driver& d, std::string& e) { return (d.*phase)(p, e); };
            }};
}

}  // namespace

CommandTable standardCommands() {
    CommandTable table;
    table.add({"wait", "wait SECONDS",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   double seconds = 0;
                   // The count check comes first and the || stops there when it fails, so args[0]
                   // is read only if it exists.
                   if (!expectCount(args, 1, error) || !parseDuration(args[0], seconds, error)) return {};
                   // Seconds become frames while parsing, so the action itself just runs a fixed
                   // number of them.
                   const int frames = Driver::framesFor(seconds);
                   return [frames](Driver& d, std::string&) {
                       d.runFrames(frames);
                       return true;
                   };
               }});
    table.add({"settle", "settle [SECONDS]",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   // This default of 10 stands when no argument is given; the parse below replaces
                   // it otherwise.
                   double seconds = 10;
                   if (args.size() > 1) {
                       error = "expected at most one SECONDS";
                       return {};
                   }
                   if (!args.empty() &&
                       !parseNumber(args[0], "SECONDS", 0, Driver::kMaxSettleSeconds, seconds, error))
                       return {};
                   return [seconds](Driver& d, std::string&) {
                       const std::string pending = d.settle(seconds);
                       // Giving up is news for the script's reader, not a failure: the network may be down
                       // on purpose.
                       if (!pending.empty()) {
                           std::printf("settle: still in flight after %g s: %s\n", seconds, pending.c_str());
                           // Output to a pipe or file is buffered, so without the flush the notice
                           // could appear long after the moment it describes.
                           std::fflush(stdout);
                       }
                       return true;
                   };
               }});
    table.add(
        {"frames", "frames N", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
             long long frames = 0;
             if (!expectCount(args, 1, error) || !parseInteger(args[0], "N", frames, error)) return {};
             // The limits are checked on the wide integer, before the action narrows it to int.
             // Zero is refused here, although wait accepts a duration of 0.
             if (frames < 1 || frames > INT_MAX) {
                 error = "N must be a positive number of frames";
                 return {};
             }
             return [frames](Driver& d, std::string&) {
                 d.timeFrames(static_cast<int>(frames));
                 return true;
             };
         }});
    table.add(touchCommand("down", &Driver::down));
    table.add(touchCommand("move", &Driver::move));
    table.add(touchCommand("up", &Driver::up));
    table.add(touchCommand("tap", &Driver::tap));
    table.add({"drag", "drag SECONDS X1 Y1 X2 Y2 ...",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   double seconds = 0;
                   if (args.empty()) {
                       error = "expected SECONDS and at least two points";
                       return {};
                   }
                   if (!parseDuration(args[0], seconds, error)) return {};
                   // SECONDS and two points make five words, and each further point adds two, so a
                   // valid count is odd and at least 5. In drag 1 10 20 30 40 50 the count is 6:
                   // the 50 is an X without its Y, and the command is refused.
                   if (args.size() < 5 || args.size() % 2 == 0) {
                       error = "expected at least two points after SECONDS, each as X Y";
                       return {};
                   }
                   std::vector<engine::Point> points;
                   // Starts after SECONDS and takes the words in pairs, so five words give the
                   // points at indices 1 and 3. One bad coordinate rejects the whole drag.
                   for (size_t i = 1; i + 1 < args.size(); i += 2) {
                       engine::Point p;
                       if (!parsePoint(args[i], args[i + 1], p, error)) return {};
                       points.push_back(p);
                   }
                   const int frames = Driver::framesFor(seconds);
                   // The frame count covers the whole path, not each leg, as SECONDS is converted
                   // once however many points follow.
                   return [points, frames](Driver& d, std::string& e) { return d.drag(points, frames, e); };
               }});
    table.add(
        {"dump", "dump [FILE]", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
             if (args.size() > 1) {
                 error = "expected at most one FILE";
                 return {};
             }
             const std::string file = args.empty() ? "" : args[0];
             return [file](Driver& d, std::string& e) { return d.dump(file, e); };
         }});
    table.add(
        {"shot", "shot FILE", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
             if (!expectCount(args, 1, error)) return {};
             const std::string file = args[0];
             return [file](Driver& d, std::string& e) { return d.shot(file, e); };
         }});
    table.add({"event", "event NAME INTEGER",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   long long value = 0;
                   if (!expectCount(args, 2, error) || !parseInteger(args[1], "INTEGER", value, error))
                       return {};
                   // Events carry an int, so a value that would not survive the cast in the action
                   // is refused here instead of being posted changed.
                   if (value < INT_MIN || value > INT_MAX) {
                       error = "INTEGER is out of range";
                       return {};
                   }
                   const std::string name = args[0];
                   return [name, value](Driver& d, std::string&) {
                       d.postEvent(name, static_cast<int>(value));
                       return true;
                   };
               }});
    table.add({"quit", "quit", [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   // A stray word after quit gives "expected 0 arguments, got 1", and no action is
                   // made.
                   if (!expectCount(args, 0, error)) return {};
                   return [](Driver& d, std::string&) {
                       d.quit();
                       return true;
                   };
               }});
    return table;
}

}  // namespace player
