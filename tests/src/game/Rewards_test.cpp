// Coins coming in while a level runs: the shop opened from the game, purchases, the rewarded-video offer and
// its result, the daily puzzle's prize, and a finished level's clock, which no late answer restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuScene.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/JavaNatives.h"
#include "game/GameFinishedLayer.h"
#include "game/GameOverWordsLayer.h"
#include "game/PauseBgLayer.h"
#include "store/BuyLayer.h"
#include "tests/src/game/CoinsFixture.h"
#include "util/CustomEvents.h"
#include "util/DailyVideos.h"

namespace game {
namespace {

// The tests send this id through kNativeSendInfo as a purchase and look up its coins under the
// same id, so the amount they expect follows the game's own data.
constexpr const char* kPack = "com.tanglefox.words.pack1";

// Drives a real game layer by taps, by calls through the Java bridge's natives and by posted
// events, then reads the balance, the bar and the clock. Tests keep overlays in a RefPtr because
// an overlay that closes leaves its parent, and getParent() is still asked of it afterwards.
class RewardsTest : public CoinsFixture {
protected:
    // Sends an answer straight to its listeners with the number packed into the event's user data.
    // No overlay has to be open, so an answer can be delivered after the level has ended.
    void post(const char* event, int data) {
        director().getEventDispatcher()->dispatchCustomEvent(event, engine::userDataFromInt(data));
    }

    // The open video offer, after tapping the bar's video button and letting the panel slide in.
    PauseBgLayer* openVideoOffer(GameLayer* layer) {
        // The video button is in the bar only once a video has loaded, so callers run
        // videoLoaded() before they open the level.
        tapNode(itemWithTag(layer->getBottomMenu(), GameLayer::kVideoTag));
        step(0.6);
        // Null when no offer opened; callers assert on it before they use it.
        return dynamic_cast<PauseBgLayer*>(childOf<PauseBgLayer>(layer));
    }

    // Index in the audio log of the last call of this operation, -1 when none.
    long lastAudioCall(const std::string& operation) const {
        long at = -1;
        const std::vector<engine::AudioCall> calls = audio_->calls();
        // Runs through the whole log without stopping at a match, so the last one wins: for pause,
        // resume, pause the index of the pause is 2, not 0.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].operation == operation) at = static_cast<long>(i);
        return at;
    }

    int coinsOfPack() {
        std::string id = kPack;
        return GameData::getInstance()->coinsByIdentifier(id);
    }
};

TEST_F(RewardsTest, CoinsBoughtInTheGamesShopRefreshTheBarAndCloseTheShop) {
    GameLayer* layer = openLevel("100");
    tapNode(itemWithTag(layer->getCoinMenu(), GameLayer::kCoinTag));
    // Keeps the shop alive after the layer has let go of it, for the getParent() check below.
    engine::RefPtr<BuybgLayer> shop = layer->getShopOverlay();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getOpacity(), 100);
    EXPECT_EQ(shop->getBuyLayer()->getBuyMode(), BuyLayer::BuyModeDefault);
    EXPECT_FALSE(clockRunning(layer)) << "held while the shop is open";

    // With a pack of 0 coins the balance checks below would hold even if nothing had been paid.
    ASSERT_GT(coinsOfPack(), 0);
    // No frame runs between this call and the checks, so the payment, the label, the closing of
    // the shop and the clock's restart must all be done by the time it returns.
    engine::JavaNatives::call(kJavaBridgeClass, kNativeSendInfo, {kPack});
    EXPECT_EQ(stars(), coinsOfPack());
    EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(coinsOfPack()));
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(layer->getShopOverlay(), nullptr);
    EXPECT_TRUE(clockRunning(layer));
}

TEST_F(RewardsTest, ShopClosedByItsButtonRestartsTheClock) {
    GameLayer* layer = openLevel("100");
    tapNode(itemWithTag(layer->getCoinMenu(), GameLayer::kCoinTag));
    engine::RefPtr<BuybgLayer> shop = layer->getShopOverlay();
    ASSERT_NE(shop, nullptr);
    step(0.6);
    shop->getBuyLayer()->closeClicked();
    stepFrames(1);
    EXPECT_EQ(layer->getShopOverlay(), nullptr);
    EXPECT_TRUE(clockRunning(layer));

    // A purchase that arrives after the shop has closed finds no shop to close.
    engine::LogCapture log;
    // The capture begins only after the shop has closed, so the logged line can come from nothing
    // but this purchase.
    engine::JavaNatives::call(kJavaBridgeClass, kNativeSendInfo, {kPack});
    EXPECT_TRUE(log.contains("error!buyBgLayer is not exist!"));
}

