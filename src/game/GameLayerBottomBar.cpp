// What the buttons of the game screen's bottom bar (BottomBar) do: reset, sound and hint, and the hint's cost
// toast.
#include <string>

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/actions/RotateActions.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItem.h"
#include "game/GameLayer.h"
#include "ui/ShowHudBgLayer.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/TextFormat.h"

namespace game {

namespace {

constexpr engine::Color8 kCostHudColour{243, 99, 47, 255};
// One above the result screens' 10, so a toast is not hidden behind them.
constexpr int kCostHudZOrder = 11;
constexpr float kCostHudDelay = 0.1f;
// How long the clock stands still after a hint before hintClicked starts it again.
constexpr float kHintHoldSeconds = 1.0f;
constexpr float kResetSpinSeconds = 0.5f;

}  // namespace

void GameLayer::updateBottomMenu() {
    if (bottomBar_) bottomBar_->rebuild(boardBottomOnScreen());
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

// A tap needs a board and a running director to have any effect beyond its sound. The clock is not
// touched, so laying the board out anew wins no time.
void GameLayer::resetClicked() {
    Audio::getInstance()->playBtnSelect();
    engine::log(engine::LogLevel::Info, "resetClicked:");
    WARN_COND_RETURN_VOID(!starMatrix_, "waring! matrix is nullptr!");
    if (engine::Director::getInstance()->isPaused()) return;
    // Ends a spin still running from an earlier tap, so that two turns do not run on the button at
    // once.
    stopMenuAnimation();
    getResetItem()->runAction(engine::RotateBy::create(kResetSpinSeconds, 360));
    starMatrix_->runResetMode(true);
}

// Without a board it returns before touching the button. The scale is set back to 1 because
// stopping the actions could leave the button at a size in between.
void GameLayer::stopMenuAnimation() {
    if (!starMatrix_) {
        // The first new game of a screen has no board yet: information, whatever the line's first word says.
        engine::log(engine::LogLevel::Info, "warning! matrix is nullptr!");
        return;
    }
    engine::MenuItem* reset = getResetItem();
    if (!reset) return;
    reset->stopAllActions();
    reset->setScale(1);
}

// Too few coins lead to the alert and nothing else. Otherwise the board is asked first, and coins
// are charged only if it gave a hint, so a refused hint costs nothing.
void GameLayer::hintClicked() {
    if (GameData::getInstance()->stars < kHintCost) {
        alertCoinsNeed(kHintCost);
        return;
    }
    if (starMatrix_ && starMatrix_->hintBotomStars()) {
        stopTimer();
        costStars(kHintCost);
        showCostHudSoon(kHintCost);
        // startTimer does nothing once the level is over, so this late call is harmless if the
        // hint completed the board.
        delayCallFunc(kHintHoldSeconds, this, [this] { startTimer(); });
    }
    refreshMenu();
}

// The row's height is worked out now and captured by value, so the delayed call does not need the
// board, which may have been replaced by then.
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
    hud->setOnEnd([this](DialogResult) { removeHud(); });
    hud->setOpacity(0);
    hud->setBgSpriteVisible(false);
    hud->setTitleColor(kCostHudColour);
    hud->setTitlePos({engine::Director::getInstance()->getVisibleSize().width * 0.5f, answerRowY - 80});
    addChild(hud, kCostHudZOrder);
    // For 30 coins the title is "-30" followed by the localized word.
    hud->setTitle(formatText("-%d", {coins}) + localized("Coins"));
    hud->show(true);
    // Remembered so that the next removeHud, from a newer toast or from this one's end, finds it.
    costHud_ = hud;
}

// Shares costHud_ with the coin toast, so each replaces the other. It sits in the middle of the
// screen and keeps the default colour and background.
void GameLayer::showProgressNotSaved() {
    removeHud();
    ShowHudBgLayer* hud = ShowHudBgLayer::create(false);
    if (!hud) return;
    hud->setOnEnd([this](DialogResult) { removeHud(); });
    hud->setOpacity(0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    hud->setTitlePos({visible.width * 0.5f, visible.height * 0.5f});
    addChild(hud, kCostHudZOrder);
    hud->setTitle(localized("Progress not saved"));
    hud->show(true);
    costHud_ = hud;
}

// A balance equal to the price is enough and leaves 0. A smaller one is left unchanged and opens
// the alert.
void GameLayer::costStars(int coins) {
    GameData* data = GameData::getInstance();
    if (data->stars >= coins)
        data->setStars(data->stars - coins);
    else
        alertCoinsNeed(coins);
}

// Can be called at any time, with no toast too. Stopping a node's actions does not reach its
// children, so the layer, its panel and its title are each stopped before the toast is hidden.
void GameLayer::removeHud() {
    if (costHud_ && costHud_->getParent()) {
        costHud_->stopAllActions();
        costHud_->getContent()->getPanelSprite()->stopAllActions();
        costHud_->getContent()->getTitleLabel()->stopAllActions();
        costHud_->setVisible(false);
    }
    costHud_ = nullptr;
}

}  // namespace game
