/*
 * Lays out the title, the time bar and the seconds text at the top of the screen and keeps the
 * last two in step with a level clock. init fixes the layout once; after that resetProgressTime
 * jumps to a full bar, while refreshProgressTime reads the clock and lets the bar glide to its new
 * value. The clock may be absent: a refresh then does nothing and the progress reads as 0.
 */
#include "game/TopMenu.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/ProgressTo.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/LevelClock.h"

namespace game {

namespace {

engine::Label* label(const std::string& text, float size) {
    engine::Label* l = engine::Label::createWithSystemFont(text, TopMenu::kFont, size);
    l->setTextColor(TopMenu::kTextColor);
    return l;
}

}  // namespace

TopMenu* TopMenu::create() {
    return engine::createAutoreleased<TopMenu>();
}

bool TopMenu::init() {
    if (!Layer::init()) return false;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();

    titleLabel_ = label("BEST", 30);
    titleLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
    titleLabel_->setPosition(vs.width * 0.5f, vs.height - 30 - 90);
    addChild(titleLabel_);

    targetLabel_ = label("0", 30);
    targetLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
    targetLabel_->setPosition(vs.width * 0.5f, titleLabel_->getPositionY() -
                                                   titleLabel_->getContentSize().height * 0.5f -
                                                   targetLabel_->getContentSize().height * 0.5f);
    targetLabel_->setVisible(false);
    addChild(targetLabel_);

    progressBg_ = engine::Sprite::create("play_progress_bg@2x.png");
    const engine::Size bg = progressBg_->getContentSize();
    // Anchored at its left end, so narrowing the bar pulls in only its right end.
    progressBg_->setAnchorPoint({0, 0.5f});
    progressBg_->setPosition(vs.width * 0.5f - bg.width * 0.5f, vs.height - bg.height * 0.5f - 50);
    addChild(progressBg_);

    timeLabel_ = label("0s", 24);
    // The bar and the seconds after it end before the coin button (centred 100 from the right edge), which
    // would otherwise cover the bar's end and the seconds: the bar is narrowed to leave room for "00s".
    const float coinLeft =
        vs.width - kCoinButtonInset - engine::Sprite::create("play_coins.png")->getContentSize().width * 0.5f;
    const float secondsRoom = label("00s", 24)->getContentSize().width + kSecondsGap * 3;
    // The bar keeps its own width where there is room. With the coin button's edge at 500, 70 for
    // the seconds and the bar starting at 100, 330 remain, so a bar 400 wide is scaled to 0.825.
    const float barWidth = std::min(bg.width, coinLeft - secondsRoom - progressBg_->getPositionX());
    const float barScale = bg.width > 0 ? barWidth / bg.width : 1.0f;
    progressBg_->setScale(barScale, 1);

    progressBar_ = engine::ProgressBar::create(engine::Sprite::create("play_progress@2x.png"));
    progressBar_->setAnchorPoint({0, 0.5f});
    progressBar_->setPosition(progressBg_->getPosition());
    progressBar_->setBarChangeRate({1, 0});
    // The fill changes in width only and is pinned to its left end, so it empties from the right.
    progressBar_->setMidpoint({0, 0.5f});
    // The fill's rounded ends are half its height wide; they stay whole as the bar shortens.
    progressBar_->setCapWidth(progressBar_->getContentSize().height * 0.5f);
    progressBar_->setPercentage(100);
    // Same scale and position as the background, so the fill still covers it exactly.
    progressBar_->setScale(barScale, 1);
    addChild(progressBar_);

    timeLabel_->setAnchorPoint({0, 0.5f});
    timeLabel_->setHorizontalAlignment(engine::TextHAlignment::Left);
    // Uses the narrowed width, because the content size does not include the scale.
    timeLabel_->setPosition(progressBg_->getPositionX() + barWidth + kSecondsGap,
                            progressBg_->getPositionY());
    addChild(timeLabel_);
    return true;
}

void TopMenu::updateTitle(const std::string& text) {
    titleLabel_->setString(text);
}

void TopMenu::resetProgressTime(int seconds) {
    if (clock_) clock_->reset(seconds);
    // A glide still running would otherwise pull the bar away from 100 again.
    progressBar_->stopAllActions();
    progressBar_->setPercentage(100);
    timeLabel_->setString(secondsFormatLess(seconds) + "s");
}

void TopMenu::refreshProgressTime() {
    if (!clock_) return;
    // The cast drops the fraction, so 0.456 left becomes 45.
    updateProgressTo(static_cast<int>(clock_->fractionLeft() * 100));
    timeLabel_->setString(secondsFormatLess(clock_->leftSeconds()) + "s");
}

void TopMenu::updateProgressTo(int percent) {
    // Each percent of change takes 0.03 s, so going from 100 to 90 takes 0.3 s. The minimum of 1
    // keeps the duration above zero when nothing changed.
    int change = std::abs(percent - static_cast<int>(progressBar_->getPercentage()));
    if (change < 1) change = 1;
    progressBar_->runAction(engine::ProgressTo::create(change * 0.03f, static_cast<float>(percent)));
}

float TopMenu::getProgress() const {
    return clock_ ? clock_->fractionLeft() : 0.0f;
}

// Up to 60 the plain number is given, beyond it minutes and two-digit seconds: 60 gives "60", 61
// gives "1:01", 125 gives "2:05". The callers here append the "s".
std::string TopMenu::secondsFormatLess(int seconds) {
    if (seconds <= 60) return std::to_string(seconds);
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace game
