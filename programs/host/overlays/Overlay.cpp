/*
 * Provides the common frame of an overlay: a dimmed background, a card with an edge behind it, and
 * a row of buttons. A subclass calls init first, then adds its contents, arranges its buttons and
 * finally sets the height through layoutCard. The host calls layout again for a new visible size
 * and uses buttonAt to find what a touch hit.
 */
#include "programs/host/overlays/Overlay.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/MenuItem.h"
#include "programs/host/overlays/OverlayHost.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "programs/host/overlays/RoundedBox.h"

namespace player {

namespace style = overlay_style;

namespace {

constexpr float kEdge = 3;
constexpr float kShadowDrop = 8;

}  // namespace

bool Overlay::init() {
    if (!Layer::init()) return false;
    setName("overlay");
    dim_ = engine::LayerColor::create(style::kDim);
    addChild(dim_);
    // The edge also carries a soft drop below the card, so the card lifts off the dimmed screen.
    edge_ = RoundedBox::create({}, style::kCardRadius + kEdge, style::kCardEdge);
    addChild(edge_);
    // The height stays 0 until layoutCard is called.
    card_ = RoundedBox::create({style::kCardWidth, 0}, style::kCardRadius, style::kCard);
    card_->setName("card");
    addChild(card_);
    return true;
}

void Overlay::layoutCard(float height) {
    card_->setContentSize({style::kCardWidth, height});
    // The edge stands out 3 units on each side and 8 more below. For a card 400 high it is 414
    // high and starts 11 below the card, which leaves 3 above it.
    edge_->setContentSize({style::kCardWidth + 2 * kEdge, height + 2 * kEdge + kShadowDrop});
    layout(engine::Director::getInstance()->getVisibleSize());
}

void Overlay::layout(engine::Size visible) {
    setContentSize(visible);
    dim_->setContentSize(visible);
    const engine::Size size = card_->getContentSize();
    // Rounded so that the card starts on whole units even when the space left over is odd.
    const engine::Point origin(std::round((visible.width - size.width) / 2),
                               std::round((visible.height - size.height) / 2));
    card_->setPosition(origin);
    edge_->setPosition(origin.x - kEdge, origin.y - kEdge - kShadowDrop);
}

void Overlay::addButton(engine::MenuItem* button) {
    // These are plain pointers; the buttons depend on the card, their parent, to stay alive.
    buttons_.push_back(button);
    card_->addChild(button);
}

void Overlay::arrangeButtons(float y) {
    const float count = static_cast<float>(buttons_.size());
    // One gap fewer than there are buttons. With two buttons of width w and gap g the row is 2w +
    // g, so their centres lie (w + g) / 2 to either side of the card's middle.
    const float row = count * style::kButtonWidth + (count - 1) * style::kButtonGap;
    float x = (style::kCardWidth - row) / 2 + style::kButtonWidth / 2;
    for (engine::MenuItem* button : buttons_) {
        button->setPosition(x, y);
        x += style::kButtonWidth + style::kButtonGap;
    }
}

engine::MenuItem* Overlay::buttonAt(engine::Point world) const {
    for (engine::MenuItem* button : buttons_) {
        if (button->isEnabled() && button->isVisible() && button->containsWorldPoint(world)) return button;
    }
    return nullptr;
}

void Overlay::close() {
    // remove() clears host_, which makes a later call do nothing. It may also drop the last
    // reference, so a caller that goes on using the overlay must hold its own.
    if (host_) host_->remove(this);
}

}  // namespace player
