// Where the game screen earns and spends coins outside the bottom bar: the coins-needed alert, the shop
// opened from the game, the rewarded-video offer and its result, purchases arriving while the game runs, and
// the daily puzzle's prize.
#include <string>

#include "data/GameData.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/GameLayer.h"
#include "game/PauseBgLayer.h"
#include "store/BuybgLayer.h"
#include "ui/AlertBgLayer.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/TextFormat.h"

namespace game {

namespace {

constexpr int kAlertZOrder = 10;
constexpr int kPrizeZOrder = 2;
constexpr int kShopZOrder = 2;
constexpr int kVideoOfferZOrder = 3;
constexpr float kVideoResumeDelay = 1.0f;

// A type-4 alert over the visible area with a close button and white text buttons, answering to `onEnd`.
AlertBgLayer* textAlert(int tag, const std::string& title, const engine::VariantVector& texts,
                        DialogCallback onEnd) {
    AlertBgLayer* alert = AlertBgLayer::create();
    if (!alert) return nullptr;
    alert->setOpacity(100);
    alert->setTag(tag);
    alert->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    alert->setTitle(title);
    alert->setOnEnd(std::move(onEnd));
    alert->alertLayer->bShowClose = true;
    alert->alertLayer->textColor = engine::Color8::white();
    alert->setPauseBtnsVec(texts);
    alert->setAlertType(AlertLayer::AlertTypeTexts);
    return alert;
}

}  // namespace

void GameLayer::alertCoinsNeed(int coins) {
    alertCoinsNeedFor(formatText(localized("One Hint") + localized("cost coins"), {coins}));
}

void GameLayer::alertCoinsNeedFor(const std::string& cost) {
    stopTimer();
    const std::string title = cost + localized("Coins") + "\n" + localized("Account Left") +
                              localized("colon") + std::to_string(GameData::getInstance()->stars);
    if (AlertBgLayer* alert = textAlert(kCoinsNeededTag, title, {localized("Cancel"), localized("Buy")},
                                        [this](DialogResult result) { coinsNeededAnswered(result); }))
        addChild(alert, kAlertZOrder);
}

void GameLayer::gotoShop(int mode) {
    stopTimer();
    BuybgLayer* shop = BuybgLayer::create(BuyLayer::BuyCellModeCoins);
    if (!shop) return;
    shop->setAnchorPoint({0, 0});
    shop->setOpacity(100);
    shop->setPosition(0, 0);
    shop->setBuyMode(static_cast<BuyLayer::BuyMode>(mode));
    // Closed by its own button: "kBuyLayerClosedBackEvent" follows and restarts the clock.
    shop->setOnEnd([this](DialogResult) { shopOverlay_ = nullptr; });
    addChild(shop, kShopZOrder);
    shopOverlay_ = shop;
}

void GameLayer::buyLayerClosedCallBack(int data) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    startTimer();
}

// The clock restarts when the player closes the box that tells of the coins (kCoinsReceivedClosedEvent).
void GameLayer::buyLayerCallBack(int) {
    FAIL_COND_RETURN_VOID(!shopOverlay_, "error!buyBgLayer is not exist!");
    if (shopOverlay_->getParent() == this) {
        refreshMenu();
        shopOverlay_->removeFromParentAndCleanup(true);
    }
    shopOverlay_ = nullptr;
}

void GameLayer::showVideoOffer() {
    stopTimer();
    PauseBgLayer* offer = PauseBgLayer::create();
    if (!offer) return;
    offer->setAnchorPoint({0, 0});
    offer->setOpacity(140);
    offer->setPosition(0, 0);
    // The amount is only text here; neither this method nor lookAdsCallBack credits coins.
    offer->setTitle(localized("View Videos for Free Coins") + std::to_string(kVideoOfferCoins) +
                    localized("Coins"));
    addChild(offer, kVideoOfferZOrder);
    offer->setGameLayer(this);
    offer->setPauseType(PauseLayer::PauseTypeVideoOffer);
}

int GameLayer::lookAdsForReplay() {
    if (!PlatformBridge::bRewordAdsReady()) return 0;
    Audio* audio = Audio::getInstance();
    // Remembered for lookAdsCallBack, whose own resume call is made only when the music was
    // playing before the video.
    bMusicWasPlaying_ = audio->isBackgroundMusicPlaying();
    if (bMusicWasPlaying_) audio->pauseBackgroundMusic();
    PlatformBridge::showReWardedVideo();
    return 1;
}

void GameLayer::lookAdsCallBack(int data) {
    // A watched video is followed by the box that tells of its coins, whose closing restarts the clock.
    if (data <= 0) delayCallFunc(kVideoResumeDelay, this, [this] { resumeUnlessShopOpen(); });
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    if (bMusicWasPlaying_) Audio::getInstance()->resumeBackgroundMusic();
    if (data > 0) updateBottomMenu();
}

void GameLayer::resumeUnlessShopOpen() {
    if (!getShopOverlay()) startTimer();
}

void GameLayer::rewardAdsLoadedCallBack(int data) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    updateBottomMenu();
}

void GameLayer::gotEveryDayPrize() {
    clock_.finish();
    GameData* data = GameData::getInstance();
    data->takeDailyPrize(kDailyPrizeCoins);
    refreshMenu();
    const std::string title =
        formatText(localized("Got Lots of Coins"), {kDailyPrizeCoins}) + localized("Coins");
    if (AlertBgLayer* alert = textAlert(kPrizeTag, title, {localized("ok")},
                                        [this](DialogResult result) { prizeAnswered(result); }))
        addChild(alert, kPrizeZOrder);
}

}  // namespace game
