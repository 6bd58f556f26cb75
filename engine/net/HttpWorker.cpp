/*
 * Passes transfers from callers to one thread through a queue guarded by a mutex; performing and
 * delivering happen outside the lock, so enqueue never waits for the network.
 */
#include "engine/net/HttpWorker.h"

namespace engine {

HttpWorker::HttpWorker(HttpTransport::Deliver deliver, Perform perform, std::function<void()> interrupt)
    : deliver_(std::move(deliver)), perform_(std::move(perform)), interrupt_(std::move(interrupt)) {
    // Started in the body, once every member that run uses is initialised.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that run cannot miss the wake-up between testing its condition
        // and sleeping.
        stopping_ = true;
    }
    wake_.notify_all();
    // Comes after the flag, so an interrupted perform already sees stopping_ as true.
    interrupt_();
    thread_.join();
}

void HttpWorker::enqueue(HttpTransfer transfer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(transfer));
    }
    wake_.notify_one();
}

void HttpWorker::run() {
    for (;;) {
        HttpTransfer transfer;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            transfer = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpOutcome outcome = perform_(transfer, stopping_);
        if (stopping_) return;
        deliver_(transfer.id, std::move(outcome));
    }
}

}  // namespace engine
