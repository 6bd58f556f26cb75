#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace player {

class Driver;

// What a bound script line does when it runs: false (with a message in `error`) stops the script.
using ScriptAction = std::function<bool(Driver& driver, std::string& error)>;

// One command of the script language. `bind` checks the words after the command name and returns the action
// with its arguments already converted, or an empty action and a message in `error` when they are wrong, so a
// script is checked completely before its first line runs.
struct CommandSpec {
    std::string name;
    std::string usage;  // e.g. "tap X Y", shown in messages and in the help text
    std::function<ScriptAction(const std::vector<std::string>& args, std::string& error)> bind;
};

// The commands a script may use, by name. Programs built on the player add their own commands here.
class CommandTable {
public:
    // Replaces a command of the same name.
    void add(CommandSpec spec);
    const CommandSpec* find(const std::string& name) const;
    // One usage line per command, in name order.
    std::vector<std::string> usages() const;

private:
    std::map<std::string, CommandSpec> commands_;
};

struct ScriptStep {
    int line = 0;      // 1-based line number in the script
    std::string text;  // the line without its comment, for messages
    ScriptAction action;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Splits a line into words separated by blanks; a word beginning with '#' starts a comment up to the line's
// end.
std::vector<std::string> splitScriptLine(const std::string& line);

// Binds every line of a script; blank and comment lines produce no step. On the first bad line returns
// nothing and fills `error`.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, const CommandTable& commands,
                                                   ScriptError& error);

// Argument helpers for `bind` functions: false and a message naming the argument when `word` is no such
// number, or (parseNumber) lies outside [low, high].
bool parseNumber(const std::string& word, const char* what, double low, double high, double& value,
                 std::string& error);
bool parseInteger(const std::string& word, const char* what, long long& value, std::string& error);

}  // namespace player
