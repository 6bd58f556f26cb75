#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Called with the item that was activated.
using MenuCallback = std::function<void(Ref* sender)>;

// A touchable entry of a Menu. Anchor (0.5, 0.5). The menu selects the item while a finger is on it and
// activates it when the finger is lifted on it; a disabled item is neither selected nor activated.
class MenuItem : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    MenuItem() = default;
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const MenuCallback& callback);

    // Runs the callback with this item, when the item is enabled.
    virtual void activate();
    // Pressed look on and off.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }

    // Whether a point of design space lies on the item's content rectangle.
    bool containsWorldPoint(Point worldPoint) const;

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
