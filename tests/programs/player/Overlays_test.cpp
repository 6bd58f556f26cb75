// The player executable with --overlays: a purchase and a rewarded video are clicked through by script taps
// at the places the scene dump shows, as a player would click them in the window.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "app/ProgramState.h"
#include "data/GameData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kPack = "com.tanglefox.words.pack1";

// Depth first, a parent before its children, so the first of several nodes with one name wins.
// "name" may be absent, but every node visited must have a "children" array. The result points
// into the document and lives no longer than it does.
const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name) {
    if (node.HasMember("name") && name == node["name"].GetString()) return &node;
    for (const rapidjson::Value& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findNamed(child, name)) return found;
    return nullptr;
}

// Where a button lies is known only from a dump, so a test works in rounds: run a script, read the
// dump, append a tap at the place found, and run the longer script from the start. Each round
// replays all earlier steps against an empty data directory, so coins do not add up from one round
// to the next.
class OverlaysTest : public ::testing::Test {
protected:
    struct Outcome {
        int code = -1;
        std::string err;
        rapidjson::Document dump;  // the dump the script ends with

        const rapidjson::Value* named(const std::string& name) const {
            return findNamed(dump["scene"], name);
        }
        bool shows(const std::string& name) const { return named(name) != nullptr; }
        // "X Y" of a node's position, for the next script's taps.
        std::string at(const std::string& name) const {
            const rapidjson::Value* node = named(name);
            // A missing node yields one word instead of two numbers, so "tap no-buy" is refused by
            // the script check and the run ends with a code other than 0.
            if (!node) return "no-" + name;
            const auto& p = (*node)["position"];
            return std::to_string(p[0].GetDouble()) + " " + std::to_string(p[1].GetDouble());
        }
        std::string text(const std::string& name) const {
            const rapidjson::Value* node = named(name);
            // The placeholder makes a failed comparison say which node was missing.
            return node && node->HasMember("text") ? (*node)["text"].GetString() : "<no " + name + ">";
        }
        std::vector<std::string> boxTitles() const {
            std::vector<std::string> titles;
            for (const rapidjson::Value& box : dump["messageBoxes"].GetArray())
                titles.push_back(box["title"].GetString());
            return titles;
        }
    };

    // stars() loads the game's singletons into the test process itself, so they must not leak into
    // the next test.
    void TearDown() override { game::resetProgramState(); }

    // Runs the script and then a dump, with a fresh data directory each time; every log line on stderr.
    Outcome run(const std::string& script, const std::string& flags = "--overlays") {
        ++runs_;
        // The first run uses data1, the second data2, and so on; stars() reads the latest.
        data_ = dir_.file("data" + std::to_string(runs_));
        const std::string dump = dir_.file("dump.json");
        const player_testing::PlayerOutcome ran = player_testing::runPlayer(
            dir_, "--headless --verbose " + flags + " --lang en --data-dir " + data_,
            script + "dump " + dump + "\n");
        Outcome outcome;
        outcome.code = ran.code;
        outcome.err = ran.err;
        outcome.dump.Parse(player_testing::readFile(dump).c_str());
        // An empty file is a parse error too, so a run that wrote no dump ends up here.
        if (outcome.dump.HasParseError() || !outcome.dump.IsObject()) {
            ADD_FAILURE() << "the script ended without its dump: " << outcome.err;
            // A bare scene keeps named() and boxTitles() usable, so the test goes on to fail in
            // its checks instead of reading members that do not exist.
            outcome.dump.Parse(R"({"scene": {"children": []}, "messageBoxes": []})");
        }
        return outcome;
    }

    // The coins of the last run's data directory.
    int stars() {
        // The order matters: first the path, then the stored values from that path, and last a new
        // GameData, since an existing instance would still hold the coins of an earlier call.
        engine::FileUtils::getInstance().setWritablePath(data_);
        engine::UserDefault::getInstance()->reload();
        game::GameData::destroyInstance();
        return game::GameData::getInstance()->stars;
    }

    testing_support::TempDir dir_;
    std::string data_;
    int runs_ = 0;
};

