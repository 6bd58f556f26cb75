#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return createAutoreleased<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its whole screen); keep both alive until it returns.
    RefPtr<MenuItem> self(this);
    MenuCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Point worldPoint) const {
    const Size size = getContentSize();
    return Rect(Point(), size).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
