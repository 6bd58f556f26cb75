/*
 * Keeps a menu item's size and colour in step with the label it shows, remembering the label's own
 * colour while the disabled one covers it.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/scene/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const MenuCallback& callback) {
    return createAutoreleased<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Label* label, const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Label* label) {
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    // Zeroed first, so an item left without a label keeps no touch area from the old one.
    setContentSize(Size());
    if (!label) return;
    labelColor_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    applyColor();
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The colour is read only while still enabled; disabling twice would otherwise store the
    // disabled colour as the label's own.
    if (label_ && isEnabled()) labelColor_ = label_->getColor();
    MenuItem::setEnabled(enabled);
    applyColor();
}

void MenuItemLabel::applyColor() {
    if (label_) label_->setColor(isEnabled() ? labelColor_ : kDisabledColor);
}

}  // namespace engine
