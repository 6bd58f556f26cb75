/*
 * Turns script text into a list of ready-to-run steps. parseScript takes the text line by line,
 * splits each line into words, finds the command for the first word and lets its bind turn the
 * rest into an action. Nothing is executed here, and a single bad line discards the whole result.
 * The number helpers are for use inside bind functions, whose message parseScript completes with
 * the line number and the usage.
 */
#include "programs/host/driver/Script.h"

#include "engine/base/FloatText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace player {

void CommandTable::add(CommandSpec spec) {
    std::string name = spec.name;
    // Move assignment overwrites an existing entry in place, so pointers handed out by find() stay
    // valid and then show the new command.
    commands_[name] = std::move(spec);
}

const CommandSpec* CommandTable::find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::usages() const {
    std::vector<std::string> lines;
    for (const auto& [name, spec] : commands_)
        lines.push_back(spec.usage);
    return lines;
}

std::vector<std::string> splitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // Only a leading '#' counts: "tap 1 2 #x" gives three words, while "a#b" stays one word.
        // Extraction never yields an empty word, so word[0] exists.
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, const CommandTable& commands,
                                                   ScriptError& error) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number matches the line in the script.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = splitScriptLine(line);
        if (words.empty()) continue;
        const CommandSpec* spec = commands.find(words[0]);
        if (!spec) {
            error = {number, "unknown command \"" + words[0] + "\""};
            return std::nullopt;
        }
        std::string message;
        // An empty action is the sign of failure; the message alone is not looked at.
        ScriptAction action = spec->bind({words.begin() + 1, words.end()}, message);
        if (!action) {
            error = {number, message + " (usage: " + spec->usage + ")"};
            return std::nullopt;
        }
        // Joined with single spaces from the split words, so "tap  10   20 # go" is kept as "tap
        // 10 20".
        std::string joined = words[0];
        for (size_t i = 1; i < words.size(); ++i)
            joined += " " + words[i];
        steps.push_back({number, std::move(joined), std::move(action)});
    }
    return steps;
}

bool parseNumber(const std::string& word, const char* what, double low, double high, double& value,
                 std::string& error) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = engine::parseDouble(word.data(), end, value);
    // The whole word must be used up, so trailing text is refused, as are infinities and NaN,
    // which the range check below could not be trusted to catch: NaN compares false with both
    // limits.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        error = std::string(what) + " must be a number, not \"" + word + "\"";
        return false;
    }
    // Both limits are allowed values. On this failure `value` already holds the refused number, so
    // callers must go by the result.
    if (value < low || value > high) {
        std::ostringstream range;
        range << what << " must be from " << low << " to " << high << ", not " << word;
        error = range.str();
        return false;
    }
    return true;
}

bool parseInteger(const std::string& word, const char* what, long long& value, std::string& error) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars skips no blanks and takes no plus sign. "7.5" stops at the point and is refused;
    // a number too large for long long gets the same message.
    if (ec != std::errc() || ptr != end) {
        error = std::string(what) + " must be an integer, not \"" + word + "\"";
        return false;
    }
    return true;
}

}  // namespace player
