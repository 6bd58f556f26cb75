#pragma once

#include "engine/actions/Action.h"

namespace engine {

// What a progress action drives: a node that shows a percentage (0 to 100), such as a bar progress view. The
// node class derives from both Node and this interface.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// Changes the percentage of a ProgressTarget node from its current value to the given one. On a node that is
// not a ProgressTarget it logs one warning line and does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(float duration, float percentage) : ActionInterval(duration), end_(percentage) {}

    float end_;
    float start_ = 0;
    ProgressTarget* progress_ = nullptr;
};

}  // namespace engine
