// The game screen's coin buttons through the built player: videos started from the bottom bar and watched
// (or closed) on the stand-in's countdown, the daily limit across two days, and coins bought from the game's
// shop. Buttons are found in the scene dump and pressed by script taps.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "data/GameData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using rapidjson::Value;

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the parsed document and is valid only as long as that is.
const Value* findNode(const Value& node, const std::function<bool(const Value&)>& match) {
    if (match(node)) return &node;
    for (const Value& child : node["children"].GetArray())
        if (const Value* found = findNode(child, match)) return found;
    return nullptr;
}

// Finds button positions in one run and taps them in a later one. Each run starts the player again
// at level 100, so a script has to repeat the steps that lead to its screen; what carries over is
// the data directory.
class GameCoinsTest : public ::testing::Test {
protected:
    // The lookups return pointers into dump, so an Outcome must outlive the nodes taken from it.
    struct Outcome {
        int code = -1;
        std::string out;
        std::string err;
        rapidjson::Document dump;

        const Value* find(const std::function<bool(const Value&)>& match) const {
            return findNode(dump["scene"], match);
        }
        // Counts visible menu items only, so a hidden button gives null just as a removed one
        // does; the daily limit test relies on this.
        const Value* picture(const std::string& name) const {
            return find([&](const Value& n) {
                return n.HasMember("picture") && name == n["picture"].GetString() && n["visible"].GetBool() &&
                       std::string(n["type"].GetString()).find("MenuItem") != std::string::npos;
            });
        }
        // HasMember comes first because RapidJSON's operator[] asserts when a member is absent,
        // and not every node has a name.
        const Value* named(const std::string& name) const {
            return find([&](const Value& n) { return n.HasMember("name") && name == n["name"].GetString(); });
        }
        const Value* text(const std::string& text) const {
            return find([&](const Value& n) { return n.HasMember("text") && text == n["text"].GetString(); });
        }
        bool showsType(const std::string& type) const {
            return find([&](const Value& n) { return type == n["type"].GetString(); }) != nullptr;
        }
        // Gives the position as the "x y" that a tap command takes. A missing node becomes
        // "no-node", which findVideoButtons checks for.
        static std::string at(const Value* node) {
            if (!node) return "no-node";
            const auto& p = (*node)["position"];
            return std::to_string(p[0].GetDouble()) + " " + std::to_string(p[1].GetDouble());
        }
    };

    void TearDown() override {
        // The path is reset before the reload so that the settings are not read again from this
        // test's directory.
        game::GameData::destroyInstance();
        engine::FileUtils::getInstance().reset();
        engine::UserDefault::getInstance()->reload();
    }

    // Runs level 100 with the script and then a dump, in the test's data directory.
    Outcome run(const std::string& script, const std::string& flags = "") {
        const std::string dump = dir_.file("dump.json");
        // The dump command is appended directly, so a script that isn't empty must end with a
        // newline. The 1.5 seconds let the game screen settle before the first tap.
        const player_testing::PlayerOutcome ran = player_testing::runPlayer(
            dir_, "--headless --lang en --level 100 --data-dir " + data_ + " " + flags,
            "wait 1.5\n" + script + "dump " + dump + "\n");
        Outcome outcome;
        outcome.code = ran.code;
        outcome.out = ran.out;
        outcome.err = ran.err;
        outcome.dump.Parse(testing_support::readFile(dump).c_str());
        // An unusable dump is recorded as a failure and replaced by an empty scene, so that the
        // caller's lookups return null instead of tripping RapidJSON's assertions.
        if (outcome.dump.HasParseError() || !outcome.dump.IsObject()) {
            ADD_FAILURE() << "the script ended without its dump: " << ran.err;
            outcome.dump.Parse(R"({"scene": {"type": "", "children": []}, "messageBoxes": []})");
        }
        return outcome;
    }

    // Reads the balance the player stored, not the one on the screen: the settings are reloaded
    // and GameData is created again because this process may hold older values.
    int stars() {
        engine::FileUtils::getInstance().setWritablePath(data_);
        engine::UserDefault::getInstance()->reload();
        game::GameData::destroyInstance();
        return game::GameData::getInstance()->stars;
    }

    // The video button and the offer's "View Videos" button, read off the screen.
    void findVideoButtons() {
        // Two runs are needed, as the offer's button is in the scene only after the video button
        // has been tapped.
        Outcome screen = run("");
        video_ = Outcome::at(screen.picture("play_ads.png"));
        Outcome offer = run("tap " + video_ + "\nwait 0.7\n");
        watch_ = Outcome::at(offer.text("Watch Video"));
        ASSERT_NE(video_, "no-node");
        ASSERT_NE(watch_, "no-node");
        // The test's own runs start from a fresh data directory.
        data_ = dir_.file("data");
    }

