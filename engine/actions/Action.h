#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node runs over time (see Node::runAction). Actions are made by static `create` functions and
// handed back autoreleased; the action manager retains a running action. One action object runs on one node
// at a time.
//
// Time: the manager advances a running action by each frame's time with step(dt). A finite action of duration
// d applies its last state (update(1)) in the frame in which its accumulated time reaches d (within
// Scheduler::kTimeEpsilon); composite actions hand the time left over by a finished part to the next part
// within the same frame, so a sequence of a 0.3 s move and a call-back calls back in the frame in which 0.3 s
// has passed.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and resets its progress; the manager calls it when the node runs it.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped by the manager; unbinds it.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances the action by dt seconds.
    virtual void step(double dt) = 0;
    // Applies the state at progress t (0 start, 1 end).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration (seconds; 0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(double dt) override;
    // Time received beyond the duration once done (0 while running): what a composite passes to its next
    // part.
    virtual double getOvershoot() const;
    double getElapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(float duration);

    // Progress 0..1 for the time received so far; exactly 1 once done.
    float progress() const;
    // Counts dt into the elapsed time without applying anything; composites call it from their step.
    void advanceClock(double dt) {
        elapsed_ += dt;
        stepped_ = true;
    }
    bool hasStepped() const { return stepped_; }

    double elapsed_ = 0;

private:
    float duration_;
    bool stepped_ = false;
};

// A finite action that changes its node gradually: update(t) is called every frame with the progress.
class ActionInterval : public FiniteTimeAction {
protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
};

// A finite action of duration 0: update(1) runs in the first frame, which it then finishes.
class ActionInstant : public FiniteTimeAction {
protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

}  // namespace engine
