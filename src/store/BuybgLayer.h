#pragma once

#include <utility>

#include "engine/scene/LayerColor.h"
#include "store/BuyLayer.h"
#include "ui/DialogResult.h"

namespace game {

// The shop overlay: a black colour layer covering the screen behind the panel, owning one BuyLayer that
// slides down from above the screen in 0.5 s. The opener sets its opacity (100), position, buy mode and adds
// it; the panel's close button removes it again and tells the opener (Close).
class BuybgLayer : public engine::LayerColor {
public:
    static constexpr float kSlideSeconds = 0.5f;

    // Autoreleased; null when initialisation fails.
    static BuybgLayer* create(BuyLayer::BuyCellMode cellMode);
    bool initWithCellMode(BuyLayer::BuyCellMode cellMode);

    void setBuyMode(BuyLayer::BuyMode mode) { buyLayer_->setBuyMode(mode); }
    // Hears the close button, after the shop left its parent.
    void setOnEnd(DialogCallback onEnd) { onEnd_ = std::move(onEnd); }
    // Removes the shop from its parent (the panel goes with it), then tells the opener.
    void closeClicked();

    BuyLayer* getBuyLayer() const { return buyLayer_; }

private:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    BuybgLayer() = default;

    // A child of this layer.
    BuyLayer* buyLayer_ = nullptr;
    DialogCallback onEnd_;
};

}  // namespace game
