#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call, so an empty one is
    // skipped.
    if (function_) function_();
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (target_ != nullptr) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (target_ != nullptr) target_->setVisible(false);
}

Place* Place::create(Point position) {
    return autoreleased(new Place(position));
}

void Place::update(float) {
    if (target_ != nullptr) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    // The removal comes last, so nothing is read from the node or from this action once the node
    // has left its parent.
    if (target_ != nullptr) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
