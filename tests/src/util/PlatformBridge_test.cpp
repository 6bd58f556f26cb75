#include "util/PlatformBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/ProgramState.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/DataDirectory.h"
#include "util/DailyVideos.h"
#include "util/RatedKey.h"

namespace {

using engine::JavaArg;
using game::PlatformBridge;
using Texts = std::vector<std::string>;

// In JNI notation: takes a String array and an int, returns a String array.
constexpr const char* kArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
// Takes one String and returns a boolean, which JNI writes as Z because B stands for byte.
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

class PlatformBridgeTest : public testing::Test {
protected:
    // The reset comes first, because data.enter() has to point the program at this test's
    // directory again after it. English is what makes the flag arguments in the table 1, and the
    // fixed date gives the daily video count a known day to start from.
    void SetUp() override {
        game::resetProgramState();
        data.enter();
        javaPart.setLeaderboardPath(data.file("leaderboard.txt"));
        engine::JavaBridge::setCurrent(&javaPart);
        engine::setLanguageOverride(engine::Language::English);
        engine::WallClock::setDate(2024, 5, 1);
    }
    // Runs while javaPart and data still exist, since the fixture's members are destroyed after
    // TearDown.
    void TearDown() override { game::resetProgramState(); }

    const std::vector<engine::ShownMessageBox>& boxes() { return engine::MessageBox::recorder().shown(); }
    // The fallback boxes; the stand-in itself shows notices as message boxes too.
    size_t errorBoxes() {
        return std::count_if(boxes().begin(), boxes().end(),
                             [](const auto& box) { return box.message == "error!"; });
    }
    // rfind with position 0 matches at the start of the line alone, so this keeps both "jni->..."
    // and "jni-java..." lines, in the order they were logged, and drops what other code logs.
    std::vector<std::string> bridgeLines() {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines())
            if (line.rfind("jni", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Members die in reverse order: the log capture ends first and the directory goes last.
    testing_support::DataDirectory data;
    engine::StandInJavaPart javaPart{game::kJavaBridgeClass};
    engine::LogCapture log;
};

// One wrapper: how to call it, what the Java part must receive, and what the caller sees either way.
struct WrapperCase {
    // Shown in failure messages through SCOPED_TRACE; it is not compared with anything.
    const char* name;
    std::function<std::string()> call;  // the wrapper's result as text ("" for the ones without)
    // Also the key for setMissing and part of the expected log lines, so it must match the Java
    // name exactly.
    const char* method;
    const char* signature;
    // Compared by type as well as value: the text "1" and the number 1 are different arguments.
    std::vector<JavaArg> args;
    std::string presentResult;
    std::string missingResult;
    // Compared with the whole list of shown boxes, so an empty list demands that no box appears at
    // all.
    std::vector<engine::ShownMessageBox> missingBoxes;
    bool logsLookup;  // the boolean wrappers log whether the method exists
};

std::vector<WrapperCase> wrapperCases() {
    // The cases capture this by value, because they are called after wrapperCases() has returned
    // and its locals are gone.
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return {
        {"payForProductId",
         [] {
             // The three texts travel as one array; the 1 that follows them in the expected
             // arguments is the language flag for English.
             PlatformBridge::payForProductId("com.tanglefox.words.pack1", "6", "0.99");
             return std::string();
         },
         "getPayInfo",
         kArrayWithFlag,
         {Texts{"com.tanglefox.words.pack1", "6", "0.99"}, 1},
         "",
         "",
         {{"error!", "123"}},
         false},
        {"rateAndroid",
         [] { return PlatformBridge::rateAndroid(); },
         "rate",
         "()Ljava/lang/String;",
         {},
         "",
         "111",
         {},
         false},
        {"submitScores",
         [] {
             // Here the int beside the text array is the score, not the language flag, so 321 must
             // arrive unchanged.
             PlatformBridge::submitScores("com.tanglefox.words.paihangbang", 321);
             return std::string();
         },
         "submitScores",
         kArrayWithFlag,
         {Texts{"com.tanglefox.words.paihangbang"}, 321},
         "",
         "",
         {{"error!", "123"}},
         false},
        {"showLeaderBoard",
         [=] { return flag(PlatformBridge::showLeaderBoard("board")); },
         "showLeaderBoard",
         kStringToBoolean,
         {std::string("board")},
         "true",
         "false",
         {},
         true},
        {"share",
         [] {
             // As with the purchase, the number after the texts is the language flag.
             PlatformBridge::share("a", "b", "c", "d");
             return std::string();
         },
         "share",
         kArrayWithFlag,
         {Texts{"a", "b", "c", "d"}, 1},
         "",
         "",
         {{"error!", ""}},
         false},
        {"showInterstitialAds",
         [=] { return flag(PlatformBridge::showInterstitialAds()); },
         "showInterstitialAds",
         kStringToBoolean,
         {std::string("1")},
         "true",
         "false",
         {},
         true},
        {"bRewordAdsReady",
         [=] { return flag(PlatformBridge::bRewordAdsReady()); },
         "bRewordAdsReady",
         kStringToBoolean,
         {std::string("1")},
         "true",
         "false",
         {},
         true},
        {"showReWardedVideo",
         [=] { return flag(PlatformBridge::showReWardedVideo()); },
         "showReWardedVideo",
         kStringToBoolean,
         {std::string("1")},
         "true",
         "false",
         {},
         true},
    };
}

TEST_F(PlatformBridgeTest, EachWrapperCallsItsJavaMethodAsTheTableSays) {
    for (const WrapperCase& c : wrapperCases()) {
        SCOPED_TRACE(c.name);
        // Without clearing, the second case would already see two calls and fail the size check
        // below.
        javaPart.clearCalls();
        log.clear();
        EXPECT_EQ(c.call(), c.presentResult);
        // An ASSERT, because the next line indexes the first call and must not run on an empty
        // list.
        ASSERT_EQ(javaPart.calls().size(), 1u);
        const auto& call = javaPart.calls()[0];
        EXPECT_EQ(call.className, game::kJavaBridgeClass);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
        // The log text says that the function exists. Boolean wrappers must log it once, the
        // others not at all.
        EXPECT_EQ(log.count(std::string("jni->") + c.method + "/callJni:此函数存在"), c.logsLookup ? 1u : 0u);
        EXPECT_EQ(log.count("jni-java函数执行完毕"), 0u);
        EXPECT_EQ(errorBoxes(), 0u);
    }
}

TEST_F(PlatformBridgeTest, EachWrapperTakesItsFallbackWhenTheJavaMethodIsMissing) {
    for (const WrapperCase& c : wrapperCases()) {
        SCOPED_TRACE(c.name);
        javaPart.setMissing(c.method);
        javaPart.clearCalls();
        // Needed because the full box list is compared below; a box left by the previous case
        // would break the match.
        engine::MessageBox::recorder().clear();
        log.clear();
        EXPECT_EQ(c.call(), c.missingResult);
        EXPECT_TRUE(javaPart.calls().empty());
        EXPECT_EQ(boxes(), c.missingBoxes);
        if (c.logsLookup) {
            // Both lines are required, in this order: the function does not exist, then the
            // closing line that the present path must not log.
            const std::vector<std::string> expected{std::string("jni->") + c.method + "/callJni:此函数不存在",
                                                    "jni-java函数执行完毕"};
            EXPECT_EQ(bridgeLines(), expected);
        }
        // Puts the method back, so that one method at a time is missing.
        javaPart.setMissing(c.method, false);
    }
}

TEST_F(PlatformBridgeTest, PurchasesAndSharesCarryTheLanguageFlag) {
    engine::setLanguageOverride(engine::Language::Chinese);
    EXPECT_EQ(PlatformBridge::languageFlag(), 0);
    PlatformBridge::payForProductId("p", "6", "t");
    PlatformBridge::share("a", "b", "c", "d");
    ASSERT_EQ(javaPart.calls().size(), 2u);
    // Index 1 is the int after the text array. std::get throws if the argument has another type,
    // which fails the test too.
    EXPECT_EQ(std::get<int>(javaPart.calls()[0].args[1]), 0);
    EXPECT_EQ(std::get<int>(javaPart.calls()[1].args[1]), 0);
    // Chinese in Traditional characters is Chinese to the Java part.
    engine::setLocaleOverride(engine::Locale{engine::Language::Chinese, engine::Script::Traditional});
    EXPECT_EQ(PlatformBridge::languageFlag(), 0);
    // Switching back shows that the flag follows the current language rather than the first one
    // asked for: 0 for Chinese, 1 for English.
    engine::setLanguageOverride(engine::Language::English);
    EXPECT_EQ(PlatformBridge::languageFlag(), 1);
}

TEST_F(PlatformBridgeTest, RatingStoresTheRatedFlagEvenWithoutTheJavaMethod) {
    javaPart.setMissing("rate");
    auto* settings = engine::UserDefault::getInstance();
    // Checks the starting point: with nothing stored yet, the default passed here comes back.
    // Otherwise the later check could pass on an old value.
    EXPECT_FALSE(settings->getBoolForKey(game::ratedKey(), false));
    // "111" is the wrapper's fallback result, which proves that the missing-method path was taken
    // before the flag is read again.
    EXPECT_EQ(PlatformBridge::rateAndroid(), "111");
    EXPECT_TRUE(settings->getBoolForKey(game::ratedKey(), false));
}

TEST_F(PlatformBridgeTest, RewardedVideoReadinessAsksTheJavaPartOnlyWhileVideosAreLeftToday) {
    // Stops one short of the limit: with a limit of five, four videos are counted, so the next
    // query still has one left and the count after it uses up the day.
    for (int i = 0; i < game::kRewardedVideosPerDay - 1; ++i)
        game::countRewardedVideoToday();
    EXPECT_TRUE(PlatformBridge::bRewordAdsReady()) << "the fifth video of a day is still allowed";
    game::countRewardedVideoToday();
    // The query that succeeded above reached the Java part and logged its lookup, so both records
    // must be emptied before checking for silence.
    javaPart.clearCalls();
    log.clear();
    EXPECT_FALSE(PlatformBridge::bRewordAdsReady());
    EXPECT_TRUE(javaPart.calls().empty());
    // Not even the method lookup may be logged: the daily limit is decided before the bridge is
    // touched.
    EXPECT_EQ(log.countPrefix("jni->"), 0u);

    // The count belongs to a date, so moving the clock one day on makes videos available again
    // without any reset.
    engine::WallClock::setDate(2024, 5, 2);
    EXPECT_TRUE(PlatformBridge::bRewordAdsReady());
}

}  // namespace
