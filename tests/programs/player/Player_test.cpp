// Runs the built player executable in headless mode, as QA and scripts/play do.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/player/PlayerProcess.h"
#include "tests/support/LogLines.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using testing_support::lines;

using rapidjson::Value;

using Outcome = player_testing::PlayerOutcome;
using testing_support::readFile;

class PlayerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    // Runs the player with `args` (shell words) and, when given, a script written to s.txt.
    Outcome player(const std::string& args, const std::string& script = "") {
        return player_testing::runPlayer(dir_, "--data-dir " + path("data") + " " + args, script);
    }

    static void parse(const std::string& json, rapidjson::Document& document) {
        document.Parse(json.c_str());
        ASSERT_FALSE(document.HasParseError()) << json.substr(0, 200);
    }

    // The first node of the dump's tree that matches, depth first in drawing order.
    static const Value* find(const Value& node, const std::function<bool(const Value&)>& match) {
        if (match(node)) return &node;
        for (const Value& child : node["children"].GetArray()) {
            if (const Value* found = find(child, match)) return found;
        }
        return nullptr;
    }
    static const Value* byTag(const Value& root, int tag) {
        return find(root, [tag](const Value& n) { return n["tag"].GetInt() == tag; });
    }

    testing_support::TempDir dir_;
};

// The gallery's tags (programs/player/Gallery.h).
constexpr int kStatusTag = 10;
constexpr int kPressTag = 21;
constexpr int kClosedTag = 22;
constexpr int kTableTag = 30;

TEST_F(PlayerTest, DriverPressesAMenuItemAndScrollsATableAndTheDumpShowsIt) {
    // First learn where the gallery put its button and table.
    Outcome first = player("--headless --gallery", "dump\n");
    ASSERT_EQ(first.code, 0) << first.err;
    rapidjson::Document before;
    parse(first.out, before);
    const Value& scene = before["scene"];
    const Value* press = byTag(scene, kPressTag);
    const Value* table = byTag(scene, kTableTag);
    ASSERT_TRUE(press && table);
    EXPECT_TRUE((*press)["enabled"].GetBool());
    EXPECT_FALSE((*byTag(scene, kClosedTag))["enabled"].GetBool());
    EXPECT_EQ((*byTag(scene, kClosedTag))["picture"].GetString(), std::string("menu_btn_m.png"));
    const float px = (*press)["position"][0].GetFloat();
    const float py = (*press)["position"][1].GetFloat();
    // A table view's position is its lower-left corner plus its anchor point; rows are 100 high.
    const float tx = (*table)["position"][0].GetFloat();
    const float bottom = (*table)["position"][1].GetFloat() - (*table)["size"][1].GetFloat() / 2;
    const float offsetBefore = (*table)["offset"][1].GetFloat();

    std::ostringstream script;
    script << "wait 0.5\n"
           << "tap " << px << " " << py << "\n"
           << "down " << px << " " << py << "\n"
           << "dump " << path("pressed.json") << "\n"
           << "up " << px << " " << py << "\n"
           << "# scroll three rows: the finger moves 300 units up in half a second\n"
           << "drag 0.5 " << tx << " " << bottom + 50 << " " << tx << " " << bottom + 350 << "\n"
           << "tap " << tx << " " << bottom + 250 << "\n"
           << "dump " << path("after.json") << "\n"
           << "shot " << path("after.png") << "\n";
    Outcome run = player("--headless --gallery", script.str());
    ASSERT_EQ(run.code, 0) << run.err;

    rapidjson::Document pressed;
    parse(readFile(path("pressed.json")), pressed);
    EXPECT_TRUE((*byTag(pressed["scene"], kPressTag))["selected"].GetBool());
    EXPECT_EQ(pressed["frame"].GetInt(), 31);

    rapidjson::Document after;
    parse(readFile(path("after.json")), after);
    EXPECT_EQ(after["frame"].GetInt(), 30 + 1 + 30 + 1);
    const Value& afterScene = after["scene"];
    EXPECT_FALSE((*byTag(afterScene, kPressTag))["selected"].GetBool());
    const Value* afterTable = byTag(afterScene, kTableTag);
    EXPECT_FLOAT_EQ((*afterTable)["offset"][1].GetFloat(), offsetBefore + 300);
    // The rows shown now start with the fourth (index 3). The tap 250 units above the bottom of the 436 high
    // view is 186 below its top, 300 + 186 into the content: index 4, the fifth row.
    const Value* firstCell = find(*afterTable, [](const Value& n) { return n["type"] == "TableViewCell"; });
    ASSERT_TRUE(firstCell);
    EXPECT_EQ((*firstCell)["index"].GetInt(), 3);
    EXPECT_EQ((*byTag(afterScene, kStatusTag))["text"].GetString(), std::string("presses: 2 · row: 5"));
    EXPECT_EQ(readFile(path("after.png")).substr(1, 3), "PNG");
}

