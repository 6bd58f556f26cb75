/*
 * Turns script text into steps and checks both outcomes of parseScript: a list of steps, or no
 * result and a ScriptError that gives the line and what is wrong. The commands a script may use
 * come from a CommandTable handed in with the text, so one test reads a good script, two read bad
 * lines, and the last adds a command of its own to the standard table. The tests run none of the
 * parsed steps, so they need neither a Driver nor the files the scripts mention.
 */
#include "programs/host/driver/Script.h"

#include <gtest/gtest.h>

#include "programs/player/Commands.h"

namespace player {
namespace {

TEST(ScriptTest, BindsEveryCommandAndSkipsCommentsAndBlankLines) {
    // The move line ends in \r\n, and the \r must not count as part of the number 21, or the whole
    // script would be refused.
    const std::string text =
        "# a heading\n"
        "\n"
        "wait 1.5\n"
        "down 10 20   # the finger\n"
        "move 11.5 21\r\n"
        "up 12 22\n"
        "   tap 1 2\n"
        "drag 0.5 0 0 100 100 200 0\n"
        "dump\n"
        "dump out.json\n"
        "shot a.png\n"
        "event kSomeEvent -3\n"
        "quit\n";
    ScriptError error;
    const auto steps = parseScript(text, standardCommands(), error);
    ASSERT_TRUE(steps) << error.line << ": " << error.message;
    std::vector<int> lines;
    for (const ScriptStep& step : *steps)
        lines.push_back(step.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // A step's text has lost its trailing comment, and below also its leading blanks.
    EXPECT_EQ((*steps)[1].text, "down 10 20");
    EXPECT_EQ((*steps)[4].text, "tap 1 2");
}

TEST(ScriptTest, ABadLineNamesItsLineAndWhatIsWrong) {
    // Each message is only a part of the expected one, so an entry may stop before the offending
    // value. 1e39 is too large for a float but still a number, so it must be reported by its
    // range, while inf must not pass as a number.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"WAIT 1", "unknown command \"WAIT\""},
        {"wait", "expected 1 argument, got 0"},
        {"wait soon", "SECONDS must be a number, not \"soon\""},
        {"wait -1", "SECONDS must be from 0 to 86400, not -1"},
        // Beyond a day the frame count would no longer fit its integer.
        {"wait 36000000", "SECONDS must be from 0 to 86400"},
        {"wait 1e10", "SECONDS must be from 0 to 86400"},
        {"drag 1e10 0 0 1 1", "SECONDS must be from 0 to 86400"},
        {"tap 1e39 0", "X must be from -100000 to 100000"},
        {"wait inf", "SECONDS must be a number"},
        {"wait 1s", "SECONDS must be a number"},
        {"tap 1", "expected 2 arguments, got 1"},
        {"down 1 y", "Y must be a number, not \"y\""},
        {"up x 1", "X must be a number"},
        {"move 1 2 3", "expected 2 arguments, got 3"},
        {"drag", "expected SECONDS and at least two points"},
        {"drag 1 0 0", "expected at least two points"},
        {"drag 1 0 0 1 1 2", "expected at least two points after SECONDS, each as X Y"},
        {"drag 1 0 0 1 z", "Y must be a number"},
        {"dump a b", "expected at most one FILE"},
        {"shot", "expected 1 argument, got 0"},
        {"event kX 1.5", "INTEGER must be an integer, not \"1.5\""},
        {"event kX 99999999999", "INTEGER is out of range"},
        {"event kX", "expected 2 arguments, got 1"},
        {"quit now", "expected 0 arguments, got 1"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        // The bad line stands third, behind a comment and before a good line, so 3 is right only
        // if comments are counted and the first error is the one reported.
        const std::string text = "wait 1\n# fine so far\n" + std::string(c.line) + "\nquit\n";
        EXPECT_FALSE(parseScript(text, standardCommands(), error)) << c.line;
        EXPECT_EQ(error.line, 3) << c.line;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.line << " gave: " << error.message;
    }
}

TEST(ScriptTest, ArgumentErrorsShowTheCommandsUsage) {
    ScriptError error;
    EXPECT_FALSE(parseScript("drag 1 0 0\n", standardCommands(), error));
    EXPECT_NE(error.message.find("(usage: drag SECONDS X1 Y1 X2 Y2 ...)"), std::string::npos)
        << error.message;
}

TEST(ScriptTest, ProgramsAddTheirOwnCommands) {
    CommandTable commands = standardCommands();
    std::vector<std::string> seen;
    commands.add({"java", "java NAME ARGS...",
                  [&](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                      if (args.empty()) {
                          error = "expected NAME";
                          return {};
                      }
                      seen = args;
                      return [](Driver&, std::string&) { return true; };
                  }});
    ScriptError error;
    ASSERT_TRUE(parseScript("java onPurchased 0 coins\n", commands, error));
    // The arguments come without the command's name, and are known although the step has not run,
    // because the binder stored them.
    EXPECT_EQ(seen, (std::vector<std::string>{"onPurchased", "0", "coins"}));
    EXPECT_FALSE(parseScript("java\n", commands, error));
    EXPECT_EQ(error.line, 1);
    const std::vector<std::string> usages = commands.usages();
    EXPECT_NE(std::find(usages.begin(), usages.end(), "java NAME ARGS..."), usages.end());
}

}  // namespace
}  // namespace player
