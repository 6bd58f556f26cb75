#include "store/BuybgLayer.h"

#include "engine/actions/MoveActions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

namespace game {

BuybgLayer* BuybgLayer::create(BuyLayer::BuyCellMode cellMode) {
    return engine::createAutoreleased<BuybgLayer>(&BuybgLayer::initWithCellMode, cellMode);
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
    // The opener may hold the last reference but one; the callback still runs on a live shop.
    engine::RefPtr<BuybgLayer> keep(this);
    removeFromParent();
    if (onEnd_) onEnd_(DialogResult::Close);
}

}  // namespace game
