/*
 * Checks how the player's counters, switches and daily limits go through GameData into the
 * key-value store and come back. Most expectations come in pairs: the value GameData reports, and
 * the value found under its key in the store or the file. restart() stands for a new run of the
 * game, so what still holds after it must have been stored. Events, log lines and calls to the
 * Java part are captured by the fixture and compared too, since a few setters also notify, log or
 * submit.
 */
#include "GameDataFixture.h"

#include "data/SettingsKeys.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/UserDefault.h"

namespace {

using Event = std::pair<std::string, int>;

// Reads the store directly, past GameData, so a test pins the key names as well as the values. The
// instance is asked for at each call, so no reference is kept across restart().
engine::UserDefault& settings() {
    return *engine::UserDefault::getInstance();
}

TEST_F(GameDataTest, InitReadsTheStoredCountersAndTheyPersistAcrossRuns) {
    EXPECT_EQ(data().stars, 0);
    EXPECT_EQ(data().curScore, 0);
    data().setStars(40);
    data().setCurScore(250);

    game::GameData& again = restart();
    EXPECT_EQ(again.stars, 40);
    EXPECT_EQ(again.curScore, 250);
    // One score feeds two keys: the running total and the best. Here 250 beats a best of 0, so
    // both end at 250.
    EXPECT_EQ(again.getHistoryScore(), 250);
    EXPECT_EQ(settings().getIntegerForKey("stars"), 40);
    EXPECT_EQ(settings().getIntegerForKey("totalScore"), 250);
    EXPECT_EQ(settings().getIntegerForKey("highestScore"), 250);
}

TEST_F(GameDataTest, OnlyARisingCoinBalancePostsTheStarsEvent) {
    // Each balance is compared with the one just before, not with the highest so far: 0 to 30
    // posts, 30 to 25 and 25 to 25 do not, and 25 to 26 posts although 30 was reached earlier. The
    // event carries 1, not the number of coins added.
    data().setStars(30);
    data().setStars(25);
    data().setStars(25);
    data().setStars(26);
    EXPECT_EQ(events, (std::vector<Event>{{"kStarsAddEvent", 1}, {"kStarsAddEvent", 1}}));
    // The bound is inclusive: a balance of 26 pays a price of 26.
    EXPECT_TRUE(data().isCoinsEnough(26));
    EXPECT_FALSE(data().isCoinsEnough(27));
}

TEST_F(GameDataTest, ScoresAreClampedAndOnlyANewBestIsSavedAndSubmitted) {
    data().setCurScore(-5);
    EXPECT_EQ(data().curScore, 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings().getIntegerForKey("totalScore", -1), 0);

    data().setCurScore(120);
    data().setCurScore(80);  // lower: total goes down, the best stays
    EXPECT_EQ(data().getHistoryScore(), 120);
    EXPECT_EQ(settings().getIntegerForKey("totalScore"), 80);
    EXPECT_TRUE(log.contains("80 scroes! 还不是最高份，没有被保存!"));
    // One call after two scores: 120 was a new best and was submitted, 80 was not. This has to be
    // an ASSERT, as the next line indexes the list.
    ASSERT_EQ(javaPart.calls().size(), 1u);
    const auto& submitted = javaPart.calls()[0];
    EXPECT_EQ(submitted.method, "submitScores");
    EXPECT_EQ(submitted.args,
              (std::vector<engine::JavaArg>{std::vector<std::string>{game::kLeaderboardId}, 120}));
    EXPECT_EQ(javaPart.leaderboard(game::kLeaderboardId), std::vector<int>{120});

    javaPart.clearCalls();
    // Set through the field, so the saving done by setCurScore does not run. The calls were
    // cleared just before, so the empty list at the end covers the two refused scores alone:
    // 100001 is rejected as an error, 0 is merely no new best.
    data().curScore = 100001;
    data().setHistoryScore(100001);
    EXPECT_TRUE(log.contains("error!score:100001 出错!"));
    log.clear();
    data().setHistoryScore(0);
    EXPECT_TRUE(log.contains("0 scroes! 还不是最高份，没有被保存!"));
    EXPECT_EQ(data().getHistoryScore(), 120);
    EXPECT_TRUE(javaPart.calls().empty());
}

TEST_F(GameDataTest, SwitchesAndGuideCounter) {
    EXPECT_TRUE(data().bSoundOn());
    EXPECT_TRUE(data().bMusicOn());
    EXPECT_TRUE(data().bSoundAllOn());
    // The store holds "off" flags, so a fresh store means everything is on. bSoundAllOn() needs
    // both switches on: it is false with only the music off, and again with only the sound off.
    data().saveMusicOff(true);
    EXPECT_FALSE(data().bMusicOn());
    EXPECT_TRUE(data().bSoundOn());
    EXPECT_FALSE(data().bSoundAllOn());
    data().saveMusicOff(false);
    data().saveSoundOff(true);
    EXPECT_FALSE(data().bSoundAllOn());
    EXPECT_TRUE(settings().getBoolForKey("kSoundOffKey"));

    EXPECT_EQ(data().getLeadGameTimes(), 0);
    data().saveLeadTime(3);
    EXPECT_EQ(restart().getLeadGameTimes(), 3);
    EXPECT_EQ(settings().getIntegerForKey("kLeadGameTimesKey"), 3);
}

TEST_F(GameDataTest, DailyPrizeIsTakenOncePerDayAndTheDatesCompareAsText) {
    EXPECT_FALSE(data().bPlayForEveryDay());
    data().savePlayForVeryDay();
    // Zero-padded year, month and day make text order the same as date order. The stored
    // 2024-05-01 sorts before 2024-05-02, so the prize is open again, and after 2024-04-30, so it
    // still counts as taken.
    EXPECT_EQ(settings().getStringForKey("kPlayForEveryDayKey"), "2024-05-01");
    EXPECT_TRUE(data().bPlayForEveryDay());
    engine::WallClock::setDate(2024, 5, 2);
    EXPECT_FALSE(data().bPlayForEveryDay());
    engine::WallClock::setDate(2024, 4, 30);  // clock set back: counts as taken until the date has passed
    EXPECT_TRUE(data().bPlayForEveryDay());
}

TEST_F(GameDataTest, FiveRewardedVideosADayCountedUnderTheDate) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(data().bLookAdsForResume()) << "video " << i + 1;
        data().saveLookAdsForResume();
    }
    EXPECT_FALSE(data().bLookAdsForResume());
    // The date itself is the key of the count. A new day therefore starts from a key without a
    // count, and nothing has to be reset at midnight.
    EXPECT_EQ(settings().getIntegerForKey("2024-05-01"), 5);
    EXPECT_FALSE(restart().bLookAdsForResume());
    engine::WallClock::setDate(2024, 5, 2);
    EXPECT_TRUE(data().bLookAdsForResume());
    EXPECT_EQ(settings().getIntegerForKey("2024-05-01"), 5) << "old day keys stay";
}

