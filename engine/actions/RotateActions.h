#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the short way round: by at most 180 degrees either way.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    float end_;
    float start_ = 0;
    float delta_ = 0;
};

// Turns the node by an angle (degrees, clockwise; negative turns anticlockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}

    float delta_;
    float start_ = 0;
};

}  // namespace engine
