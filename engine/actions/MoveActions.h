#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node by a displacement. Moves stack: when something else also moves the node meanwhile (another
// move, a Bézier move), that change is kept and this one is added to it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Point delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Point delta) : ActionInterval(duration), delta_(delta) {}
    // Where the path ends when nothing else moved the node; MoveTo gives its exact destination.
    virtual Point pathEnd() const { return start_ + delta_; }

    Point delta_;
    Point start_;
    // What other changes of position have added since the start.
    Point shift_;
    Point previous_;
};

// Moves the node to a position (its anchor point, or lower-left corner for nodes placed by it).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Point position);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Point position) : MoveBy(duration, Point()), end_(position) {}
    Point pathEnd() const override { return end_; }

    Point end_;
};

}  // namespace engine
