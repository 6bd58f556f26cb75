#pragma once

#include "engine/scene/LayerColor.h"
#include "store/BuyLayer.h"

namespace game {

// The shop overlay: a black colour layer covering the screen behind the panel, owning one BuyLayer that
// slides down from above the screen in 0.5 s. The opener sets its opacity (100), position, buy mode and adds
// it; the panel's close button removes it again.
class BuybgLayer : public engine::LayerColor {
public:
    static constexpr float kSlideSeconds = 0.5f;

    // Autoreleased; null when initialisation fails.
    static BuybgLayer* create(BuyLayer::BuyCellMode cellMode);
    bool initWithCellMode(BuyLayer::BuyCellMode cellMode);

    void setBuyMode(BuyLayer::BuyMode mode) { buyLayer_->setBuyMode(mode); }
    // Removes the shop from its parent; the panel goes with it.
    void closeClicked();

    BuyLayer* getBuyLayer() const { return buyLayer_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    BuybgLayer() = default;

    // A child of this layer.
    BuyLayer* buyLayer_ = nullptr;
};

}  // namespace game
