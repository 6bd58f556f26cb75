/*
 * Runs the native callbacks through a real JVM, from Java code down to the stars, boxes and events
 * of the game. Two Java parts are loaded: the desktop one serves as the application's bridge, and
 * the recording one is told by fromJava() to call the natives in a given way. Calls made on the
 * test's own thread take effect at once, while those from another Java thread wait for the main
 * loop, which is why only some tests run a frame.
 */
#include <gtest/gtest.h>

#include "app/NativeCallbacks.h"
#include "engine/backends/jni/JniNativeMethods.h"
#include "tests/src/app/AppFixture.h"
#include "tests/support/jvm/TestJvm.h"
#include "util/CustomEvents.h"
#include "util/PlatformBridge.h"

namespace game {
namespace {

using engine::ShownMessageBox;
using Boxes = std::vector<ShownMessageBox>;

// JNI signature of a method that takes one String and returns a boolean.
constexpr const char* kStringToBoolean = "(Ljava/lang/String;)Z";

// The application object with a Java part in the JVM: the desktop one (java/) as the bridge, and the
// recording bridge class of the tests to call the native callbacks from Java as it is told.
class NativeCallbacksJniTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // Java parts without checking them.
        ASSERT_TRUE(testing_support::startTestJvm());
        desktop_ = testing_support::loadJavaPart(testing_support::javaPartJar());
        recording_ = testing_support::loadJavaPart(testing_support::testJar("recording"));
        ASSERT_TRUE(desktop_ && recording_);
        // The number is how many strings the method takes: viewAdsInfo has coins and watched, the
        // others one each.
        const std::vector<engine::JniNativeMethods::Method> natives{
            {kNativeSendInfo, 1}, {kNativeViewAdsInfo, 2}, {kNativeRewardAdsLoaded, 1}};
        ASSERT_TRUE(engine::JniNativeMethods::bind(*desktop_, kJavaBridgeClass, natives));
        // Both parts have a class of this name, and each needs its own binding before its Java
        // code can call the natives.
        ASSERT_TRUE(engine::JniNativeMethods::bind(*recording_, kJavaBridgeClass, natives));
        // The bridge gets a plain pointer; desktop_ keeps the ownership.
        engine::JavaBridge::setCurrent(desktop_.get());
        launch();
        GameData::getInstance()->setStars(50);
        engine::MessageBox::recorder().clear();
        bought_ = listen(kBuyLayerCallBackEvent);
        adsLooked_ = listen(kLookAdsCallBackEvent);
        adsLoaded_ = listen(kRewardedVideAdsEvent);
    }

    // Tells the recording class to do something that calls the native callbacks.
    void fromJava(const char* method, const std::string& arg) {
        ASSERT_TRUE(recording_->callStatic(kJavaBridgeClass, method, kStringToBoolean, {arg}).boolean);
    }
    static int stars() { return GameData::getInstance()->stars; }

    std::unique_ptr<engine::JniJavaPart> desktop_, recording_;
    std::shared_ptr<std::vector<int>> bought_, adsLooked_, adsLoaded_;
};

TEST_F(NativeCallbacksJniTest, JavaAnswersAPurchaseWithSendInfoWhichTheNextFrameCredits) {
    app().payForProductId("com.tanglefox.words.pack1", "6", "100 Coins");
    EXPECT_EQ(stars(), 50) << "the answer comes from the Java part's thread, queued to the main loop";
    EXPECT_TRUE(bought_->empty());
    runFrames(1);
    EXPECT_EQ(stars(), 150);
    EXPECT_EQ(messageBoxes(), (Boxes{{" ", "Thank you! You received 100 Coins"}}));
    EXPECT_EQ(*bought_, std::vector<int>{100});
}

TEST_F(NativeCallbacksJniTest, AWatchedVideoCreditsItsCoinsThroughViewAdsInfo) {
    desktop_->callStatic(kJavaBridgeClass, "start", "()V", {});
    runFrames(1);
    EXPECT_EQ(*adsLoaded_, std::vector<int>{1});
    EXPECT_TRUE(app().bRewordAdsReady());
    EXPECT_TRUE(app().showReWardedVideo());
    runFrames(1);
    EXPECT_EQ(stars(), 110) << "the 60 coins the game's offer names";
    EXPECT_EQ(*adsLooked_, std::vector<int>{1});
    EXPECT_EQ(messageBoxes(), (Boxes{{"", "60 Coins received"}}));
}

TEST_F(NativeCallbacksJniTest, AnIdentifierOutsideTheShopListPaysNothingButStillAnswers) {
    // Calls back on this same thread, so the results are there without running a frame.
    fromJava("sendInfoHere", "com.example.other");
    EXPECT_EQ(stars(), 50);
    EXPECT_EQ(messageBoxes(), (Boxes{{" ", "Thank you! You received 0 Coins"}}));
    EXPECT_EQ(*bought_, std::vector<int>{0});
}

TEST_F(NativeCallbacksJniTest, NullStringsFromJavaShowTheEmptyMessageBoxAndChangeNothing) {
    fromJava("callbacksWithNulls", "");
    // One empty box for each of the three callbacks: a null string is handled like an empty one.
    EXPECT_EQ(messageBoxes(), (Boxes{{"", ""}, {"", ""}, {"", ""}}));
    EXPECT_EQ(stars(), 50);
    EXPECT_TRUE(bought_->empty());
    EXPECT_TRUE(adsLooked_->empty());
    EXPECT_TRUE(adsLoaded_->empty());
}

TEST_F(NativeCallbacksJniTest, CallbacksFromASecondJavaThreadWaitForTheMainLoop) {
    fromJava("callbacksFromThread", ".pack1");
    // Nothing may have changed yet, whether or not the Java thread has finished; a single frame
    // then handles the three calls together.
    EXPECT_EQ(stars(), 50);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_TRUE(bought_->empty());
    runFrames(1);
    // SendInfo(".pack1"), viewAdsInfo(".pack1", "1") (no number: 0 coins), rewardAdsLoadedCallback(".pack1").
    EXPECT_EQ(stars(), 150);
    EXPECT_EQ(*bought_, std::vector<int>{100});
    // Text that is no number counts as 0 coins, which is within the accepted range, so the event
    // carries 1 for watched and the balance stays at 50 + 100.
    EXPECT_EQ(*adsLooked_, std::vector<int>{1});
    EXPECT_EQ(*adsLoaded_, std::vector<int>{1});
}

}  // namespace
}  // namespace game
