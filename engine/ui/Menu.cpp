/*
 * Builds a layer of touchable items, lays them out in a column or row, and turns one finger's
 * touch into selection and activation. The listener set up at init passes touches on; the began
 * handler claims one by storing its id, and the later handlers ignore other ids. Hit testing and
 * both alignments take their items from the same filtered child list.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(&Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    // Null entries are skipped without using up a z value: {a, null, b} gives a 0 and b 1.
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    // Registered with this node's priority, the listener goes when the node dies.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> list;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) list.push_back(item);
    }
    return list;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    // Starting at minus one padding cancels the extra one the loop adds. Heights 20 and 30 with
    // padding 5 give 55, so the first item spans 27.5 to 7.5 and the second 2.5 to -27.5.
    float height = -padding;
    for (MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float top = height / 2;
    for (MenuItem* item : list) {
        const Size size = item->getContentSize();
        const float h = size.height * item->getScaleY();
        const Point anchor = item->getAnchorPoint();
        // The item's box is centred on x = 0 and starts at `top`, whatever its anchor point.
        item->setPosition((anchor.x - 0.5f) * size.width * item->getScaleX(), top - h + anchor.y * h);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    float width = -padding;
    for (MenuItem* item : list)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float left = -width / 2;
    for (MenuItem* item : list) {
        const Size size = item->getContentSize();
        const float w = size.width * item->getScaleX();
        const Point anchor = item->getAnchorPoint();
        // A position places the anchor point, so the anchor's share of the width is added to the
        // left edge.
        item->setPosition(left + anchor.x * w, (anchor.y - 0.5f) * size.height * item->getScaleY());
        left += w + padding;
    }
}

MenuItem* Menu::itemAt(Point worldPoint) const {
    const std::vector<MenuItem*> list = items();
    // Walking from the last child back lets the later of two overlapping items win.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one finger is held, a second is refused here, so it cannot replace the stored id or
    // selection.
    if (!enabled_ || touchId_ != -1) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    touchId_ = touch->getId();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // Off every item this becomes null but the touch stays claimed, so sliding back onto an item
    // selects it again.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    // The touch is given up before the callback runs, so a callback that takes the menu off the
    // scene finds no touch in progress. The extra references keep menu and item alive meanwhile.
    touchId_ = -1;
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    // Only an item still in this menu and still under the finger fires.
    if (enabled_ && item->getParent() == this && item->isEnabled() &&
        item->containsWorldPoint(touch->getLocation()))
        item->activate();
}

void Menu::touchCancelled() {
    touchId_ = -1;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

void Menu::onExit() {
    // A menu leaving the scene never hears the end of its touch.
    touchCancelled();
    Layer::onExit();
}

}  // namespace engine
