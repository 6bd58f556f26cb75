#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Touch;

// A layer of menu items. Placed by its lower-left corner with the visible size as content size; its items sit
// in its own coordinates, and the alignments centre them on its origin, so a menu placed at (x, y) shows its
// items centred on (x, y).
//
// Touches: one swallowing touch listener with the menu's scene-graph priority claims a touch that begins on
// an enabled, visible item (topmost item first) while the menu is enabled; a touch elsewhere is not claimed
// and reaches the listeners below. The item under the finger is selected while the touch lasts (moving onto
// another item selects that one instead) and activated when the touch ends on it. One touch at a time.
class Menu : public Layer {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    Menu() = default;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray({first, rest...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override { return initWithArray({}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A column of the items in child order, the first on top, `padding` apart, centred on the origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    // A row of the items in child order, the first on the left, `padding` apart, centred on the origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item held by the current touch, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onExit() override;

private:
    std::vector<MenuItem*> items() const;
    MenuItem* itemAt(Point worldPoint) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    RefPtr<MenuItem> selectedItem_;
    int touchId_ = -1;  // the claimed touch, -1 when none
    bool enabled_ = true;
};

}  // namespace engine
