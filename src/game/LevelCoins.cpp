/*
 * Moves coins in and out during a level and holds the clock around the coin alert, the shop and
 * the video offer. A short balance leads from buyHint or spend to the alert, and from there to the
 * shop; a video runs from startVideo to videoEnded. The method that opens a dialog stops the
 * clock, and a later callback restarts it, so the two halves must be changed together. shop_ tells
 * those callbacks whether the shop is still open.
 */
#include "game/LevelCoins.h"

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameLayer.h"
#include "game/PauseBgLayer.h"
#include "game/ToastSlot.h"
#include "ui/AlertBgLayer.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/SceneRoutes.h"
#include "util/TextFormat.h"

namespace game {

namespace {

constexpr int kAlertZOrder = 10;
constexpr int kPrizeZOrder = 2;
constexpr int kShopZOrder = 2;
constexpr int kVideoOfferZOrder = 3;
constexpr float kHintHoldSeconds = 1.0f;
constexpr float kCostToastDelay = 0.1f;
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

void LevelCoins::buyHint() {
    // The balance is checked before the board is asked, because hintBotomStars gives the hint as
    // it answers. Exactly 60 coins is enough; 59 opens the alert.
    if (GameData::getInstance()->stars < kHintCost) {
        alertCoinsNeeded(kHintCost);
        return;
    }
    StarMatrix* board = screen_.getStarMatrix();
    if (board && board->hintBotomStars()) {
        screen_.stopTimer();
        spend(kHintCost);
        showCostSoon(kHintCost);
        screen_.delayCallFunc(kHintHoldSeconds, &screen_, [this] { screen_.startTimer(); });
    }
    screen_.refreshMenu();
}

void LevelCoins::spend(int coins) {
    GameData* data = GameData::getInstance();
    // A balance of 100 charged 60 becomes 40; a balance of 50 stays 50 and the alert opens
    // instead.
    if (data->stars >= coins)
        data->setStars(data->stars - coins);
    else
        alertCoinsNeeded(coins);
}

void LevelCoins::showCostSoon(int coins) {
    StarMatrix* board = screen_.getStarMatrix();
    if (!board) return;
    // The row's height is taken relative to the screen's own origin: a row at world height 300 on
    // a screen whose origin is at 20 gives 280. It is measured now, so the delayed toast uses the
    // position at the time of spending.
    const float answerRowY = board->convertToWorldSpace({0, board->getBottomStarsPosY()}).y -
                             screen_.convertToWorldSpace({0, 0}).y;
    toasts_.remove();
    screen_.delayCallFunc(kCostToastDelay, &screen_,
                          [this, answerRowY, coins] { toasts_.showCost(answerRowY, coins); });
}

void LevelCoins::alertCoinsNeeded(int coins) {
    alertCoinsNeeded(formatText(localized("One Hint") + localized("cost coins"), {coins}));
}

void LevelCoins::alertCoinsNeeded(const std::string& cost) {
    screen_.stopTimer();
    const std::string title = cost + localized("Coins") + "\n" + localized("Account Left") +
                              localized("colon") + std::to_string(GameData::getInstance()->stars);
    if (AlertBgLayer* alert = textAlert(kCoinsNeededTag, title, {localized("Cancel"), localized("Buy")},
                                        [this](DialogResult result) { coinsNeededAnswered(result); }))
        screen_.addChild(alert, kAlertZOrder);
}

void LevelCoins::coinsNeededAnswered(DialogResult result) {
    switch (result) {
        // The clock is already stopped by the alert and stays so while the shop is open.
        case DialogResult::Ok:
            openShop(0);
            break;
        case DialogResult::Cancel:
            screen_.startTimer();
            break;
        case DialogResult::Close:
            break;
    }
}

void LevelCoins::openShop(int mode) {
    screen_.stopTimer();
    BuybgLayer* shop = BuybgLayer::create(BuyLayer::BuyCellModeCoins);
    if (!shop) return;
    shop->setAnchorPoint({0, 0});
    shop->setOpacity(100);
    shop->setPosition(0, 0);
    shop->setBuyMode(static_cast<BuyLayer::BuyMode>(mode));
    // Closed by its own button: "kBuyLayerClosedBackEvent" follows and restarts the clock.
    shop->setOnEnd([this](DialogResult) { shop_ = nullptr; });
    screen_.addChild(shop, kShopZOrder);
    // The reference is held beyond the screen's child list, so coinsBought can still query the
    // shop's parent even if it has been detached.
    shop_ = shop;
}

void LevelCoins::shopClosed(int data) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    screen_.startTimer();
}

void LevelCoins::coinsBought() {
    FAIL_COND_RETURN_VOID(!shop_, "error!buyBgLayer is not exist!");
    // A shop that has already left the screen is only forgotten, not removed a second time.
    if (shop_->getParent() == &screen_) {
        screen_.refreshMenu();
        shop_->removeFromParentAndCleanup(true);
    }
    // Must be cleared here, or coinsReceivedClosed would take the shop as still open and leave the
    // clock stopped.
    shop_ = nullptr;
}

void LevelCoins::offerVideo() {
    screen_.stopTimer();
    PauseBgLayer* offer = PauseBgLayer::create();
    if (!offer) return;
    offer->setAnchorPoint({0, 0});
    offer->setOpacity(140);
    offer->setPosition(0, 0);
    offer->setTitle(localized("View Videos for Free Coins") + std::to_string(kVideoOfferCoins) +
                    localized("Coins"));
    screen_.addChild(offer, kVideoOfferZOrder);
    // The screen and the title are handed over before setPauseType, which builds the panel's
    // content and slides it in.
    offer->setGameLayer(&screen_);
    offer->setPauseType(PauseLayer::PauseTypeVideoOffer);
}

int LevelCoins::startVideo() {
    if (!PlatformBridge::bRewordAdsReady()) return 0;
    Audio* audio = Audio::getInstance();
    // Remembered before pausing, so videoEnded resumes only music that was playing and does not
    // start it for a player who had it off.
    bMusicWasPlaying_ = audio->isBackgroundMusicPlaying();
    if (bMusicWasPlaying_) audio->pauseBackgroundMusic();
    PlatformBridge::showReWardedVideo();
    return 1;
}

// A result of 0 or less restarts the clock after one second, by way of coinsReceivedClosed. The
// shop is therefore checked when the delay ends, and one open at that moment keeps the clock
// stopped.
void LevelCoins::videoEnded(int data) {
    // A watched video is followed by the box that tells of its coins, whose closing restarts the clock.
    if (data <= 0) screen_.delayCallFunc(kVideoResumeDelay, &screen_, [this] { coinsReceivedClosed(); });
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    if (bMusicWasPlaying_) Audio::getInstance()->resumeBackgroundMusic();
    if (data > 0) screen_.updateBottomMenu();
}

void LevelCoins::videoReady(int data) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
    screen_.updateBottomMenu();
}

void LevelCoins::coinsReceivedClosed() {
    if (!shop_) screen_.startTimer();
}

void LevelCoins::takeDailyPrize() {
    // The prize is booked before the alert is created, so it does not depend on how, or whether,
    // the player answers.
    GameData::getInstance()->takeDailyPrize(kDailyPrizeCoins);
    screen_.refreshMenu();
    const std::string title =
        formatText(localized("Got Lots of Coins"), {kDailyPrizeCoins}) + localized("Coins");
    if (AlertBgLayer* alert = textAlert(kPrizeTag, title, {localized("ok")},
                                        [this](DialogResult result) { prizeAnswered(result); }))
        screen_.addChild(alert, kPrizeZOrder);
}

void LevelCoins::prizeAnswered(DialogResult result) {
    if (result == DialogResult::Close) return;
    if (result == DialogResult::Cancel) screen_.startTimer();
    // Ok and Cancel both arrive here; when no menu scene is available the player stays on the
    // current one.
    if (engine::Scene* menu = SceneRoutes::menuScene()) engine::Director::getInstance()->replaceScene(menu);
}

}  // namespace game
