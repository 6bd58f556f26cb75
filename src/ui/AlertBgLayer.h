#pragma once

#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "ui/AlertLayer.h"
#include "ui/DialogResult.h"

namespace game {

// The veil of an alert: a black colour layer over the screen that owns the panel and tells its opener the
// player's answer, then removes itself. The opener sets opacity, tag (the dialog's name in the scene tree)
// and position, then the title, the answer callback and the panel's options, then the type, which builds the
// buttons and pops the panel in, and finally adds the veil to its screen.
class AlertBgLayer : public engine::LayerColor {
public:
    static AlertBgLayer* create();
    bool init() override;

    void setTitle(const std::string& text) { alertLayer->setTitle(text); }
    // Hears the answer; without one the alert still closes and nobody is told.
    void setOnEnd(DialogCallback onEnd) { onEnd_ = std::move(onEnd); }
    void setPauseBtns(const std::string& cancelNormal, const std::string& cancelPressed,
                      const std::string& okNormal, const std::string& okPressed) {
        alertLayer->setPauseBtns(cancelNormal, cancelPressed, okNormal, okPressed);
    }
    void setPauseBtnsVec(const engine::VariantVector& texts) { alertLayer->setPauseBtnsVec(texts); }
    // Builds the buttons, adds the panel at z-order 2 and pops it in (0 → 1.05 → 0.95 → 1 in 0.22 s).
    void setAlertType(AlertLayer::AlertType type);

    // The panel's answer: the opener hears it, then the veil leaves its parent.
    void answer(DialogResult result);

    AlertLayer* alertLayer = nullptr;

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    AlertBgLayer() = default;

    DialogCallback onEnd_;
    engine::RefPtr<AlertLayer> panel_;
};

}  // namespace game
