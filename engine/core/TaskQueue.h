#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from other threads (HTTP completions, platform callbacks). Any thread may
// post; the main loop step runs everything posted so far, in order, on the main thread.
class TaskQueue {
public:
    using Task = std::function<void()>;

    // The queue the main loop step drains.
    static TaskQueue& main();

    void post(Task task);
    // Runs the tasks posted before this call; tasks they post run on the next call. Returns how many ran.
    size_t runPending();
    size_t pendingCount() const;
    // Drops the tasks not run yet, unrun (a fresh program has none).
    void discardPending();

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
