#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        parts.push_back(action);
        duration = std::max(duration, action->getDuration());
    }
    if (parts.empty()) return nullptr;
    return autoreleased(new Spawn(parts, duration));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration) : ActionInterval(duration) {
    for (FiniteTimeAction* action : actions)
        actions_.pushBack(action);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    running_.assign(actions_.size(), true);
    for (FiniteTimeAction* action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop() {
    // The flags are empty until the first start, so the second bound keeps an earlier stop from
    // reading past their end.
    for (size_t i = 0; i < actions_.size() && i < running_.size(); ++i) {
        if (running_[i]) actions_[i]->stop();
        running_[i] = false;
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    // none_of is true for an empty list, so hasStepped keeps a spawn that was never started from
    // counting as done.
    return hasStepped() &&
           std::none_of(running_.begin(), running_.end(), [](bool running) { return running; });
}

void Spawn::step(double dt) {
    advanceClock(dt);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        actions_[i]->step(dt);
        if (target_ == nullptr) return;
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            running_[i] = false;
        }
    }
}

}  // namespace engine
