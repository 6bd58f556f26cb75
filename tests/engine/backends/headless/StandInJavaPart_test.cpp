/*
 * Tests the object that answers the game's Java calls without a Java VM. Requests go in through
 * callStatic; results come back as its return value, as calls of registered natives, which the
 * fixture collects in natives, or as notices shown by a presenter. Without a presenter a purchase
 * is answered from the main task queue, so that test has to run the queue. With a
 * ScriptedPresenter the answer arrives before callStatic returns, and the tests compare natives at
 * once.
 */
#include "engine/backends/headless/StandInJavaPart.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/EngineState.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/JavaNatives.h"
#include "engine/platform/Language.h"
#include "tests/support/TempDir.h"

namespace {

using engine::JavaArg;
using engine::JavaNatives;
using engine::StandInJavaPart;
using Texts = std::vector<std::string>;

constexpr const char* kClass = "com/example/JniTestHelper";
// JNI notation for a method that takes a String array and an int and returns a String array.
constexpr const char* kArrayWithFlag = "([Ljava/lang/String;I)[Ljava/lang/String;";
// Takes one String and returns a boolean, which JNI writes as Z.
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// Answers every request with a fixed choice, and remembers the notices.
class ScriptedPresenter : public engine::StandInPresenter {
public:
    explicit ScriptedPresenter(bool yes) : yes_(yes) {}
    void confirmPurchase(const std::string& id, const std::string& price, const std::string& title,
                         std::function<void(bool)> done) override {
        purchase = {id, price, title};
        done(yes_);
    }
    void playRewardedVideo(std::function<void(bool)> done) override { done(yes_); }
    void showInterstitial() override { ++interstitials; }
    void showNotice(const std::string& title, const std::string& text) override {
        notices.push_back({title, text});
    }

    // Id, price and title of the latest purchase request; a further request overwrites them.
    Texts purchase;
    int interstitials = 0;
    std::vector<std::pair<std::string, std::string>> notices;

private:
    bool yes_;
};

class StandInJavaPartTest : public testing::Test {
protected:
    void SetUp() override {
        engine::resetEngineState();
        engine::setLanguageOverride(engine::Language::English);
        javaPart.setLeaderboardPath(dir.file("leaderboard.txt"));
        // Each native stores its own name followed by its arguments, so one comparison of natives
        // checks which natives were called, in what order and with what. The captured name points
        // to a string literal and stays valid after the loop.
        for (const char* native : {"SendInfo", "viewAdsInfo", "rewardAdsLoadedCallback"})
            JavaNatives::registerNative(kClass, native, [this, native](const Texts& args) {
                natives.push_back({native});
                natives.back().insert(natives.back().end(), args.begin(), args.end());
            });
    }
    void TearDown() override { engine::resetEngineState(); }

