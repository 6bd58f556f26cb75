/*
 * Runs a toast from its creation to its end. initTouchable prepares the veil, the optional tap
 * listener and the content, and the setters then change the content's title and panel. The content
 * becomes a child only in show, which starts the fades and the timer. A tap or the end of the
 * timer leads to endHud, which hands over to the opener's callback or removes the veil.
 */
#include "ui/ShowHudBgLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kStaySeconds = 1.0f;
}  // namespace

ShowHudBgLayer* ShowHudBgLayer::create() {
    return create(true);
}

ShowHudBgLayer* ShowHudBgLayer::create(bool touchable) {
    return engine::createAutoreleased<ShowHudBgLayer>(&ShowHudBgLayer::initTouchable, touchable);
}

bool ShowHudBgLayer::init() {
    return initTouchable(true);
}

bool ShowHudBgLayer::initTouchable(bool touchable) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(engine::Color8::white(), visible.width, visible.height)) return false;
    touchable_ = touchable;
    if (touchable) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
            engine::log(engine::LogLevel::Info, "x=%f y=%f", touch->getLocation().x, touch->getLocation().y);
            // Claiming the touch here is what lets onTouchEnded follow for it.
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            engine::log(engine::LogLevel::Info, "kk:x=%f y=%f", touch->getLocation().x,
                        touch->getLocation().y);
            // The listener goes first because a callback may merely hide the veil, and a later tap
            // must not reach endHud again.
            getEventDispatcher()->removeEventListenersForTarget(this);
            endHud();
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    // The content is autoreleased and has no parent until show, so the RefPtr member keeps it
    // alive in between.
    content_ = ShowHudLayer::create();
    if (!content_) return false;
    // Only the content's own colour stays transparent; show fades the panel and the title
    // separately.
    content_->setOpacity(0);
    content_->setShowHudBgLayer(this);
    return true;
}

void ShowHudBgLayer::setTitle(const std::string& text) {
    content_->getTitleLabel()->setString(text);
}

void ShowHudBgLayer::setTitleColor(const engine::Color8& colour) {
    content_->getTitleLabel()->setTextColor(colour);
}

void ShowHudBgLayer::setTitlePos(engine::Point position) {
    content_->getTitleLabel()->setPosition(position);
}

// show changes the panel's opacity but not its visibility, so a panel hidden here stays hidden
// through the fade.
void ShowHudBgLayer::setBgSpriteVisible(bool visible) {
    content_->getPanelSprite()->setVisible(visible);
}

void ShowHudBgLayer::show(bool end) {
    // The parent check lets show be called again without adding the content twice.
    if (content_->getParent() != this) addChild(content_.get());
    engine::Sprite* panel = content_->getPanelSprite();
    engine::Label* title = content_->getTitleLabel();
    panel->setOpacity(0);
    title->setOpacity(0);
    panel->runAction(engine::FadeIn::create(kFadeSeconds));
    // The title's sequence is also the toast's clock: its callback comes 0.5 + 1 = 1.5 seconds
    // after the start. With end false it does nothing and the toast stays.
    title->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                              engine::DelayTime::create(kStaySeconds),
                                              engine::CallFunc::create([this, end] {
                                                  if (end) endHud();
                                              })));
}

void ShowHudBgLayer::endHud() {
    if (onEnd_) {
        // The callback may remove the veil, so no member is touched after it.
        onEnd_(DialogResult::Close);
        return;
    }
    removeFromParentAndCleanup(true);
}

}  // namespace game
