#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// The control points and end of a cubic Bézier curve that starts at the node's position.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Moves the node along a cubic Bézier curve whose points are given relative to the start position. Stacks
// with other moves like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    virtual Point pathEnd() const { return start_ + config_.endPosition; }

    BezierConfig config_;
    Point start_;
    Point shift_;
    Point previous_;
};

// The same with the points given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}
    Point pathEnd() const override { return absolute_.endPosition; }

    BezierConfig absolute_;
};

}  // namespace engine
