#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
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
    auto* action = new RotateBy(duration, deltaDegrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