TEST_F(RewardsTest, PurchaseWithoutAnOpenShopLogsAndRestartsTheClock) {
    setStars(10);
    GameLayer* layer = openLevel("100");
    // 10 coins do not cover a hint, so the tap brings up the alert instead of giving one.
    tapNode(itemWithTag(layer->getHintMenu(), GameLayer::kHintTag));  // the coins-needed alert stops it
    ASSERT_FALSE(clockRunning(layer));
    engine::LogCapture log;
    engine::JavaNatives::call(kJavaBridgeClass, kNativeSendInfo, {kPack});
    EXPECT_TRUE(log.contains("error!buyBgLayer is not exist!"));
    EXPECT_TRUE(clockRunning(layer));
    // The missing shop is only logged: the pack is still added to the 10 coins already there.
    EXPECT_EQ(stars(), 10 + coinsOfPack());
}

TEST_F(RewardsTest, WatchedVideoPaysPausesTheMusicAndRestartsTheClockWhenItsBoxIsClosed) {
    // Set before the offer opens, since the panel's title names the amount.
    javaPart_.setRewardCoins(60);
    videoLoaded();
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> offer = openVideoOffer(layer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getOpacity(), 140);
    EXPECT_EQ(offer->getLocalZOrder(), 3);
    EXPECT_EQ(offer->getPauseLayer()->getTitleLabel()->getString(), "Watch a video and get 60 Coins");
    EXPECT_FALSE(clockRunning(layer));

    // The stand-in starts the video at the tap and ends it, watched, on the next frame.
    engine::Node* watch = offer->getPauseLayer()->getButtonMenu()->getChildByTag(1);
    // The tap is made by hand so that no frame follows the lift. The video's result arrives with
    // the next frame, and the checks up to the count of videos need the state before it.
    touchDown(worldPosition(watch));
    stepFrames(1);
    touchUp(worldPosition(watch));
    const long paused = lastAudioCall("pauseBackgroundMusic");
    EXPECT_GE(paused, 0);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << "paused while the video plays";
    EXPECT_EQ(offer->getParent(), nullptr) << "the offer closes once the video started";
    EXPECT_EQ(rewardedVideosToday(), 1);
    stepFrames(2);
    // Comparing positions proves the order: if the pause is call 4, the resume must be call 5 or
    // later. A missing resume gives -1 and fails too.
    EXPECT_GT(lastAudioCall("resumeBackgroundMusic"), paused);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(stars(), 60);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "60");

    // The recorded "received" box counts as closed at once; the clock restarts with it.
    const int seconds = leftSeconds();
    EXPECT_TRUE(clockRunning(layer));
    // Just over a second, so that exactly one tick falls inside it.
    step(1.05);
    EXPECT_EQ(leftSeconds(), seconds - 1);
}

TEST_F(RewardsTest, VideoOfferCloseButtonLiesInsideThePanelAndLeavesTheClockStopped) {
    videoLoaded();
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> offer = openVideoOffer(layer);
    ASSERT_NE(offer, nullptr);
    PauseLayer* panel = offer->getPauseLayer();
    engine::Node* close = panel->getCloseMenu()->getChildren().at(0);
    const engine::Rect panelBox = panel->getPanelSprite()->getBoundingBox();
    const engine::Point at = worldPosition(close);
    const engine::Size size = close->getContentSize();
    // The position is taken as the button's centre, so half its size on either side gives the
    // edges that must stay within the panel.
    EXPECT_GE(at.x - size.width / 2, panelBox.minX());
    EXPECT_LE(at.x + size.width / 2, panelBox.maxX());
    EXPECT_LE(at.y + size.height / 2, panelBox.maxY());
    EXPECT_GT(at.x, panelBox.midX()) << "the upper right corner";
    EXPECT_GT(at.y, panelBox.midY());

    tapNode(close);
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_FALSE(clockRunning(layer));
    EXPECT_EQ(rewardedVideosToday(), 0);

    // Cancel restarts it.
    offer = openVideoOffer(layer);
    ASSERT_NE(offer, nullptr);
    // Tag 0 is Cancel and tag 1 is the watch button. Unlike the close button, Cancel sets the
    // clock going again.
    tapNode(offer->getPauseLayer()->getButtonMenu()->getChildByTag(0));
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_TRUE(clockRunning(layer));
}

