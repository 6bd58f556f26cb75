#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    delta_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    // The last frame lands on the exact angle asked for, not on an equivalent one a full turn away.
    target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleased(new RotateBy(duration, deltaDegrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
