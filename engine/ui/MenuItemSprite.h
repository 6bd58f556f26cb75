#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by one of up to three nodes (usually sprites): the normal one, the selected one while
// pressed, the disabled one while disabled. A missing selected or disabled node leaves the normal one
// showing. The nodes become children at the item's lower-left corner; the item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    MenuItemSprite() = default;
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    // Replacing a node removes the previous one; the normal node also sets the item's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    // The node showing now.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
