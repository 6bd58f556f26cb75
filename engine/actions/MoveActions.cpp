#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Point delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    shift_ = Point();
}

void MoveBy::update(float t) {
    if (target_ == nullptr) return;
    // Whatever moved the node since our last frame shifts our path by the same amount.
    shift_ += target_->getPosition() - previous_;
    // With start x 0, delta 100 and a push of 5 from elsewhere, t = 0.5 gives 55 and t = 1 gives
    // 105.
    const Point position = (t >= 1 ? pathEnd() : start_ + delta_ * t) + shift_;
    target_->setPosition(position);
    previous_ = position;
}

MoveTo* MoveTo::create(float duration, Point position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance depends on where the node is now, so each start works it out anew.
    delta_ = end_ - target->getPosition();
}

}  // namespace engine