TEST_F(OverlaysTest, PurchaseAndVideoAreClickedThrough) {
    // Grows with every round below; each run starts again from this line.
    std::string script =
        "wait 0.2\nbridge payForProductId " + std::string(kPack) + " 0.99 100_Coins\nwait 0.1\n";
    Outcome asked = run(script);
    ASSERT_EQ(asked.code, 0) << asked.err;
    ASSERT_TRUE(asked.shows("purchase"));
    EXPECT_EQ(asked.text("title"), "Buy 100_Coins for 0.99?");
    EXPECT_TRUE(asked.boxTitles().empty());
    EXPECT_EQ(stars(), 0) << "nothing is bought before Buy";

    // Buy: the coins arrive through SendInfo with its message box, which stays up until OK.
    script += "tap " + asked.at("buy") + "\nwait 0.1\ntap 20 20\ntap 320 1100\nwait 0.1\n";
    Outcome bought = run(script);
    ASSERT_EQ(bought.code, 0) << bought.err;
    EXPECT_NE(bought.err.find("stand-in: purchase of " + std::string(kPack) + " confirmed"),
              std::string::npos);
    EXPECT_FALSE(bought.shows("purchase"));
    EXPECT_EQ(bought.boxTitles(), std::vector<std::string>{"Thank you! You received 100 Coins"});
    // Two more taps, at 20 20 and 320 1100, came after Buy, and the box must outlast both.
    ASSERT_TRUE(bought.shows("messageBox"));
    EXPECT_EQ(bought.text("title"), "Thank you! You received 100 Coins");
    EXPECT_EQ(stars(), 100);

    // OK, then a video that runs its five seconds out.
    script += "tap " + bought.at("ok") + "\nbridge showReWardedVideo\nwait 4.9\n";
    Outcome watching = run(script);
    ASSERT_EQ(watching.code, 0) << watching.err;
    EXPECT_FALSE(watching.shows("messageBox"));
    ASSERT_TRUE(watching.shows("rewardedVideo"));
    // The count is rounded up: after 4.9 of 5 seconds, 0.1 is left and shows as 1.
    EXPECT_EQ(watching.text("seconds"), "1");
    // The list keeps boxes that are already closed, so the purchase's box still counts here.
    EXPECT_EQ(watching.boxTitles().size(), 1u);

    // 4.9 + 0.1 reaches the full five seconds, where the video ends by itself.
    script += "wait 0.1\n";
    Outcome watched = run(script);
    ASSERT_EQ(watched.code, 0) << watched.err;
    EXPECT_FALSE(watched.shows("rewardedVideo"));
    EXPECT_NE(watched.err.find("stand-in: rewarded video watched"), std::string::npos);
    EXPECT_EQ(watched.boxTitles(),
              (std::vector<std::string>{"Thank you! You received 100 Coins", "10 Coins received"}));
    // 100 from the purchase and 10 from the video.
    EXPECT_EQ(stars(), 110);
}

TEST_F(OverlaysTest, CancelAndCloseGiveNothing) {
    std::string script =
        "wait 0.2\nbridge payForProductId " + std::string(kPack) + " 0.99 100_Coins\nwait 0.1\n";
    const Outcome asked = run(script);
    ASSERT_EQ(asked.code, 0) << asked.err;
    script += "tap " + asked.at("cancel") + "\nbridge showReWardedVideo\nwait 1\n";
    const Outcome watching = run(script);
    ASSERT_EQ(watching.code, 0) << watching.err;
    EXPECT_NE(watching.err.find("stand-in: purchase of " + std::string(kPack) + " cancelled"),
              std::string::npos);
    ASSERT_TRUE(watching.shows("rewardedVideo"));
    // One of the five seconds has passed.
    EXPECT_EQ(watching.text("seconds"), "4");

    // Six seconds is longer than the whole video, so a reward that was still pending after the
    // close would show up by now.
    script += "tap " + watching.at("close") + "\nwait 6\n";
    const Outcome closed = run(script);
    ASSERT_EQ(closed.code, 0) << closed.err;
    EXPECT_NE(closed.err.find("stand-in: rewarded video closed early"), std::string::npos);
    // The parent node is gone as well once no card is open.
    EXPECT_FALSE(closed.shows("overlays"));
    EXPECT_TRUE(closed.boxTitles().empty());
    EXPECT_EQ(stars(), 0);
}

// A card of the Java part sends the game to the background: its 6-second clock stands still behind the
// leaderboard, and runs on once OK has closed it.
TEST_F(OverlaysTest, GameWaitsInTheBackgroundWhileACardIsUp) {
    // Looks only at the scene's direct children for one that has "timeOut". With no such child the
    // answer is false, so the last check of the test, which expects true, also proves that the
    // game was there.
    auto timedOut = [](const Outcome& outcome) {
        const rapidjson::Value* game = nullptr;
        for (const rapidjson::Value& child : outcome.dump["scene"]["children"].GetArray())
            if (child.HasMember("timeOut")) game = &child;
        return game && (*game)["timeOut"].GetBool();
    };
    // 1 + 8 seconds is well past the clock's 6, so it would have run out if it went on behind the
    // card.
    std::string script = "wait 1\nbridge showLeaderBoard com.tanglefox.words.paihangbang\nwait 8\n";
    // The argument replaces the default flags, so --overlays has to be repeated.
    const Outcome shown = run(script, "--overlays --level 0");
    ASSERT_EQ(shown.code, 0) << shown.err;
    ASSERT_TRUE(shown.shows("notice"));
    EXPECT_EQ(shown.text("title"), "Leaderboard");
    EXPECT_EQ(shown.text("message"), "No scores yet");
    EXPECT_FALSE(timedOut(shown));

    script += "tap " + shown.at("ok") + "\nwait 4\n";
    const Outcome running = run(script, "--overlays --level 0");
    EXPECT_FALSE(running.shows("notice"));
    EXPECT_FALSE(timedOut(running)) << "one second was played before the card, four after it";
    // 1 + 4 + 1.1 = 6.1 seconds of play, just over the limit.
    script += "wait 1.1\n";
    EXPECT_TRUE(timedOut(run(script, "--overlays --level 0")));
}

TEST_F(OverlaysTest, WithoutTheFlagTheDriverAnswersAtOnce) {
    // Empty flags drop --overlays; the same request then pays out within 0.1 seconds and without a
    // tap.
    const Outcome outcome =
        run("wait 0.2\nbridge payForProductId " + std::string(kPack) + " 0.99 100_Coins\nwait 0.1\n", "");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_FALSE(outcome.shows("overlays"));
    EXPECT_EQ(outcome.boxTitles(), std::vector<std::string>{"Thank you! You received 100 Coins"});
    EXPECT_EQ(stars(), 100);
}

}  // namespace
