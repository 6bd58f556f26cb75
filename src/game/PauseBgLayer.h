#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "game/PauseLayer.h"

namespace game {

class VxLayer;

// The backdrop of the game screen's sliding panel: a black colour layer (the opener sets its opacity) that
// owns the panel (PauseLayer) and removes itself, panel and all, when the panel closes.
class PauseBgLayer : public engine::LayerColor {
public:
    static constexpr float kSlideSeconds = 0.5f;

    // Autoreleased with its panel; null when initialisation fails.
    static PauseBgLayer* create();
    bool init() override;

    void setGameLayer(VxLayer* layer) { pauseLayer_->setGameLayer(layer); }
    void setTitle(const std::string& text) { pauseLayer_->setTitle(text); }
    // Builds the panel's content and slides it in: the mode strip rises 100 units from below, every other
    // type comes down from above the screen; 0.5 s either way.
    void setPauseType(int type);
    // Leaves the parent, with clean-up.
    void closeClicked();

    PauseLayer* getPauseLayer() const { return pauseLayer_.get(); }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    PauseBgLayer() = default;

    engine::RefPtr<PauseLayer> pauseLayer_;
};

}  // namespace game
