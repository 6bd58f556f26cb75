/*
 * Puts the shop panel on a black layer, starts it one visible height above its place and lets it
 * slide down to (0, 0); closing takes both away together.
 */
#include "store/BuybgLayer.h"

#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"

namespace game {

BuybgLayer* BuybgLayer::create(BuyLayer::BuyCellMode cellMode) {
    auto* layer = new BuybgLayer();
    if (!layer->initWithCellMode(cellMode)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BuybgLayer::initWithCellMode(BuyLayer::BuyCellMode cellMode) {
    if (!initWithColor(engine::Color8::black())) return false;
    buyLayer_ = BuyLayer::create(cellMode);
    // create() then releases the half-built overlay and returns null to the opener.
    if (!buyLayer_) return false;
    buyLayer_->setBuybgLayer(this);
    // Only the panel's children show.
    buyLayer_->setOpacity(0);
    buyLayer_->setPosition(0, engine::Director::getInstance()->getVisibleSize().height);
    addChild(buyLayer_, 1);
    buyLayer_->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    return true;
}

void BuybgLayer::closeClicked() {
    removeFromParent();
}

}  // namespace game
