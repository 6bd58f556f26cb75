#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

// The worker thread of a transport whose transfers block (libcurl's): runs queued transfers one at a time
// through perform and hands each outcome to deliver, on the worker thread. Destroying it raises the stop
// flag that perform is given, calls interrupt so that a perform waiting on the network returns at once, drops
// the queue and joins the thread; an outcome finished after the stop is not delivered.
class HttpWorker {
public:
    using Perform =
        std::function<HttpOutcome(const HttpTransfer& transfer, const std::atomic<bool>& stopping)>;

    HttpWorker(HttpTransport::Deliver deliver, Perform perform, std::function<void()> interrupt);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void enqueue(HttpTransfer transfer);

private:
    void run();

    HttpTransport::Deliver deliver_;
    Perform perform_;
    std::function<void()> interrupt_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpTransfer> queue_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
