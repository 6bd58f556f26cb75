#include "ui/AlertBgLayer.h"

#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"

namespace game {

AlertBgLayer* AlertBgLayer::create() {
    return engine::createAutoreleased<AlertBgLayer>();
}

bool AlertBgLayer::init() {
    if (!initWithColor(engine::Color8::black())) return false;
    alertLayer = AlertLayer::create();
    if (!alertLayer) return false;
    // Held until setAlertType makes it a child.
    panel_ = alertLayer;
    // Hides the panel layer's own white fill.
    alertLayer->setOpacity(0);
    alertLayer->setAlertBgLayer(this);
    return true;
}

void AlertBgLayer::setAlertType(AlertLayer::AlertType type) {
    alertLayer->updateMenu(type);
    // The parent test lets the type be set again without adding the panel twice.
    if (alertLayer->getParent() != this) addChild(alertLayer, 2);
    // The zero-length first step makes a repeated call start from nothing again.
    alertLayer->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0, 0), engine::ScaleTo::create(0.06f, 1.05f),
        engine::ScaleTo::create(0.08f, 0.95f), engine::ScaleTo::create(0.08f, 1.0f)));
}

void AlertBgLayer::answer(DialogResult result) {
    // The opener may drop its own reference to this veil while it answers.
    engine::RefPtr<AlertBgLayer> keep(this);
    if (onEnd_) onEnd_(result);
    removeFromParentAndCleanup(true);
}

}  // namespace game