    testing_support::TempDir dir_;
    // The exploring runs use a directory of their own, so nothing they store counts in the test's
    // balance or daily limit.
    std::string data_ = dir_.file("explore");
    std::string video_;
    std::string watch_;
};

TEST_F(GameCoinsTest, VideoWatchedOnTheCountdownPaysAndClosingItPaysNothing) {
    findVideoButtons();
    // Ends one second after the video was started, while it is still playing.
    const std::string open = "tap " + video_ + "\nwait 0.7\ntap " + watch_ + "\nwait 1\n";
    Outcome watching = run(open + "audio\n", "--overlays");
    ASSERT_EQ(watching.code, 0) << watching.err;
    ASSERT_NE(watching.named("rewardedVideo"), nullptr);
    const size_t paused = watching.out.rfind("pauseBackgroundMusic");
    const size_t resumed = watching.out.rfind("resumeBackgroundMusic");
    EXPECT_NE(paused, std::string::npos);
    // npos is the largest size_t, so a music that was never resumed needs its own check; the
    // comparison alone would fail then.
    EXPECT_TRUE(resumed == std::string::npos || paused > resumed)
        << "the music is paused while the video plays";
    EXPECT_FALSE(watching.showsType("PauseBgLayer")) << "the offer closed when the video started";

    // 1 + 4.5 seconds after the start the countdown has run out.
    Outcome watched = run(open + "wait 4.5\naudio\n", "--overlays");
    ASSERT_EQ(watched.code, 0) << watched.err;
    EXPECT_EQ(watched.named("rewardedVideo"), nullptr);
    EXPECT_GT(watched.out.rfind("resumeBackgroundMusic"), watched.out.rfind("pauseBackgroundMusic"));
    EXPECT_NE(watched.text("60"), nullptr) << "the balance in the bar: the coins the offer names";
    // Exactly one payment: the run above, which ended in the middle of its video, left no coins.
    EXPECT_EQ(stars(), 60);

    // The close button exists only during the video, so one run reads its position and the next
    // repeats the same steps and taps it.
    Outcome closing = run(open, "--overlays");
    const std::string close = Outcome::at(closing.named("close"));
    Outcome closed = run(open + "tap " + close + "\nwait 1.5\n", "--overlays --verbose");
    ASSERT_EQ(closed.code, 0) << closed.err;
    EXPECT_EQ(closed.named("rewardedVideo"), nullptr);
    EXPECT_NE(closed.err.find("stand-in: rewarded video closed early"), std::string::npos);
    EXPECT_EQ(stars(), 60) << "nothing more";
}

TEST_F(GameCoinsTest, FiveVideosADayThenTheButtonWaitsForTheNextDay) {
    findVideoButtons();
    std::string five;
    // Without --overlays, 1.5 seconds are enough for each video to finish and pay.
    for (int i = 0; i < 5; ++i)
        five += "tap " + video_ + "\nwait 0.7\ntap " + watch_ + "\nwait 1.5\n";
    // A fixed date keeps the limit independent of the real clock.
    Outcome today = run(five, "--date 2024-05-01");
    ASSERT_EQ(today.code, 0) << today.err;
    EXPECT_EQ(today.picture("play_ads.png"), nullptr);
    // Five videos at 60 coins each.
    EXPECT_EQ(stars(), 300);

    // A new start on the same date still has no button, so the count is kept in the data directory
    // and not just in memory.
    Outcome sameDay = run("", "--date 2024-05-01");
    EXPECT_EQ(sameDay.picture("play_ads.png"), nullptr);
    Outcome nextDay = run("", "--date 2024-05-02");
    EXPECT_NE(nextDay.picture("play_ads.png"), nullptr);
}

TEST_F(GameCoinsTest, CoinsBoughtFromTheGamesShopReachTheBar) {
    Outcome screen = run("");
    const std::string coin = Outcome::at(screen.picture("play_coins.png"));
    Outcome shop = run("tap " + coin + "\nwait 0.6\n");
    EXPECT_TRUE(shop.showsType("BuybgLayer"));
    // The SendInfo callback plays the part of the store's answer while the shop is open.
    Outcome bought = run("tap " + coin + "\nwait 0.6\njava SendInfo com.tanglefox.words.pack1\nwait 0.1\n");
    ASSERT_EQ(bought.code, 0) << bought.err;
    EXPECT_FALSE(bought.showsType("BuybgLayer"));
    const int coins = stars();
    EXPECT_GT(coins, 0);
    // The pack's size is not fixed here: the bar has to show whatever balance was stored.
    EXPECT_NE(bought.text(std::to_string(coins)), nullptr);
}

}  // namespace