TEST_F(GameDataTest, VideoOutcomeCreditsCoinsAndPostsTheLookAdsEvent) {
    data().setStars(10);
    // setStars(10) has already posted a rising-balance event, which must not be counted below.
    events.clear();
    data().viewAdsCallBack(true, 20);
    EXPECT_EQ(data().stars, 30);
    data().viewAdsCallBack(false, 20);
    EXPECT_EQ(data().stars, 30);
    // The coins are credited before the outcome is announced, so the stars event comes first. A
    // failed video posts its outcome, 0, and leaves the balance alone.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {"kStarsAddEvent", 1}, {"kLookAdsCallBackEvent", 1}, {"kLookAdsCallBackEvent", 0}}));
}

}  // namespace

TEST_F(GameDataTest, StoredCountersOutOfRangeAreClampedOnRead) {
    // As a damaged or edited file may hold them.
    ASSERT_TRUE(engine::plist::writeFile(
        dir.file("settings.plist"),
        engine::VariantMap{{"stars", -500}, {"totalScore", 1e12}, {game::kLeadGameTimesKey, 1e308}}));
    // The file was changed behind the store, so only a fresh run sees it. 1e308 fits no integer
    // type, so the clamp has to come before the conversion: converting such a double to an integer
    // is undefined in C++.
    game::GameData& again = restart();
    EXPECT_EQ(again.stars, 0);
    EXPECT_EQ(again.curScore, game::GameData::kMaxCounter);
    EXPECT_EQ(again.getLeadGameTimes(), game::GameData::kMaxCounter);
    // A pass adds to the guide count, and rewards to the balance, without overflow.
    engine::VariantMap level{{"id", "0"}};
    again.recordPass(level, true, 10);
    EXPECT_EQ(again.getLeadGameTimes(), game::GameData::kMaxCounter);
    again.setStars(game::GameData::kMaxCounter);
    again.viewAdsCallBack(true, game::GameData::kMaxCoinsPerReward);
    EXPECT_EQ(again.stars, game::GameData::kMaxCounter);
}

TEST_F(GameDataTest, TheDailyPrizeIsOneWriteOfItsFlagAndItsCoins) {
    data().setStars(15);
    // The counters are compared by difference, and the snapshot is taken after setStars(15), so
    // that write does not count.
    const engine::StorageCounters before = engine::storageCounters();
    data().takeDailyPrize(60);
    EXPECT_EQ(engine::storageCounters().writes - before.writes, 1u)
        << "a kill between two writes would keep the day's flag without the coins";
    // Read from the file rather than the store, to prove that the single write held both values:
    // 15 + 60 = 75 coins and the day's date.
    const engine::VariantMap onDisk = engine::plist::readFile(dir.file("settings.plist")).asMap();
    EXPECT_EQ(onDisk.get("stars").asInt(), 75);
    EXPECT_EQ(onDisk.get(game::kPlayForEveryDayKey).asString(), "2024-05-01");
    EXPECT_TRUE(data().bPlayForEveryDay());
}
