#include "engine/actions/ScaleActions.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    if (t >= 1) {
        // Sets the end values as given, since the interpolation could miss them by a rounding
        // error.
        target_->setScale(endScaleX_, endScaleY_);
    } else {
        target_->setScale(startScaleX_ + (endScaleX_ - startScaleX_) * t,
                          startScaleY_ + (endScaleY_ - startScaleY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read. The factors are kept apart from the end
    // scale, so a second run multiplies again: with factor 1.5, 2 goes to 3 and then to 4.5.
    endScaleX_ = startScaleX_ * factorX_;
    endScaleY_ = startScaleY_ * factorY_;
}

}  // namespace engine