TEST_F(PlayerTest, ABadScriptLineStopsWithItsLineNumberAndExitCode2) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\n\ntap 1\n", "s.txt:3: expected 2 arguments, got 1 (usage: tap X Y)"},
        {"wait 1\nhop 2 3\n", "s.txt:2: unknown command \"hop\""},
        {"wait 0.1\nup 5 5\n", "s.txt:2: up 5 5: no finger is down"},
        {"dump /nonexistent-dir/x.json\n", "s.txt:1: dump /nonexistent-dir/x.json: cannot write the dump"},
        // A score beyond int is refused when the script is checked, not thrown at when it runs.
        {"bridge submitScores board 99999999999\n", "s.txt:1: SCORE is out of range"},
    };
    for (const auto& c : cases) {
        const Outcome run = player("--headless", c.script);
        EXPECT_EQ(run.code, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " gave: " << run.err;
    }

    // The whole script is checked before its first line runs.
    const Outcome checked = player("--headless", "shot " + path("early.png") + "\nbogus\n");
    EXPECT_EQ(checked.code, 2);
    EXPECT_FALSE(std::ifstream(path("early.png")).good());

    const Outcome missing = player("--headless --script " + path("none.txt"));
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);

    const Outcome badFlag = player("--headless --lang fr");
    EXPECT_EQ(badFlag.code, 2);
    EXPECT_NE(badFlag.err.find("--lang: the language is zh, zh-Hant or en"), std::string::npos);
}

// What the driver cannot do is never reported as success: a full disk, a number too large for the frame
// count, a script that is no script, a screen no display has. Each ends with exit code 2 and one line on
// standard error besides the game's own log lines.
TEST_F(PlayerTest, DriverFaultsEndWithExitCode2AndOneLine) {
    std::ofstream(path("long.txt")) << std::string(2 << 20, '#');
    const struct {
        const char* args;
        std::string script;
        std::string message;
    } cases[] = {
        {"", "shot /dev/full\n",
         "s.txt:1: shot /dev/full: cannot write the screenshot to \"/dev/full\": No space left on device"},
        {"", "audio /dev/full\n", "s.txt:1: audio /dev/full: cannot write the audio calls to \"/dev/full\""},
        {"", "wait 0.1\ndump /dev/full\n", "s.txt:2: dump /dev/full: cannot write the dump"},
        {"", "wait 1e10\n", "s.txt:1: SECONDS must be from 0 to 86400, not 1e10"},
        {"", "wait 0.1\nwait 36000000\n", "s.txt:2: SECONDS must be from 0 to 86400, not 36000000"},
        {"", "settle 601\n", "s.txt:1: SECONDS must be from 0 to 600, not 601"},
        {"", "settle 1 2\n", "s.txt:1: expected at most one SECONDS"},
        {"", "tap 5e38 0\n", "s.txt:1: X must be from -100000 to 100000"},
        {"--script /tmp", "", "player: cannot read the script \"/tmp\": not a regular file"},
        {"--script /dev/zero", "", "player: cannot read the script \"/dev/zero\": not a regular file"},
        {"--script - </dev/zero", "", "player: cannot read the script \"-\": longer than 1 MB"},
        {"--script long.txt", "", "player: cannot read the script \"long.txt\": longer than 1 MB"},
        {"--size 23171x23171", "wait 0\n", "player: --size: \"23171x23171\" is larger than a screen"},
        {"--size 8193x10", "wait 0\n", "player: --size: \"8193x10\" is larger than a screen"},
    };
    // The names in the table are files of the test's directory.
    const auto resolved = [this](std::string text) {
        for (const std::string name : {"s.txt", "long.txt"}) {
            if (const size_t at = text.find(name); at != std::string::npos)
                text.replace(at, name.size(), path(name));
        }
        return text;
    };
    for (const auto& c : cases) {
        const Outcome run = player("--headless " + resolved(c.args), c.script);
        EXPECT_EQ(run.code, 2) << c.args << c.script;
        // The game's own log lines aside, up to the usage text that follows an option error after a blank
        // line.
        std::vector<std::string> driverLines;
        for (const std::string& line : lines(run.err)) {
            if (line.empty()) break;
            if (!testing_support::isGameWarningOrError(line) && line.rfind("error buffer: ", 0) != 0)
                driverLines.push_back(line);
        }
        ASSERT_EQ(driverLines.size(), 1u) << c.args << c.script << " gave: " << run.err;
        EXPECT_EQ(driverLines[0].find(resolved(c.message)), 0u) << c.args << c.script << " gave: " << run.err;
    }
}

