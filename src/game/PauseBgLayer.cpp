/*
 * Builds the sliding panel together with its black backdrop, but adds the panel as a child only
 * once setPauseType has given it its content and start position; until then pauseLayer_ alone
 * keeps it alive.
 */
#include "game/PauseBgLayer.h"

#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"

namespace game {

PauseBgLayer* PauseBgLayer::create() {
    return engine::createAutoreleased<PauseBgLayer>();
}

bool PauseBgLayer::init() {
    if (!initWithColor(engine::Color8::black())) return false;
    pauseLayer_ = PauseLayer::create();
    if (!pauseLayer_) return false;
    pauseLayer_->setOpacity(0);
    pauseLayer_->setAnchorPoint({0, 0});
    pauseLayer_->setPauseBgLayer(this);
    return true;
}

void PauseBgLayer::setPauseType(int type) {
    pauseLayer_->setPauseType(static_cast<PauseLayer::PauseType>(type));
    if (type == PauseLayer::PauseTypeModes)
        pauseLayer_->setPosition(0, -100);
    else
        pauseLayer_->setPosition(0, engine::Director::getInstance()->getVisibleSize().height);
    // A second call must not add the panel again, since it already has a parent.
    if (pauseLayer_->getParent() != this) addChild(pauseLayer_.get(), 1);
    pauseLayer_->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}

void PauseBgLayer::closeClicked() {
    removeFromParentAndCleanup(true);
}

}  // namespace game