TEST_F(RewardsTest, VideoNotReadyLeavesTheOfferOpen) {
    videoLoaded();
    GameLayer* layer = openLevel("100");
    engine::RefPtr<PauseBgLayer> offer = openVideoOffer(layer);
    ASSERT_NE(offer, nullptr);
    // Readiness is withdrawn only now, because the offer could not have been opened without a
    // loaded video.
    javaPart_.setAdsReady(false);
    tapNode(offer->getPauseLayer()->getButtonMenu()->getChildByTag(1));
    EXPECT_EQ(offer->getParent(), layer);
    EXPECT_EQ(rewardedVideosToday(), 0);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(RewardsTest, DailyPuzzleSolvedPaysThePrizeAndOkLeadsHome) {
    setStars(7);
    engine::VariantMap none;
    GameLayer* layer = openLevel(GameModeUltimatePK, none, false);
    solveBoard(layer);
    // The 7 coins held before plus the prize of 60.
    EXPECT_EQ(stars(), 67);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "67");
    EXPECT_TRUE(GameData::getInstance()->bPlayForEveryDay());
    engine::RefPtr<AlertBgLayer> alert = childWithTag<AlertBgLayer>(layer, GameLayer::kPrizeTag);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getLocalZOrder(), 2);
    EXPECT_EQ(alert->alertLayer->getTitleLabel()->getString(), "Well done! You won 60 Coins");
    step(0.3);
    tapNode(alertButton(alert, 0));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
}

TEST_F(RewardsTest, DailyPrizeClosedLeavesTheFinishedBoardWithAWorkingBackButton) {
    engine::VariantMap none;
    GameLayer* layer = openLevel(GameModeUltimatePK, none, false);
    solveBoard(layer);
    engine::RefPtr<AlertBgLayer> alert = childWithTag<AlertBgLayer>(layer, GameLayer::kPrizeTag);
    ASSERT_NE(alert, nullptr);
    step(0.3);
    tapNode(alertClose(alert));
    EXPECT_EQ(runningLayer(), layer);
    EXPECT_FALSE(clockRunning(layer));
    // Long enough for a clock that was still running to show itself through a time-out screen.
    step(60);
    EXPECT_EQ(childOf<GameOverWordsLayer>(layer), nullptr) << "a finished puzzle does not time out";
    tapNode(itemWithTag(layer->getBackMenu(), GameLayer::kBackTag));
    stepFrames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(director().getRunningScene()), nullptr);
}

// Answers of the shop, the video offer and the alerts can arrive after the level has ended; none of them may
// start the clock again.
TEST_F(RewardsTest, LateAnswersLeaveAPassedLevelsClockStopped) {
    // Enough for the hint, so that its delayed clock restart is pending when the board is solved.
    setStars(60);
    videoLoaded();
    GameLayer* layer = openLevel("100");
    tapNode(itemWithTag(layer->getHintMenu(), GameLayer::kHintTag));  // its clock restart falls after the end
    solveBoard(layer);
    // Read after the pass has been scored; a time-out later on would take points off and show up
    // as a difference.
    const int scoreAfterPass = score();
    step(1.5);
    // The finished screen must be up first, or the answers below would not be late.
    ASSERT_NE(childOf<GameFinishedLayer>(layer), nullptr);

    post(kBuyLayerClosedBackEvent, 0);
    post(kLookAdsCallBackEvent, 1);
    engine::JavaNatives::call(kJavaBridgeClass, kNativeSendInfo, {kPack});
    step(30);
    EXPECT_FALSE(clockRunning(layer));
    EXPECT_FALSE(layer->isTimeOut());
    EXPECT_EQ(childOf<GameOverWordsLayer>(layer), nullptr);
    EXPECT_EQ(score(), scoreAfterPass);
}

TEST_F(RewardsTest, LateAnswersLeaveATimedOutLevelsClockStopped) {
    // A start of 100 tells one time-out from two: 95 after the first, 90 after a second.
    GameData::getInstance()->setCurScore(100);
    GameLayer* layer = openLevel("100");
    // The extra 0.05 s carries the clock past its last tick.
    step(leftSeconds() + 0.05);
    ASSERT_TRUE(layer->isTimeOut());
    // Read after the time-out, so the try it cost is already included and any rise from here is a
    // second count.
    const int tries = layer->getLevelMap().get("try_times").asInt();

    post(kBuyLayerClosedBackEvent, 0);
    post(kLookAdsCallBackEvent, 1);
    layer->cancelCallBack(layer);
    step(20);
    EXPECT_FALSE(clockRunning(layer));
    // A restarted clock would tick on below zero.
    EXPECT_EQ(leftSeconds(), 0) << "no \"-1s\"";
    EXPECT_EQ(layer->getLevelMap().get("try_times").asInt(), tries) << "one try counted";
    EXPECT_EQ(score(), 95) << "5 points lost once";
    int screens = 0;
    // Counts every such screen, as childOf returns a single one and would not reveal a second.
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<GameOverWordsLayer*>(child)) ++screens;
    EXPECT_EQ(screens, 1);
}

}  // namespace
}  // namespace game
