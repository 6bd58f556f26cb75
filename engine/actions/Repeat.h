#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row; time left over by one run goes to the next within the frame.
class Repeat : public ActionInterval {
public:
    // Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double getOvershoot() const override;
    void step(double dt) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    double overshoot_ = 0;
};

// Runs an action again and again until stopped. An action of zero duration runs once per frame.
class RepeatForever : public Action {
public:
    // Null when the action is null.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}

    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
