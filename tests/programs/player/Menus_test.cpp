// The screens around the level, driven through the built player executable by touches only: the main menu,
// mode selection, the level list, the daily puzzle and the settings overlay. What the screens show is read
// off the driver's dumps; what they keep, off the data directory.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/storage/FileUtils.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/programs/player/SceneDumps.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using player_testing::visit;
using rapidjson::Value;
using Outcome = player_testing::PlayerOutcome;

// Design points of the buttons (640 × 1136).
constexpr const char* kPlay = "320 606";
constexpr const char* kDaily = "320 490";
constexpr const char* kSettings = "435 348";
constexpr const char* kNovice = "320 883";
constexpr const char* kArcade = "320 757";
constexpr const char* kFirstRow = "320 986";
constexpr const char* kBack = "50 1076";
constexpr const char* kPassedHome = "210 351";

class MenusTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    // File names after "dump" and "audio" in the script are taken in the test's directory.
    Outcome player(const std::string& script, const std::string& args = "") {
        std::string placed;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            for (const char* command : {"dump ", "audio "})
                if (line.rfind(command, 0) == 0) line = command + path(line.substr(std::strlen(command)));
            placed += line + "\n";
        }
        return player_testing::runPlayer(
            dir_, "--headless --lang en --seed 4 --data-dir " + path("data") + " " + args, placed);
    }

    void load(const std::string& name, rapidjson::Document& document) {
        player_testing::parseDump(path(name), document);
    }

    static std::string type(const Value& n) { return n["type"].GetString(); }
    static std::vector<const Value*> all(const Value& root, const std::string& wanted) {
        std::vector<const Value*> found;
        visit(root, [&](const Value& n) {
            if (type(n) == wanted) found.push_back(&n);
        });
        return found;
    }
    static const Value* withTag(const Value& root, const std::string& wanted, int tag) {
        for (const Value* n : all(root, wanted))
            if ((*n)["tag"].GetInt() == tag) return n;
        return nullptr;
    }
    // The visible cover picture among a button's or a row's children.
    static bool covered(const Value& n) {
        for (const Value& child : n["children"].GetArray())
            if (child.HasMember("picture") &&
                std::string(child["picture"].GetString()) == "menu_btn_cover.png")
                return child["visible"].GetBool();
        return false;
    }
    static std::string sceneLayer(const rapidjson::Document& dump) {
        return type(dump["scene"]["children"][0]);
    }
    // The table cells of a level list dump, by their index.
    static const Value* row(const rapidjson::Document& dump, int index) {
        for (const Value* cell : all(dump["scene"], "CustomTableCell"))
            if ((*cell)["index"].GetInt() == index) return cell;
        return nullptr;
    }
    static std::string rowTitle(const Value& cell) {
        for (const Value& child : cell["children"].GetArray())
            if (type(child) == "Label") return child["text"].GetString();
        return "";
    }

    // The first titles of the settings overlay's buttons, top to bottom.
    static std::vector<std::string> settingTitles(const rapidjson::Document& dump) {
        std::vector<std::string> titles;
        for (const Value* overlay : all(dump["scene"], "SettingLayer"))
            for (const Value* button : all(*overlay, "MenuItemImageTitle"))
                titles.push_back((*all(*button, "Label").front())["text"].GetString());
        return titles;
    }

    // Sets "bFinished" of every level of a catalogue mode in the writable copy.
    void finishMode(int modeIndex) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        engine::VariantMap root = files.getValueMapFromFile(path("data/WordsItems.plist"));
        engine::Variant& mode = root["modes"].asVector()[static_cast<size_t>(modeIndex)];
        for (engine::Variant& level : mode.asMap()["levels"].asVector())
            level.asMap()["bFinished"] = "1";
        ASSERT_TRUE(files.writeToFile(root, path("data/WordsItems.plist")));
    }
    void setSetting(const std::string& key, const engine::Variant& value) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        engine::VariantMap root = files.getValueMapFromFile(path("data/settings.plist"));
        root[key] = value;
        ASSERT_TRUE(files.writeToFile(root, path("data/settings.plist")));
    }
    std::string setting(const std::string& key) {
        return engine::FileUtils::getInstance()
            .getValueMapFromFile(path("data/settings.plist"))
            .get(key)
            .asString();
    }

    testing_support::TempDir dir_;
};

