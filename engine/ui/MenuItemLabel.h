#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class Label;

// A menu item drawn by a label. The label becomes a child at the item's lower-left corner and the item takes
// its size; while the item is disabled the label is drawn in the disabled colour instead of its own.
class MenuItemLabel : public MenuItem {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    MenuItemLabel() = default;
    static constexpr Color8 kDisabledColor{126, 126, 126};

    static MenuItemLabel* create(Label* label, const MenuCallback& callback = nullptr);
    bool initWithLabel(Label* label, const MenuCallback& callback);

    Label* getLabel() const { return label_; }
    // Replaces the label (null: none).
    void setLabel(Label* label);
    // Changes the label's text and takes the label's new size.
    void setString(const std::string& text);

    void setEnabled(bool enabled) override;

private:
    void applyColor();

    Label* label_ = nullptr;
    Color8 labelColor_ = Color8::white();  // the label's own node colour, shown while enabled
};

}  // namespace engine