// Runs that cannot do what they were asked end in one line of their own (the game's log lines aside) and a
// non-zero code, 2 for a wrong command line or setting.
TEST_F(PlayerTest, UnusableCommandLinesEndInOneLineAndExitCode2) {
    const struct {
        const char* killAt;  // IDIOM_WORDS_KILL_AT, when not null
        const char* args;
        const char* script;
        const char* message;
    } cases[] = {
        {nullptr, "--headless", "", "player: --headless needs --script FILE (or - for standard input)"},
        {nullptr, "--headless --level 1001", "wait 0\n",
         "player: --level: the catalogue has no level \"1001\"; its levels are 0 to 1000"},
        {nullptr, "--headless --level x", "wait 0\n",
         "player: --level: the catalogue has no level \"x\"; its"},
        {"pass-jornaled", "--headless", "wait 0\n",
         "player: IDIOM_WORDS_KILL_AT: \"pass-jornaled\" names no kill point (there are pass-journaled, "},
        {"pass-journaled:0", "--headless", "wait 0\n",
         "player: IDIOM_WORDS_KILL_AT: \"pass-journaled:0\" has no count of at least 1"},
        {"pass-journaled:2x", "--headless", "wait 0\n",
         "player: IDIOM_WORDS_KILL_AT: \"pass-journaled:2x\" has no count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.killAt ? c.killAt : "") + " " + c.args);
        if (c.killAt) setenv("IDIOM_WORDS_KILL_AT", c.killAt, 1);
        const Outcome run = player(c.args, c.script);
        unsetenv("IDIOM_WORDS_KILL_AT");
        EXPECT_EQ(run.code, 2);
        std::vector<std::string> own;
        for (const std::string& line : lines(run.err))
            if (!testing_support::isGameWarningOrError(line)) own.push_back(line);
        ASSERT_EQ(own.size(), 1u) << run.err;
        EXPECT_EQ(own[0].find(c.message), 0u) << own[0];
        EXPECT_EQ(run.out, "");
    }
    // A well-spelt point passes the check.
    setenv("IDIOM_WORDS_KILL_AT", "fold-settings-saved:3", 1);
    const Outcome armed = player("--headless", "wait 0\n");
    unsetenv("IDIOM_WORDS_KILL_AT");
    EXPECT_EQ(armed.code, 0) << armed.err;
}

TEST_F(PlayerTest, ScreenSizeSetsTheVisibleAreaAndTheShot) {
    const Outcome run = player("--headless --size 750x1000", "shot " + path("wide.png") + "\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document dump;
    parse(run.out, dump);
    EXPECT_FLOAT_EQ(dump["visibleSize"][0].GetFloat(), 640);
    EXPECT_NEAR(dump["visibleSize"][1].GetFloat(), 640.0 * 1000 / 750, 0.001);
    // The PNG header holds the width and height as big-endian words at bytes 16 and 20.
    const std::string png = readFile(path("wide.png"));
    ASSERT_GT(png.size(), 24u);
    auto word = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 750);
    EXPECT_EQ(word(20), 1000);
}

// A start over a damaged copy of the catalogue logs its trace (search paths, catalogue keys) and errors (the
// copy cannot be read and is set aside). The terminal gets only the warnings and errors unless --verbose;
// --log gets every line; what the driver prints on standard output is the same either way.
TEST_F(PlayerTest, TerminalShowsWarningsAndErrorsUnlessVerboseAndTheLogFileGetsEveryLine) {
    auto damageCopy = [this] {
        std::filesystem::remove_all(path("data"));
        std::filesystem::create_directories(path("data"));
        std::ofstream(path("data/WordsItems.plist")) << "not a property list";
    };
    const std::string script = "wait 0.5\naudio\ndump\n";
    damageCopy();
    const Outcome quiet = player("--headless --seed 3 --level 0 --log " + path("quiet.txt"), script);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    damageCopy();  // the same start again
    const Outcome verbose =
        player("--headless --seed 3 --level 0 --verbose --log " + path("log.txt"), script);
    ASSERT_EQ(verbose.code, 0) << verbose.err;

    const std::vector<std::string> terminal = lines(quiet.err);
    ASSERT_FALSE(terminal.empty());
    for (const std::string& line : terminal)
        EXPECT_TRUE(testing_support::isGameWarningOrError(line)) << line;
    EXPECT_NE(quiet.err.find("error! catalogue: the writable copy "), std::string::npos) << quiet.err;
    EXPECT_GT(lines(readFile(path("quiet.txt"))).size(), terminal.size()) << "the file gets every line";

    // One run's terminal and file are compared, so lines that name the clock or curl's timing agree.
    const std::vector<std::string> every = lines(verbose.err);
    EXPECT_GT(every.size(), terminal.size());
    EXPECT_NE(verbose.err.find("search path: "), std::string::npos);
    EXPECT_EQ(lines(readFile(path("log.txt"))), every);

    EXPECT_FALSE(quiet.out.empty());
    EXPECT_EQ(quiet.out, verbose.out);

    const Outcome unwritable = player("--headless --log " + path("no/such/dir/log.txt"), script);
    EXPECT_EQ(unwritable.code, 2);
    EXPECT_NE(unwritable.err.find("player: --log: cannot write"), std::string::npos) << unwritable.err;
}

TEST_F(PlayerTest, ResidentMemoryAfterStartUpStaysWithin60MB) {
    if (testing_support::memoryIsInstrumented()) GTEST_SKIP() << "a sanitizer's shadow memory is no measure";
    // A second of frames and one screenshot: the gallery's pictures, text and table cells are all made.
    const Outcome run = player("--headless", "wait 1\nshot " + path("m.png") + "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    // The peak of every child this test process waited for, in kilobytes.
    EXPECT_LT(usage.ru_maxrss, 60 * 1024);
}

}  // namespace
