/*
 * Keeps the clock of finite actions: starting binds the node and zeroes the time, and each step
 * adds dt before applying the resulting progress.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/core/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

bool FiniteTimeAction::isDone() const {
    // Requires a step, so an action of duration 0 is not done before its first frame.
    return stepped_ && elapsed_ >= duration_ - Scheduler::kTimeEpsilon;
}

void FiniteTimeAction::step(double dt) {
    advanceClock(dt);
    update(progress());
}

double FiniteTimeAction::getOvershoot() const {
    // An action done within the tolerance may have elapsed slightly less than its duration; the
    // clamp keeps that from becoming negative.
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

float FiniteTimeAction::progress() const {
    if (duration_ <= 0 || isDone()) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

}  // namespace engine
