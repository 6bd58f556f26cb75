#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class ShowHudBgLayer;

// The content of a toast: the panel "alert_bg.png" stretched to 470 × 316 at the centre of the layer, and a
// title on it. A transparent colour layer; its veil (ShowHudBgLayer) shows it.
class ShowHudLayer : public engine::LayerColor {
public:
    static ShowHudLayer* create();
    bool init() override;

    void setShowHudBgLayer(ShowHudBgLayer* owner) { owner_ = owner; }
    ShowHudBgLayer* getShowHudBgLayer() const { return owner_; }
    engine::Sprite* getPanelSprite() const { return panel_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    ShowHudLayer() = default;

    ShowHudBgLayer* owner_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
};

}  // namespace game