    // Declared before javaPart and so destroyed after it: the folder outlives the object that was
    // given a path inside it.
    testing_support::TempDir dir;
    StandInJavaPart javaPart{kClass};
    std::vector<Texts> natives;  // name, then arguments
    engine::LogCapture log;
};

TEST_F(StandInJavaPartTest, FindsExactlyTheBridgeMethodsWithTheirSignatures) {
    const std::pair<const char*, const char*> methods[] = {
        {"getPayInfo", kArrayWithFlag},
        {"rate", "()Ljava/lang/String;"},
        {"submitScores", kArrayWithFlag},
        {"showLeaderBoard", kStringToBoolean},
        {"share", kArrayWithFlag},
        {"showInterstitialAds", kStringToBoolean},
        {"bRewordAdsReady", kStringToBoolean},
        {"showReWardedVideo", kStringToBoolean},
    };
    for (const auto& [method, signature] : methods) {
        EXPECT_TRUE(javaPart.hasStaticMethod(kClass, method, signature)) << method;
        // The class and the signature have to match as well as the method name; the next line
        // keeps the class and changes the signature.
        EXPECT_FALSE(javaPart.hasStaticMethod("com/other/JniTestHelper", method, signature)) << method;
        EXPECT_FALSE(javaPart.hasStaticMethod(kClass, method, "()V")) << method;
    }
    // SendInfo goes the other way, from Java to the game, so it is not found among the methods the
    // game can call.
    EXPECT_FALSE(javaPart.hasStaticMethod(kClass, "SendInfo", "(Ljava/lang/String;)V"));

    // A method marked missing disappears both from the lookup and from the call, and passing false
    // brings it back.
    javaPart.setMissing("rate");
    EXPECT_FALSE(javaPart.hasStaticMethod(kClass, "rate", "()Ljava/lang/String;"));
    EXPECT_FALSE(javaPart.callStatic(kClass, "rate", "()Ljava/lang/String;", {}).found);
    javaPart.setMissing("rate", false);
    EXPECT_TRUE(javaPart.callStatic(kClass, "rate", "()Ljava/lang/String;", {}).found);
}

TEST_F(StandInJavaPartTest, RecordsEveryCallAndRefusesArgumentsThatDoNotFit) {
    // An int where the signature asks for a String: the call is reported as not found and logged.
    const auto answer = javaPart.callStatic(kClass, "showLeaderBoard", kStringToBoolean, {1});
    EXPECT_FALSE(answer.found);
    EXPECT_EQ(log.countPrefix("error! showLeaderBoard called with arguments"), 1u);
    javaPart.callStatic(kClass, "bRewordAdsReady", kStringToBoolean, {std::string("1")});
    // The refused call is recorded too, which is why the accepted one sits at index 1.
    ASSERT_EQ(javaPart.calls().size(), 2u);
    const StandInJavaPart::Call& call = javaPart.calls()[1];
    EXPECT_EQ(call.className, kClass);
    EXPECT_EQ(call.method, "bRewordAdsReady");
    EXPECT_EQ(call.signature, kStringToBoolean);
    EXPECT_EQ(call.args, std::vector<JavaArg>{std::string("1")});
}

TEST_F(StandInJavaPartTest, PurchaseCallsSendInfoOnTheNextMainLoopStep) {
    const auto answer =
        javaPart.callStatic(kClass, "getPayInfo", kArrayWithFlag, {Texts{"com.x.pack1", "6", "$0.99"}, 0});
    EXPECT_TRUE(answer.found);
    EXPECT_EQ(answer.type, engine::JavaType::StringArray);
    EXPECT_TRUE(natives.empty()) << "the Java part answers later, never inside the call";
    // The purchase is answered by a task on the main queue. Running it calls SendInfo with the
    // product id, the first of the three texts.
    engine::TaskQueue::main().runPending();
    EXPECT_EQ(natives, (std::vector<Texts>{{"SendInfo", "com.x.pack1"}}));
}

TEST_F(StandInJavaPartTest, PresenterDecidesPurchasesAndVideos) {
    ScriptedPresenter no(false);
    javaPart.setPresenter(&no);
    javaPart.callStatic(kClass, "getPayInfo", kArrayWithFlag, {Texts{"p", "6", "t"}, 1});
    EXPECT_EQ(no.purchase, (Texts{"p", "6", "t"}));
    javaPart.setRewardCoins(25);
    // The return value is true although this presenter says no. The outcome travels in the second
    // argument of viewAdsInfo: "0" here, "1" with the accepting presenter below. The first
    // argument is the reward set just above.
    EXPECT_TRUE(
        javaPart.callStatic(kClass, "showReWardedVideo", kStringToBoolean, {std::string("1")}).boolean);
    EXPECT_EQ(natives, (std::vector<Texts>{{"viewAdsInfo", "25", "0"}}))
        << "a cancelled purchase sends nothing";

    ScriptedPresenter yes(true);
    javaPart.setPresenter(&yes);
    natives.clear();
    javaPart.callStatic(kClass, "showReWardedVideo", kStringToBoolean, {std::string("1")});
    javaPart.callStatic(kClass, "showInterstitialAds", kStringToBoolean, {std::string("1")});
    javaPart.callStatic(kClass, "share", kArrayWithFlag, {Texts{"a", "b", "c", "d"}, 1});
    // One entry in all: the interstitial and the share call no native, they reach the presenter
    // instead.
    EXPECT_EQ(natives, (std::vector<Texts>{{"viewAdsInfo", "25", "1"}}));
    EXPECT_EQ(yes.interstitials, 1);
    ASSERT_EQ(yes.notices.size(), 1u);
    EXPECT_EQ(yes.notices[0].first, "Share");
    // The four shared texts become one notice text, joined by line breaks.
    EXPECT_EQ(yes.notices[0].second, "a\nb\nc\nd");
}

TEST_F(StandInJavaPartTest, ScoresGoToTheLocalLeaderboardFileBestFirst) {
    for (int score : {120, 450, 300})
        javaPart.callStatic(kClass, "submitScores", kArrayWithFlag, {Texts{"board.a"}, score});
    javaPart.callStatic(kClass, "submitScores", kArrayWithFlag, {Texts{"board.b"}, 999});
    {
        std::ofstream torn(dir.file("leaderboard.txt"), std::ios::app);
        torn << "board.a\t";  // a line cut short when the program died
    }
    // Submitted as 120, 450, 300 and read back highest first; the 999 belongs to board.b and stays
    // out.
    EXPECT_EQ(javaPart.leaderboard("board.a"), (std::vector<int>{450, 300, 120}));
    // Board names are compared whole: "board" is the beginning of both stored names and still
    // finds no score.
    EXPECT_EQ(javaPart.leaderboard("board"), std::vector<int>{});

    ScriptedPresenter shown(true);
    javaPart.setPresenter(&shown);
    EXPECT_TRUE(
        javaPart.callStatic(kClass, "showLeaderBoard", kStringToBoolean, {std::string("board.a")}).boolean);
    ASSERT_EQ(shown.notices.size(), 1u);
    EXPECT_EQ(shown.notices[0].first, "Leaderboard");
    EXPECT_EQ(shown.notices[0].second, "1. 450\n2. 300\n3. 120");
    // Without scores, with the host's texts (the player's are the game's string tables).
    javaPart.setTexts([](const std::string& key) { return "<" + key + ">"; });
    // The lookup set above wraps each key in angle brackets, so the brackets in the notice prove
    // that title and message both went through it.
    javaPart.callStatic(kClass, "showLeaderBoard", kStringToBoolean, {std::string("board.c")});
    ASSERT_EQ(shown.notices.size(), 2u);
    EXPECT_EQ(shown.notices[1], std::make_pair(std::string("<Leaderboard>"), std::string("<No scores yet>")));
}

TEST_F(StandInJavaPartTest, AnswersAdsReadyAndAnnouncesTheFirstVideoOnce) {
    // Ads count as ready until setAdsReady says otherwise.
    EXPECT_TRUE(javaPart.callStatic(kClass, "bRewordAdsReady", kStringToBoolean, {std::string("1")}).boolean);
    javaPart.setAdsReady(false);
    EXPECT_FALSE(
        javaPart.callStatic(kClass, "bRewordAdsReady", kStringToBoolean, {std::string("1")}).boolean);
    javaPart.start();
    javaPart.start();
    // Two starts give one call. It is there without running the task queue, so start calls the
    // native itself.
    EXPECT_EQ(natives, (std::vector<Texts>{{"rewardAdsLoadedCallback", "1"}}));
}

}  // namespace
