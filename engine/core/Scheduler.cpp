/*
 * Keeps two lists, per-frame updates sorted by priority and timers in scheduling order, and gives
 * the live, unpaused entries the step's time. An entry is removed in two steps: it is marked dead
 * at once, which hides it from lookups and from the running loop, and purgeDead erases it when no
 * update is running. New timers are appended to their list even during an update, while new
 * per-frame updates wait in pendingUpdates_ until the loops are done. The updating_ flag chooses
 * between these paths, which keeps the indices of a running loop valid.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    Callback callback;
    const void* target;
    std::string key;
    double interval;
    double delay;
    unsigned repeat;
    bool paused;
    bool useDelay;
    bool dead = false;
    unsigned fired = 0;
    double elapsed = 0;

    void fire(double dt) {
        // The callback may unschedule this timer (or all of the target's); the shared pointer held by the
        // update loop keeps the timer itself alive.
        callback(dt);
        ++fired;
        // With repeat 2 the third firing makes fired 3, which is over 2, so the timer ends after
        // repeat + 1 calls; repeat 0 fires once.
        if (repeat != kRepeatForever && fired > repeat) dead = true;
    }

    // Surplus time stays in `elapsed` (possibly a hair below zero after an epsilon firing), so periods do not
    // drift.
    void advance(double dt) {
        elapsed += dt;
        // With delay 0.5, interval 1 and a single step of 2 s, the delay firing leaves 1.5, the
        // loop below fires once more, and 0.5 is carried to the next step.
        if (useDelay) {
            if (elapsed < delay - kTimeEpsilon) return;
            elapsed -= delay;
            useDelay = false;
            fire(delay);
            // Without an interval the delay firing is this update's only one; the surplus is
            // dropped and the every-update firings start with the next step.
            if (interval <= 0) {
                elapsed = 0;
                return;
            }
        }
        if (interval <= 0) {
            // Every update, once.
            if (!dead) fire(elapsed);
            elapsed = 0;
            return;
        }
        // A step longer than the interval fires several times, each call receiving the interval
        // and not the step. The two flags are tested every round because the callback can change
        // them.
        while (!dead && !paused && elapsed >= interval - kTimeEpsilon) {
            elapsed -= interval;
            fire(interval);
        }
    }
};

struct Scheduler::UpdateEntry {
    Callback callback;
    const void* target;
    int priority;
    bool paused;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Dead timers can stay listed until the next purge, so they are skipped; otherwise a replaced
// timer could be found in place of its successor.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    // A target scheduled during the running update has its entry in the pending list, so both are
    // searched.
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target == target) return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Only marked, since this may run inside a callback while update walks timers_ by index;
    // erasing would shift the timers behind it.
    if (Timer* existing = findTimer(key, target)) existing->dead = true;
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->paused = paused;
    timer->useDelay = delay > 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) timer->dead = true;
    if (!updating_) purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::insertUpdate(std::shared_ptr<UpdateEntry> entry) {
    // upper_bound finds the place after equal priorities: adding 0 to -1, 0, 5 puts it between 0
    // and 5, so ties keep insertion order.
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), entry->priority,
        [](int priority, const std::shared_ptr<UpdateEntry>& other) { return priority < other->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    if (UpdateEntry* existing = findUpdate(target)) existing->dead = true;
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        purgeDead();
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (UpdateEntry* entry = findUpdate(target)) entry->dead = true;
    if (!updating_) purgeDead();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->dead = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->dead = true;
        }
    }
    if (!updating_) purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->priority != kSystemPriority) entry->dead = true;
        }
    }
    if (!updating_) purgeDead();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    bool any = false;
    for (const auto& timer : timers_) {
        if (timer->dead || timer->target != target) continue;
        if (!timer->paused) return false;
        any = true;
    }
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (entry->dead || entry->target != target) continue;
            if (!entry->paused) return false;
            any = true;
        }
    }
    return any;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

void Scheduler::purgeDead() {
    auto isDead = [](const auto& item) { return item->dead; };
    // remove_if keeps the order of the survivors, on which priority and scheduling order rest.
    // pendingUpdates_ is left alone; update drops its dead entries when merging.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isDead), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isDead), updates_.end());
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Indices, not iterators: callbacks may schedule (appending to timers_) or unschedule (marking dead)
    // freely.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<UpdateEntry> entry = updates_[i];
        if (!entry->dead && !entry->paused) entry->callback(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Held by value because a callback that schedules a timer can make timers_ reallocate
        // under a reference.
        std::shared_ptr<Timer> timer = timers_[i];
        if (!timer->dead && !timer->paused) timer->advance(dt);
    }
    updating_ = false;
    purgeDead();
    for (auto& entry : pendingUpdates_) {
        // An entry unscheduled or replaced before the update ended is dead by now and goes with
        // the clear below.
        if (!entry->dead) insertUpdate(std::move(entry));
    }
    pendingUpdates_.clear();
}

}  // namespace engine
