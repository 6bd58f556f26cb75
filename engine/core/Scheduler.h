#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Runs per-frame updates and interval timers on the virtual clock the scene runner advances.
//
// Time is exact to within kTimeEpsilon: a timer whose accumulated time is within that of its interval fires,
// and the surplus is carried to the next period, so a 1 s timer fires exactly 10 times in 600 steps of 1/60 s
// even though sixty additions of 1/60 do not sum to exactly 1 in floating point.
//
// Order within one update: per-frame updates by ascending priority (insertion order among equal priorities),
// then timers in the order they were scheduled. Anything scheduled during an update first runs on the next
// one and receives no share of the current step's time; anything unscheduled during an update does not run
// again, even later in the same update.
//
// Targets are opaque keys (usually the node that owns the callback); the scheduler never dereferences them.
class Scheduler {
public:
    // Receives seconds; callables taking a float are accepted too.
    using Callback = std::function<void(double)>;

    // Accumulated-time slack within which a timer fires and a finite action completes (seconds).
    static constexpr double kTimeEpsilon = 1e-5;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // Priority of the action manager's update: before every other per-frame update.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Interval timer under (target, key). It fires first `delay` seconds after scheduling when delay > 0,
    // else `interval` seconds after; then every `interval` seconds; `repeat + 1` times in all, or without end
    // for kRepeatForever. An interval of 0 fires once every update. The callback receives the time since its
    // previous firing (or since scheduling). Scheduling an existing (target, key) replaces that timer: the
    // new one counts from now, so re-scheduling never makes a timer fire early.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Fires every `interval` seconds without end.
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, called once per update with the step's time. A target has at most one; a
    // second call replaces the first.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // Removes the target's timers and per-frame update.
    void unscheduleAllForTarget(const void* target);
    // Removes every timer and update except those at kSystemPriority.
    void unscheduleAll();

    // A paused target's timers and update keep their state and receive no time until resumed. The state
    // applies to what the target has scheduled; anything scheduled later takes the `paused` flag of its own
    // call.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    // True when the target has something scheduled and all of it is paused.
    bool isTargetPaused(const void* target) const;

    // Advances the clock by dt seconds.
    void update(double dt);

    size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(const std::string& key, const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    void insertUpdate(std::shared_ptr<UpdateEntry> entry);
    void purgeDead();

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    // Updates scheduled while an update runs; merged into updates_ afterwards.
    std::vector<std::shared_ptr<UpdateEntry>> pendingUpdates_;
    bool updating_ = false;
};

}  // namespace engine
