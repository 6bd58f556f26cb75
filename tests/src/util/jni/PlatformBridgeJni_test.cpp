/*
 * Runs the bridge wrappers through JNI in a real Java virtual machine, so that signatures, text
 * conversion and exceptions are exercised for real. Each test loads one variant of the Java bridge
 * class: one records what it receives, one lacks the methods and one throws from them. The
 * wrappers are then called from a table, and the recorded texts, results, message boxes and log
 * lines are compared. The machine must be running before a variant is loaded, and the loaded part
 * must outlive the calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/jvm/TestJvm.h"
#include "util/DailyVideos.h"
#include "util/PlatformBridge.h"

namespace {

using engine::ShownMessageBox;
using game::PlatformBridge;
using Texts = std::vector<std::string>;
using Boxes = std::vector<ShownMessageBox>;

// One wrapper over a real JVM: what the recording bridge class receives, what the caller gets when the method
// is there, and what it gets when the method is missing or throws.
struct WrapperCase {
    const char* method;
    std::function<std::string()> call;
    // The Java method name with its arguments written out as text, so one comparison covers the
    // method, the order of the arguments and their values.
    std::string javaReceived;
    // Differs from the fallback wherever a value comes back: rateAndroid gives "rated" from Java
    // and "111" without it. Wrappers that return nothing give "" both times and are told apart by
    // their boxes.
    std::string presentResult;
    std::string fallbackResult;
    Boxes fallbackBoxes;
    bool logsLookup;  // the boolean wrappers log whether the method exists
};

std::string flag(bool b) {
    return b ? "true" : "false";
}

std::vector<WrapperCase> wrapperCases() {
    return {
        {"getPayInfo",
         [] {
             // The emoji lies outside the 16-bit range and is encoded differently in JNI's
             // modified UTF-8 than in standard UTF-8, so this text shows that the conversion keeps
             // such characters.
             PlatformBridge::payForProductId("com.tanglefox.words.pack1", "6", "成语 😀");
             return std::string();
         },
         "getPayInfo([com.tanglefox.words.pack1, 6, 成语 😀], 1)", "", "", Boxes{{"error!", "123"}}, false},
        {"rate", [] { return PlatformBridge::rateAndroid(); }, "rate()", "rated", "111", {}, false},
        {"submitScores",
         [] {
             PlatformBridge::submitScores("com.tanglefox.words.paihangbang", 321);
             return std::string();
         },
         "submitScores([com.tanglefox.words.paihangbang], 321)", "", "", Boxes{{"error!", "123"}}, false},
        {"showLeaderBoard",
         [] { return flag(PlatformBridge::showLeaderBoard("board")); },
         "showLeaderBoard(board)",
         "true",
         "false",
         {},
         true},
        {"share",
         [] {
             PlatformBridge::share("a", "b", "c", "d");
             return std::string();
         },
         "share([a, b, c, d], 1)", "", "", Boxes{{"error!", ""}}, false},
        {"showInterstitialAds",
         [] { return flag(PlatformBridge::showInterstitialAds()); },
         "showInterstitialAds(1)",
         "true",
         "false",
         {},
         true},
        {"bRewordAdsReady",
         [] { return flag(PlatformBridge::bRewordAdsReady()); },
         "bRewordAdsReady(1)",
         "true",
         "false",
         {},
         true},
        {"showReWardedVideo",
         [] { return flag(PlatformBridge::showReWardedVideo()); },
         "showReWardedVideo(1)",
         "true",
         "false",
         {},
         true},
    };
}

class PlatformBridgeJniTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // Java virtual machine.
        ASSERT_TRUE(testing_support::startTestJvm());
        engine::MessageBox::recorder().clear();
        engine::setLanguageOverride(engine::Language::English);
        engine::WallClock::setDate(2024, 5, 1);
    }
    void TearDown() override {
        // The part is a local variable of the test body and is already destroyed here, so the
        // bridge must drop its pointer to it.
        engine::JavaBridge::setCurrent(nullptr);
        engine::setLanguageOverride(std::nullopt);
        engine::WallClock::clearDate();
    }

    // The bridge gets a plain pointer while the caller gets the ownership, so the result has to be
    // kept for as long as wrappers are called. If loading fails, the result is null and the
    // current part stays as it was; callers assert on that.
    std::unique_ptr<engine::JniJavaPart> install(const char* variant) {
        auto part = testing_support::loadJavaPart(testing_support::testJar(variant));
        if (part) engine::JavaBridge::setCurrent(part.get());
        return part;
    }
    // Calls Java directly, not through a wrapper, so reading the record adds no wrapper log lines.
    // Taking also empties the record, which is why a loop can expect a single entry per row.
    static Texts received(engine::JniJavaPart& part) {
        return part.callStatic(game::kJavaBridgeClass, "takeReceived", "()[Ljava/lang/String;", {}).texts;
    }
    static const Boxes& boxes() { return engine::MessageBox::recorder().shown(); }

    testing_support::DataDirectory data;
    engine::LogCapture log;
};

TEST_F(PlatformBridgeJniTest, EachWrapperReachesItsJavaMethodWithItsArguments) {
    auto part = install("recording");
    ASSERT_TRUE(part);
    for (const WrapperCase& c : wrapperCases()) {
        SCOPED_TRACE(c.method);
        log.clear();
        EXPECT_EQ(c.call(), c.presentResult);
        // A list of one entry also proves that the wrapper called Java exactly once.
        EXPECT_EQ(received(*part), Texts{c.javaReceived});
        EXPECT_EQ(log.count(std::string("jni->") + c.method + "/callJni:此函数存在"), c.logsLookup ? 1u : 0u);
        EXPECT_EQ(log.countPrefix("error!"), 0u);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(PlatformBridgeJniTest, EachWrapperTakesItsFallbackWhenTheMethodIsMissingOrThrows) {
    for (const char* variant : {"missing", "throwing"}) {
        // Declared inside the loop, so the part lives through all rows of its variant and is gone
        // before the next one is installed.
        auto part = install(variant);
        ASSERT_TRUE(part);
        for (const WrapperCase& c : wrapperCases()) {
            SCOPED_TRACE(std::string(variant) + " " + c.method);
            // Boxes and log lines from the row before would otherwise be counted for this one.
            engine::MessageBox::recorder().clear();
            log.clear();
            EXPECT_EQ(c.call(), c.fallbackResult);
            EXPECT_EQ(boxes(), c.fallbackBoxes);
            // A failed JNI method lookup raises NoSuchMethodError itself, while the throwing
            // variant raises IllegalStateException from the method body. Both must end in the same
            // fallback, and the line names the exception. It has to be cleared, since a pending
            // one would disturb the JNI calls of the next row.
            const std::string error =
                std::string("error! jni->") + c.method + ": java.lang." +
                (variant == std::string("missing") ? "NoSuchMethodError" : "IllegalStateException");
            EXPECT_EQ(log.countPrefix(error), 1u) << "the exception is cleared and logged";
            if (c.logsLookup) {
                // Missing: not found. Throwing: found, and the call fails.
                const bool found = variant == std::string("throwing");
                EXPECT_EQ(log.count(std::string("jni->") + c.method + "/callJni:此函数存在"),
                          found ? 1u : 0u);
                EXPECT_EQ(log.count(std::string("jni->") + c.method + "/callJni:此函数不存在"),
                          found ? 0u : 1u);
            }
        }
    }
}

TEST_F(PlatformBridgeJniTest, PurchasesAndSharesCarryTheLanguageFlag) {
    auto part = install("recording");
    ASSERT_TRUE(part);
    engine::setLanguageOverride(engine::Language::Chinese);
    PlatformBridge::payForProductId("p", "6", "一百金币");
    PlatformBridge::share("a", "b", "c", "d");
    // Both calls are read at once, so this checks their order too. The final 0 in each is the flag
    // for Chinese.
    EXPECT_EQ(received(*part), (Texts{"getPayInfo([p, 6, 一百金币], 0)", "share([a, b, c, d], 0)"}));
}

TEST_F(PlatformBridgeJniTest, VideoReadinessAsksJavaOnlyWhileVideosAreLeftToday) {
    auto part = install("recording");
    ASSERT_TRUE(part);
    // Uses up the whole daily allowance, so the answer must be false although the recording class
    // would say true.
    for (int i = 0; i < game::kRewardedVideosPerDay; ++i)
        game::countRewardedVideoToday();
    EXPECT_FALSE(PlatformBridge::bRewordAdsReady());
    // The empty record shows that Java was not asked.
    EXPECT_TRUE(received(*part).empty());
}

}  // namespace
