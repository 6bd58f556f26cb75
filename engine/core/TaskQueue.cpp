/*
 * Keeps posted tasks in a vector behind a mutex and swaps it out whole to run or drop them, so a
 * task runs with the mutex free and may itself post.
 */
#include "engine/core/TaskQueue.h"

namespace engine {

TaskQueue& TaskQueue::main() {
    static TaskQueue queue;
    return queue;
}

void TaskQueue::post(Task task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::runPending() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (Task& task : batch)
        task();
    return batch.size();
}

void TaskQueue::discardPending() {
    // Declared outside the locked block, so the tasks are destroyed after the mutex is released.
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
}

size_t TaskQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
