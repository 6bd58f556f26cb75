#include "engine/actions/BezierActions.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Cubic Bézier from 0 through control points a and b to c.
float bezierAt(float a, float b, float c, float t) {
    // At t = 0.5 the weights are 0.375 for a, 0.375 for b and 0.125 for c.
    const float u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * c;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    shift_ = Point();
}

void BezierBy::update(float t) {
    if (target_ == nullptr) return;
    // Whatever moved the node since the last update is kept: if x was left at 40 and is now 45,
    // shift_ grows by 5.
    shift_ += target_->getPosition() - previous_;
    const Point offset(bezierAt(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
                       bezierAt(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t));
    // The end is taken directly, so rounding in the curve cannot leave the node slightly off.
    const Point position = (t >= 1 ? pathEnd() : start_ + offset) + shift_;
    target_->setPosition(position);
    previous_ = position;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Point start = target->getPosition();
    // Computed from absolute_ on each start, so a rerun from another position still ends at the
    // same point.
    config_.controlPoint1 = absolute_.controlPoint1 - start;
    config_.controlPoint2 = absolute_.controlPoint2 - start;
    config_.endPosition = absolute_.endPosition - start;
}

}  // namespace engine
