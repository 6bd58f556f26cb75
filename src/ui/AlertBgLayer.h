#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "ui/AlertLayer.h"

namespace game {

class VxLayer;

// The veil of an alert: a black colour layer over the screen that owns the panel and tells the outer layer
// the player's answer, then removes itself. The opener sets opacity, tag (the dialog's identity for the outer
// layer) and position, then the title, the outer layer and the panel's options, then the type, which builds
// the buttons and pops the panel in, and finally adds the veil to its screen.
class AlertBgLayer : public engine::LayerColor {
public:
    static AlertBgLayer* create();
    bool init() override;

    void setTitle(const std::string& text) { alertLayer->setTitle(text); }
    // Not owned; null: nobody hears the answer.
    void setOutLayer(VxLayer* outer) { outLayer_ = outer; }
    VxLayer* getOutLayer() const { return outLayer_; }
    void setPauseBtns(const std::string& cancelNormal, const std::string& cancelPressed,
                      const std::string& okNormal, const std::string& okPressed) {
        alertLayer->setPauseBtns(cancelNormal, cancelPressed, okNormal, okPressed);
    }
    void setPauseBtnsVec(const engine::VariantVector& texts) { alertLayer->setPauseBtnsVec(texts); }
    // Builds the buttons, adds the panel at z-order 2 and pops it in (0 → 1.05 → 0.95 → 1 in 0.22 s).
    void setAlertType(AlertLayer::AlertType type);

    // The panel's answers: the outer layer hears them, then the veil leaves its parent.
    void answerOk();
    void answerCancel();
    void answerClose();

    AlertLayer* alertLayer = nullptr;

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    AlertBgLayer() = default;
    void closeAfter(void (VxLayer::*callback)(engine::Layer*));

    VxLayer* outLayer_ = nullptr;
    engine::RefPtr<AlertLayer> panel_;
};

}  // namespace game
