#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        parts.push_back(action);
        duration += action->getDuration();
    }
    if (parts.empty()) return nullptr;
    return autoreleased(new Sequence(parts, duration));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, float duration) : ActionInterval(duration) {
    for (FiniteTimeAction* action : actions)
        actions_.pushBack(action);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    overshoot_ = 0;
}

void Sequence::stop() {
    // Earlier parts were stopped as they finished and later ones have not started, so at most the
    // current part needs a stop.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

bool Sequence::isDone() const {
    return hasStepped() && current_ >= actions_.size();
}

double Sequence::getOvershoot() const {
    return isDone() ? overshoot_ : 0.0;
}

void Sequence::step(double dt) {
    advanceClock(dt);
    double remaining = dt;
    // With parts of 1 s and 2 s, a dt of 1.5 finishes the first and steps the second by 0.5.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        action->step(remaining);
        // A part may have stopped this sequence (by stopping its node's actions).
        if (target_ == nullptr) return;
        if (!action->isDone()) return;
        remaining = action->getOvershoot();
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
    overshoot_ = remaining;
}

}  // namespace engine
