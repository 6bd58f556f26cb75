#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What the worker thread needs of a request: plain copies, so the worker never touches reference counts.
struct HttpTransfer {
    uint64_t id = 0;
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::vector<std::string> headers;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
};

struct HttpOutcome {
    bool succeeded = false;
    long statusCode = 0;
    std::vector<char> body;
    std::string errorText;
};

// The HTTP client's worker thread: runs queued transfers one at a time with libcurl and reports each outcome
// through `deliver`, on the worker thread. Destroying it aborts the transfer in flight without waiting for
// any timeout (a wake-up interrupts curl's wait) and drops the queue.
class HttpWorker {
public:
    using Deliver = std::function<void(uint64_t id, HttpOutcome outcome)>;

    explicit HttpWorker(Deliver deliver);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void enqueue(HttpTransfer transfer);

private:
    // The browser's transfer record (engine/backends/web), which completes its transfer through these
    // members.
    friend struct Flight;

    void run();
    HttpOutcome perform(const HttpTransfer& transfer);

    Deliver deliver_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpTransfer> queue_;
    std::atomic<bool> stopping_{false};
    void* multi_;  // CURLM*, kept out of this header
    std::thread thread_;
};

}  // namespace engine
