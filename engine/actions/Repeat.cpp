#include "engine/actions/Repeat.h"

#include "engine/core/Scheduler.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    overshoot_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->getTarget() != nullptr) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    // Without hasStepped, a repeat of zero times would be done before its first step.
    return hasStepped() && completed_ >= times_;
}

double Repeat::getOvershoot() const {
    return isDone() ? overshoot_ : 0.0;
}

void Repeat::step(double dt) {
    advanceClock(dt);
    double remaining = dt;
    // With three runs of 1 s and a dt of 2.5, two runs finish here and the third is stepped by
    // 0.5.
    while (completed_ < times_) {
        inner_->step(remaining);
        // The inner step may have stopped this action; going on would restart the inner one on a
        // null node.
        if (target_ == nullptr) return;
        if (!inner_->isDone()) return;
        // Read before the restart, because starting a nested repeat or sequence sets its overshoot
        // back to 0.
        remaining = inner_->getOvershoot();
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    overshoot_ = remaining;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (action == nullptr) return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    inner_->step(dt);
    while (target_ != nullptr && inner_->isDone()) {
        const double remaining = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A run of zero duration would loop without end within one frame; it waits for the next instead.
        if (inner_->getDuration() <= Scheduler::kTimeEpsilon) return;
        inner_->step(remaining);
    }
}

}  // namespace engine
