// The game screen's own buttons: the bottom bar (reset, sound, video), the coin button with the balance and
// the hint button, and what the reset, sound and hint buttons do.
#include <string>

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/actions/RotateActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/GameLayer.h"
#include "game/TopMenu.h"
#include "ui/MenuItemImageTitle.h"
#include "ui/ShowHudBgLayer.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/TextFormat.h"

namespace game {

namespace {

constexpr float kButtonGap = 20;
constexpr const char* kCoinFont = "Verdana-Thin";
constexpr float kCoinFontSize = 24;
constexpr engine::Color8 kCoinTextColour{74, 74, 74, 255};
constexpr engine::Color8 kCostHudColour{243, 99, 47, 255};
constexpr int kCostHudZOrder = 11;
constexpr float kCostHudDelay = 0.1f;
constexpr float kHintHoldSeconds = 1.0f;
constexpr float kResetSpinSeconds = 0.5f;

void detach(engine::Node* node) {
    if (node) node->removeFromParent();
}

}  // namespace

void GameLayer::updateBottomMenu() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();
    GameData* data = GameData::getInstance();

    detach(bottomMenu_);
    const char* soundPicture = data->bMusicOn() ? "play_sound_on@2x.png" : "play_sound_off@2x.png";
    if (data->bMusicOn())
        Audio::getInstance()->resumeBackgroundMusic();
    else
        Audio::getInstance()->pauseBackgroundMusic();
    auto* sound = engine::MenuItemImage::create(soundPicture, soundPicture, "",
                                                [this](engine::Ref*) { soundClicked(); });
    resetItem_ = engine::MenuItemImage::create("play_reset.png", "play_reset.png", "",
                                               [this](engine::Ref*) { resetClicked(); });
    if (PlatformBridge::bRewordAdsReady()) {
        auto* video = engine::MenuItemImage::create("play_ads.png", "play_ads.png", "",
                                                    [this](engine::Ref* item) { menuClicked(item); });
        video->setTag(kVideoTag);
        bottomMenu_ = engine::Menu::create(resetItem_, sound, video);
    } else {
        bottomMenu_ = engine::Menu::create(resetItem_, sound);
    }
    bottomMenu_->alignItemsHorizontallyWithPadding(kButtonGap);
    const float boardBottom = boardBottomOnScreen();
    const bool shortScreen = vs.height < director->getDesignResolutionSize().height;
    bottomMenu_->setPosition(vs.width * 0.5f - 100, boardBottom - (shortScreen ? 70 : 100));
    addChild(bottomMenu_, 1);

    detach(coinMenu_);
    detach(coinLabel_);
    auto* coin = engine::MenuItemImage::create("play_coins.png", "play_coins.png",
                                               [this](engine::Ref* item) { menuClicked(item); });
    coin->setTag(kCoinTag);
    coinMenu_ = engine::Menu::create(coin);
    coinMenu_->alignItemsVerticallyWithPadding(kButtonGap);
    coinMenu_->setPosition(vs.width - TopMenu::kCoinButtonInset, vo.y + vs.height - 60);
    addChild(coinMenu_, 1);
    coinLabel_ = engine::Label::createWithSystemFont(std::to_string(data->stars), kCoinFont, kCoinFontSize);
    coinLabel_->setPosition(coinMenu_->getPositionX() + 10, coinMenu_->getPositionY());
    coinLabel_->setTextColor(kCoinTextColour);
    addChild(coinLabel_, 2);

    detach(hintMenu_);
    auto* hint = MenuItemImageTitle::create("play_hint.png", "play_hint.png", localized("Hint"),
                                            engine::TextHAlignment::Left, MenuItemImageTitle::kUntinted,
                                            MenuItemImageTitle::kPressedGrey,
                                            [this](engine::Ref* item) { menuClicked(item); });
    hint->setTag(kHintTag);
    hintMenu_ = engine::Menu::create(hint);
    hintMenu_->alignItemsHorizontallyWithPadding(kButtonGap);
    hintMenu_->setPosition(vs.width - 100, bottomMenu_->getPositionY());
    addChild(hintMenu_, 1);
}

void GameLayer::refreshMenu() {
    updateBottomMenu();
}

void GameLayer::soundClicked() {
    Audio* audio = Audio::getInstance();
    audio->playBtnSelect();
    GameData* data = GameData::getInstance();
    if (data->bMusicOn()) {
        data->saveMusicOff(true);
        audio->pauseBackgroundMusic();
    } else {
        audio->resumeEffect();
        data->saveMusicOff(false);
        audio->resumeBackgroundMusic();
    }
    updateBottomMenu();
}

void GameLayer::resetClicked() {
    Audio::getInstance()->playBtnSelect();
    engine::log("resetClicked:");
    if (!starMatrix_) {
        engine::log("waring! matrix is nullptr!");
        return;
    }
    if (engine::Director::getInstance()->isPaused()) return;
    stopMenuAnimation();
    resetItem_->runAction(engine::RotateBy::create(kResetSpinSeconds, 360));
    starMatrix_->runResetMode(true);
}

void GameLayer::stopMenuAnimation() {
    if (!starMatrix_) {
        // The first new game of a screen has no board yet: information, whatever the line's first word says.
        engine::log(engine::LogLevel::Info, "warning! matrix is nullptr!");
        return;
    }
    if (!resetItem_) return;
    resetItem_->stopAllActions();
    resetItem_->setScale(1);
}

void GameLayer::hintClicked() {
    if (GameData::getInstance()->stars < kHintCost) {
        alertCoinsNeed(kHintCost, kCoinsNeededTag);
        return;
    }
    if (starMatrix_ && starMatrix_->hintBotomStars()) {
        stopTimer();
        costStars(kHintCost);
        showCostHudSoon(kHintCost);
        delayCallFunc(kHintHoldSeconds, this, [this] { startTimer(); });
    }
    refreshMenu();
}

void GameLayer::showCostHudSoon(int coins) {
    if (!starMatrix_) return;
    const float answerRowY = starMatrix_->convertToWorldSpace({0, starMatrix_->getBottomStarsPosY()}).y -
                             convertToWorldSpace({0, 0}).y;
    removeHud();
    delayCallFunc(kCostHudDelay, this, [this, answerRowY, coins] { showCostHud(answerRowY, coins); });
}

void GameLayer::showCostHud(float answerRowY, int coins) {
    // A toast that another hint showed within the last 0.1 s goes first, so one toast shows at a time.
    removeHud();
    ShowHudBgLayer* hud = ShowHudBgLayer::create(false);
    if (!hud) return;
    hud->setOutLayer(this);
    hud->setOpacity(0);
    hud->setBgSpriteVisible(false);
    hud->setTitleColor(kCostHudColour);
    hud->setTitlePos({engine::Director::getInstance()->getVisibleSize().width * 0.5f, answerRowY - 80});
    addChild(hud, kCostHudZOrder);
    hud->setTitle(formatText("-%d", {coins}) + localized("Coins"));
    hud->show(true);
    costHud_ = hud;
}

void GameLayer::costStars(int coins) {
    GameData* data = GameData::getInstance();
    if (data->stars >= coins)
        data->setStars(data->stars - coins);
    else
        alertCoinsNeed(coins, kCoinsNeededTag);
}

int GameLayer::removeHud() {
    if (costHud_ && costHud_->getParent()) {
        costHud_->stopAllActions();
        costHud_->getContent()->getPanelSprite()->stopAllActions();
        costHud_->getContent()->getTitleLabel()->stopAllActions();
        costHud_->setVisible(false);
    }
    costHud_ = nullptr;
    return 0;
}

}  // namespace game
