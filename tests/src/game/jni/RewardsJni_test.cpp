// The game screen's rewarded video with the desktop Java part in a real JVM: the video loads, is offered from
// the bottom bar, is played by Java's showReWardedVideo and pays through viewAdsInfo, from Java's own thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "data/SettingsKeys.h"
#include "engine/backends/jni/JniJavaPart.h"
#include "engine/backends/jni/JniNativeMethods.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/storage/UserDefault.h"
#include "game/PauseBgLayer.h"
#include "game/PauseLayer.h"
#include "tests/src/game/LevelFixture.h"
#include "tests/support/jvm/TestJvm.h"
#include "util/Audio.h"
#include "util/PlatformBridge.h"

namespace game {
namespace {

class RewardsJniTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ASSERT_TRUE(testing_support::startTestJvm());
        java_ = testing_support::loadJavaPart(testing_support::javaPartJar());
        ASSERT_TRUE(java_);
        ASSERT_TRUE(engine::JniNativeMethods::bind(
            *java_, kJavaBridgeClass,
            {{kNativeSendInfo, 1}, {kNativeViewAdsInfo, 2}, {kNativeRewardAdsLoaded, 1}}));
        engine::JavaBridge::setCurrent(java_.get());
        app_ = std::make_unique<AppDelegate>();
        Audio::getInstance()->playBGM(Audio::kBackgroundMusic, true);
    }

    void TearDown() override {
        LevelFixture::TearDown();
        app_.reset();
        engine::JavaBridge::setCurrent(nullptr);
    }

    // The desktop Java part's own controls (JniTestHelper.start, setRewardCoins).
    void javaControl(const char* method, const char* signature, const std::vector<engine::JavaArg>& args) {
        ASSERT_TRUE(java_->callStatic(kJavaBridgeClass, method, signature, args).found) << method;
    }

    // The background music's calls in the audio log, in order.
    std::vector<std::string> musicCalls() const {
        std::vector<std::string> operations;
        for (const engine::AudioCall& call : audio_->calls())
            if (call.operation.find("BackgroundMusic") != std::string::npos)
                operations.push_back(call.operation);
        return operations;
    }

    static const std::vector<engine::ShownMessageBox>& messageBoxes() {
        return engine::MessageBox::recorder().shown();
    }

    std::unique_ptr<engine::JniJavaPart> java_;
    std::unique_ptr<AppDelegate> app_;
};

TEST_F(RewardsJniTest, VideoOfferedInTheGameIsPlayedByJavaAndPaysThroughViewAdsInfo) {
    GameData::getInstance()->setStars(25);
    javaControl("setRewardCoins", "(I)V", {60});
    GameLayer* layer = openLevel("100");
    EXPECT_EQ(layer->getBottomMenu()->getChildByTag(GameLayer::kVideoTag), nullptr) << "no video loaded yet";

    // The Java part loads its first video and says so through rewardAdsLoadedCallback, from its own thread:
    // the next frame's readiness event adds the video button.
    javaControl("start", "()V", {});
    EXPECT_EQ(layer->getBottomMenu()->getChildByTag(GameLayer::kVideoTag), nullptr);
    stepFrames(1);
    engine::Node* video = layer->getBottomMenu()->getChildByTag(GameLayer::kVideoTag);
    ASSERT_NE(video, nullptr);

    tapNode(video);
    step(0.6);
    engine::RefPtr<PauseBgLayer> offer = childOf<PauseBgLayer>(layer);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->getPauseLayer()->getTitleLabel()->getString(), "Watch a video and get 60 Coins");

    // "Watch": Java's showReWardedVideo is asked while the finger lifts; its answer, viewAdsInfo("60", "1")
    // from the Java part's thread, waits for the next frame.
    engine::Node* watch = offer->getPauseLayer()->getButtonMenu()->getChildByTag(1);
    audio_->clearCalls();
    engine::MessageBox::recorder().clear();
    touchDown(worldPosition(watch));
    stepFrames(1);
    touchUp(worldPosition(watch));
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << "paused while the video plays";
    EXPECT_EQ(GameData::getInstance()->stars, 25);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "25");
    EXPECT_TRUE(messageBoxes().empty());

    stepFrames(1);
    EXPECT_EQ(GameData::getInstance()->stars, 85);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "85");
    EXPECT_EQ(messageBoxes(), (std::vector<engine::ShownMessageBox>{{"", "60 Coins received"}}));
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Paused at the start and resumed by the video's result; the rebuilt bar leaves the music alone.
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"pauseBackgroundMusic", "resumeBackgroundMusic"}));

    EXPECT_EQ(offer->getParent(), nullptr) << "the offer closed when the video started";

    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(kStarsKey), 85) << "stored at once";
}

}  // namespace
}  // namespace game
