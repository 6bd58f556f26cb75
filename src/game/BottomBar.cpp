/*
 * Builds the game screen's buttons in three groups, each of which detaches its old nodes before
 * adding fresh ones. rebuild() makes the bar first because the hint button takes its height from
 * the bar's menu. Presses reach the screen through lambdas that call the stored handlers; hint,
 * video and coin share one handler and pass the item along so that its tag can tell them apart.
 */
#include "game/BottomBar.h"

#include <string>
#include <utility>

#include "data/GameData.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/TopMenu.h"
#include "ui/MenuItemImageTitle.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"

namespace game {

namespace {

constexpr float kButtonGap = 20;
constexpr const char* kCoinFont = "Verdana-Thin";
constexpr float kCoinFontSize = 24;
constexpr engine::Color8 kCoinTextColour{74, 74, 74, 255};
constexpr float kResetSpinSeconds = 0.5f;

// Null before the first rebuild. Later it takes the old node out of the tree before its pointer is
// overwritten; otherwise the old button would stay on screen under the new one.
void detach(engine::Node* node) {
    if (node) node->removeFromParent();
}

}  // namespace

BottomBar* BottomBar::create(Handlers handlers) {
    return engine::createAutoreleased<BottomBar>(&BottomBar::initWithHandlers, std::move(handlers));
}

// Each handler must be set: the buttons call them unchecked, and an empty std::function throws
// when called.
bool BottomBar::initWithHandlers(Handlers handlers) {
    if (!Node::init()) return false;
    handlers_ = std::move(handlers);
    return true;
}

void BottomBar::rebuild(float boardBottom) {
    buildBar(boardBottom);
    buildCoinButton();
    buildHintButton();
}

void BottomBar::spinReset() {
    if (!resetItem_) return;
    stopResetSpin();
    resetItem_->runAction(engine::RotateBy::create(kResetSpinSeconds, 360));
}

void BottomBar::stopResetSpin() {
    if (!resetItem_) return;
    resetItem_->stopAllActions();
    resetItem_->setScale(1);
}

void BottomBar::buildBar(float boardBottom) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    detach(bottomMenu_);
    // Both states of the item use the same picture, chosen from the switch as stored now, so a
    // change of the switch shows only after another rebuild.
    const char* soundPicture =
        GameData::getInstance()->bMusicOn() ? "play_sound_on@2x.png" : "play_sound_off@2x.png";
    auto* sound = engine::MenuItemImage::create(soundPicture, soundPicture, "",
                                                [this](engine::Ref*) { handlers_.sound(); });
    resetItem_ = engine::MenuItemImage::create("play_reset.png", "play_reset.png", "",
                                               [this](engine::Ref*) { handlers_.reset(); });
    // Asked once per rebuild: a video that becomes ready later gets its button at the next one.
    if (PlatformBridge::bRewordAdsReady()) {
        auto* video = engine::MenuItemImage::create("play_ads.png", "play_ads.png", "",
                                                    [this](engine::Ref* item) { handlers_.tagged(item); });
        video->setTag(kVideoTag);
        bottomMenu_ = engine::Menu::create(resetItem_, sound, video);
    } else {
        bottomMenu_ = engine::Menu::create(resetItem_, sound);
    }
    bottomMenu_->alignItemsHorizontallyWithPadding(kButtonGap);
    const bool shortScreen = vs.height < director->getDesignResolutionSize().height;
    // With a visible width of 640 and a board bottom of 300, the menu stands at x 220 and y 200,
    // or y 230 on a short screen.
    bottomMenu_->setPosition(vs.width * 0.5f - 100, boardBottom - (shortScreen ? 70 : 100));
    addChild(bottomMenu_, 1);
}

void BottomBar::buildCoinButton() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();
    detach(coinMenu_);
    detach(coinLabel_);
    auto* coin = engine::MenuItemImage::create("play_coins.png", "play_coins.png",
                                               [this](engine::Ref* item) { handlers_.tagged(item); });
    coin->setTag(kCoinTag);
    coinMenu_ = engine::Menu::create(coin);
    coinMenu_->alignItemsVerticallyWithPadding(kButtonGap);
    // The inset is TopMenu's constant, so changing it there moves this button too.
    coinMenu_->setPosition(vs.width - TopMenu::kCoinButtonInset, vo.y + vs.height - 60);
    addChild(coinMenu_, 1);
    // The balance is copied as text, so a later change of stars does not reach the label by
    // itself.
    coinLabel_ = engine::Label::createWithSystemFont(std::to_string(GameData::getInstance()->stars),
                                                     kCoinFont, kCoinFontSize);
    coinLabel_->setPosition(coinMenu_->getPositionX() + 10, coinMenu_->getPositionY());
    coinLabel_->setTextColor(kCoinTextColour);
    addChild(coinLabel_, 2);
}

void BottomBar::buildHintButton() {
    detach(hintMenu_);
    auto* hint = MenuItemImageTitle::create("play_hint.png", "play_hint.png", localized("Hint"),
                                            engine::TextHAlignment::Left, MenuItemImageTitle::kUntinted,
                                            MenuItemImageTitle::kPressedGrey,
                                            [this](engine::Ref* item) { handlers_.tagged(item); });
    hint->setTag(kHintTag);
    hintMenu_ = engine::Menu::create(hint);
    hintMenu_->alignItemsHorizontallyWithPadding(kButtonGap);
    // Needs buildBar() to have run, as bottomMenu_ is null before that.
    hintMenu_->setPosition(engine::Director::getInstance()->getVisibleSize().width - 100,
                           bottomMenu_->getPositionY());
    addChild(hintMenu_, 1);
}

}  // namespace game