// From a fresh data directory: the menu first; Play shows mode 7 open and the other five covered; mode 7's
// list has level 1 open and level 2 covered; the game's back button leads to the list again; level 1 played
// through, home, Play, Novice: level 2 is open. With every level of mode 7 finished, mode 8 opens.
TEST_F(MenusTest, ProgressOpensTheNextLevelAndTheNextModeByTouches) {
    const std::string script = std::string("wait 1\ndump start.json\n") + "tap " + kPlay +
                               "\nwait 0.2\ndump modes.json\n" + "tap " + kNovice +
                               "\nwait 0.2\ndump list.json\n" + "tap " + kFirstRow + "\nwait 0.5\ntap " +
                               kBack + "\nwait 0.2\ndump back.json\n" + "tap " + kFirstRow +
                               "\nwait 0.5\nautoplay\n" + "tap " + kPassedHome + "\nwait 0.2\ntap " + kPlay +
                               "\nwait 0.2\ntap " + kNovice + "\nwait 0.2\ndump after.json\n";
    Outcome run = player(script);
    ASSERT_EQ(run.code, 0) << run.err;

    rapidjson::Document start, modes, list, back, after;
    load("start.json", start);
    load("modes.json", modes);
    load("list.json", list);
    load("back.json", back);
    load("after.json", after);
    EXPECT_EQ(sceneLayer(start), "MenuLayer");
    EXPECT_EQ(sceneLayer(modes), "ModesLayer");
    for (int tag = 0; tag < 6; ++tag) {
        const Value* button = withTag(modes["scene"], "MenuItemImageTitle", tag);
        ASSERT_NE(button, nullptr) << tag;
        EXPECT_EQ((*button)["enabled"].GetBool(), tag == 0) << tag;
        EXPECT_EQ(covered(*button), tag != 0) << tag;
    }
    EXPECT_EQ(sceneLayer(list), "LevelsLayer");
    ASSERT_NE(row(list, 0), nullptr);
    ASSERT_NE(row(list, 1), nullptr);
    EXPECT_EQ(rowTitle(*row(list, 0)), "Level 1");
    EXPECT_FALSE(covered(*row(list, 0)));
    EXPECT_TRUE(covered(*row(list, 1)));
    EXPECT_EQ(sceneLayer(back), "LevelsLayer");
    EXPECT_NE(run.out.find("autoplay: level 0 passed"), std::string::npos) << run.out;
    EXPECT_EQ(sceneLayer(after), "LevelsLayer");
    EXPECT_FALSE(covered(*row(after, 1)));
    EXPECT_TRUE(covered(*row(after, 2)));

    finishMode(0);
    run = player(std::string("wait 1\ntap ") + kPlay + "\nwait 0.2\ndump modes8.json\ntap " + kArcade +
                 "\nwait 0.2\ndump list8.json\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document modes8, list8;
    load("modes8.json", modes8);
    load("list8.json", list8);
    const Value* arcade = withTag(modes8["scene"], "MenuItemImageTitle", 1);
    ASSERT_NE(arcade, nullptr);
    EXPECT_TRUE((*arcade)["enabled"].GetBool());
    EXPECT_FALSE(covered(*arcade));
    EXPECT_FALSE((*withTag(modes8["scene"], "MenuItemImageTitle", 2))["enabled"].GetBool());
    // Mode 8's first row continues the numbering and opens after mode 7's last level.
    EXPECT_EQ(sceneLayer(list8), "LevelsLayer");
    EXPECT_FALSE(covered(*row(list8, 0)));
    EXPECT_TRUE(covered(*row(list8, 1)));
    EXPECT_NE(rowTitle(*row(list8, 0)), "Level 1");
}

// The menu's button starts the daily puzzle; once today's prize is taken it is covered and does nothing, and
// the next day it is open again.
TEST_F(MenusTest, TheDailyPuzzleButtonClosesForTheRestOfTheDayOnceThePrizeIsTaken) {
    const std::string pressDaily =
        std::string("wait 1\ndump menu.json\ntap ") + kDaily + "\nwait 0.5\ndump after.json\n";
    Outcome run = player(pressDaily, "--date 2024-05-01");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document menu, after;
    load("menu.json", menu);
    load("after.json", after);
    EXPECT_TRUE((*withTag(menu["scene"], "MenuItemImageTitle", 1))["enabled"].GetBool());
    ASSERT_EQ(sceneLayer(after), "GameLayer");
    EXPECT_EQ(after["scene"]["children"][0]["gameMode"].GetInt(), 12);

    setSetting("kPlayForEveryDayKey", "2024-05-01");
    run = player(pressDaily, "--date 2024-05-01");
    ASSERT_EQ(run.code, 0) << run.err;
    load("menu.json", menu);
    load("after.json", after);
    const Value* daily = withTag(menu["scene"], "MenuItemImageTitle", 1);
    EXPECT_FALSE((*daily)["enabled"].GetBool());
    EXPECT_TRUE(covered(*daily));
    EXPECT_EQ(sceneLayer(after), "MenuLayer");

    run = player(pressDaily, "--date 2024-05-02");
    ASSERT_EQ(run.code, 0) << run.err;
    load("menu.json", menu);
    load("after.json", after);
    EXPECT_FALSE(covered(*withTag(menu["scene"], "MenuItemImageTitle", 1)));
    EXPECT_EQ(sceneLayer(after), "GameLayer");
}

// The sound switch by touch: Off with music saved off and all audio paused, On again; the stored switch
// survives a restart; Rate It makes Share appear at the next opening; Exit ends the player with code 0, the
// rest of the script unrun and nothing lost.
TEST_F(MenusTest, SettingsSwitchSoundRateAndExitByTouches) {
    const std::string open = std::string("tap ") + kSettings + "\nwait 0.2\n";
    Outcome run =
        player("wait 1\n" + open + "dump on.json\ntap 320 684\nwait 0.1\ndump off.json\naudio audio.txt\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document on, off;
    load("on.json", on);
    load("off.json", off);
    const auto valueOf = [&](const rapidjson::Document& dump) {
        const std::vector<const Value*> overlay = all(dump["scene"], "SettingLayer");
        if (overlay.size() != 1) return std::string();
        const Value* sound = withTag(*overlay[0], "MenuItemImageTitle", 0);
        const std::vector<const Value*> labels = all(*sound, "Label");
        return labels.size() == 2 ? std::string((*labels[1])["text"].GetString()) : std::string();
    };
    EXPECT_EQ(valueOf(on), "On");
    EXPECT_EQ(valueOf(off), "Off");
    EXPECT_EQ(setting("kMusicOffKey"), "true");
    // The settings button's sound, the switch's sound, then effects and music paused.
    const std::string audio = testing_support::readFile(path("audio.txt"));
    const std::string paused =
        "playEffect bublle.mp3\nplayEffect bublle.mp3\npauseAllEffects\npauseBackgroundMusic\n";
    EXPECT_EQ(audio.substr(audio.size() - std::min(audio.size(), paused.size())), paused) << audio;

    // After a restart the switch still reads Off; a tap turns it on and resumes the audio.
    run = player("wait 1\n" + open +
                 "dump again.json\ntap 320 684\nwait 0.1\ndump on2.json\naudio audio2.txt\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document again, on2;
    load("again.json", again);
    load("on2.json", on2);
    EXPECT_EQ(valueOf(again), "Off");
    EXPECT_EQ(valueOf(on2), "On");
    EXPECT_EQ(setting("kMusicOffKey"), "false");
    const std::string audio2 = testing_support::readFile(path("audio2.txt"));
    const std::string resumed = "playEffect bublle.mp3\nresumeAllEffects\nresumeBackgroundMusic\n";
    EXPECT_EQ(audio2.substr(audio2.size() - std::min(audio2.size(), resumed.size())), resumed) << audio2;

    // Three buttons before rating; Rate It (568), close, open again: four, Share among them. Exit (394 with
    // four buttons) ends the player before the last dump.
    run = player("wait 1\n" + open + "dump three.json\ntap 320 568\nwait 0.1\ntap 554 852\nwait 0.1\n" +
                 open + "dump four.json\ntap 320 394\nwait 0.1\ndump never.json\n");
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document three, four;
    load("three.json", three);
    load("four.json", four);
    EXPECT_EQ(settingTitles(three), (std::vector<std::string>{"Sound", "Rate It", "Exit"}));
    EXPECT_EQ(settingTitles(four), (std::vector<std::string>{"Sound", "Share", "Rate It", "Exit"}));
    EXPECT_TRUE(testing_support::readFile(path("never.json")).empty());
    EXPECT_EQ(setting("kMusicOffKey"), "false");
    EXPECT_FALSE(setting("com.tanglefox.words_1.23").empty());
}

// Touches on the overlay: inside the panel but off the buttons it stays; a drag outside leaves it too; a tap
// outside closes it. The settings layer is the menu layer's child with tag 1.
TEST_F(MenusTest, ATapOutsideThePanelClosesTheSettingsAndADragDoesNot) {
    Outcome run =
        player(std::string("wait 1\ntap ") + kSettings +
               "\nwait 0.2\ntap 150 300\nwait 0.1\ndump inside.json\ndrag 0.3 20 100 20 400\nwait 0.1\n"
               "dump dragged.json\ntap 20 100\nwait 0.1\ndump outside.json\n");
    ASSERT_EQ(run.code, 0) << run.err;
    for (const auto& [file, open] : std::vector<std::pair<std::string, bool>>{
             {"inside.json", true}, {"dragged.json", true}, {"outside.json", false}}) {
        rapidjson::Document dump;
        load(file, dump);
        EXPECT_EQ(all(dump["scene"], "SettingLayer").size(), open ? 1u : 0u) << file;
    }
}

// A version-check service that accepts the connection and never answers: the menu answers touches all the
// while, and quitting with the request in flight ends the player at once with code 0.
TEST_F(MenusTest, ANeverAnsweringVersionServiceLeavesTheMenuUsableAndTheQuitClean) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);

    // The first run makes the data directory; the second asks the silent service.
    ASSERT_EQ(player("wait 0.1\n").code, 0);
    setSetting("kVersionServiceHostKey", "127.0.0.1:" + std::to_string(port));
    Outcome run = player(std::string("wait 1\ntap ") + kPlay + "\nwait 0.2\ndump modes.json\ntap " + kBack +
                         "\nwait 0.2\ndump menu.json\nquit\n");
    ::close(listener);
    ASSERT_EQ(run.code, 0) << run.err;
    rapidjson::Document modes, menu;
    load("modes.json", modes);
    load("menu.json", menu);
    EXPECT_EQ(sceneLayer(modes), "ModesLayer");
    EXPECT_EQ(sceneLayer(menu), "MenuLayer");
    EXPECT_EQ(run.err.find("获取服务器的数据没有成功"), std::string::npos) << "no answer was expected";
    EXPECT_TRUE(setting("com.tanglefox.words_1.23").empty());
}

}  // namespace
