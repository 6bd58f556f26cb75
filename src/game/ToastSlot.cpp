/*
 * Shows short messages on a screen, one at a time. Each show method takes a fresh toast from make,
 * which first removes the previous one, then sets it up, adds it to the screen and passes it to
 * show, which starts it and keeps it in hud_ for the next removal.
 */
#include "game/ToastSlot.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "util/LocalizeUtils.h"
#include "util/TextFormat.h"

namespace game {

namespace {

constexpr engine::Color8 kCostColour{243, 99, 47, 255};
constexpr int kToastZOrder = 11;

}  // namespace

ShowHudBgLayer* ToastSlot::make() {
    // A toast another hint showed within the last 0.1 s goes first, so one toast shows at a time.
    remove();
    ShowHudBgLayer* hud = ShowHudBgLayer::create(false);
    if (!hud) return nullptr;
    // The toast calls back through this slot, so the slot must still exist when a toast ends.
    hud->setOnEnd([this](DialogResult) { onEnd_(); });
    hud->setOpacity(0);
    return hud;
}

void ToastSlot::show(ShowHudBgLayer* hud) {
    hud->show(true);
    hud_ = hud;
}

void ToastSlot::showCost(float answerRowY, int coins) {
    ShowHudBgLayer* hud = make();
    if (!hud) return;
    hud->setBgSpriteVisible(false);
    hud->setTitleColor(kCostColour);
    hud->setTitlePos({engine::Director::getInstance()->getVisibleSize().width * 0.5f, answerRowY - 80});
    screen_->addChild(hud, kToastZOrder);
    // Five coins give "-5" followed directly by the localized word.
    hud->setTitle(formatText("-%d", {coins}) + localized("Coins"));
    show(hud);
}

void ToastSlot::showProgressNotSaved() {
    ShowHudBgLayer* hud = make();
    if (!hud) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    hud->setTitlePos({visible.width * 0.5f, visible.height * 0.5f});
    screen_->addChild(hud, kToastZOrder);
    hud->setTitle(localized("Progress not saved"));
    show(hud);
}

void ToastSlot::remove() {
    if (hud_ && hud_->getParent()) {
        // The toast, its panel and its title can each run actions of their own, so each is stopped
        // before hiding. A toast without a parent is only forgotten.
        hud_->stopAllActions();
        hud_->getContent()->getPanelSprite()->stopAllActions();
        hud_->getContent()->getTitleLabel()->stopAllActions();
        hud_->setVisible(false);
    }
    hud_ = nullptr;
}

}  // namespace game
