#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// Sends requests one after another through the installed transport and hands each completion to the main
// thread's task queue, so completions run on the main thread inside a main loop step, never inside `send`.
// Every member is for the main thread.
class HttpClient {
public:
    static HttpClient* getInstance();

    // The program's network stack (CurlTransport::install, FetchTransport::install do this). Shuts down what
    // is in flight; the next send makes a transport with factory. Kept by reset.
    void setTransportFactory(HttpTransport::Factory factory);

    // Retains request until its completion has run (or the client shuts down) and queues it. An address that
    // is not http:// or https://, or a send while no transport is installed, is not fetched: its completion
    // reports a failure saying so. An answer refused for its size also writes one warning to the log.
    void send(HttpRequest* request);

    // Limits for requests sent from now on: establishing the connection (default 10 s) and the whole transfer
    // (default 30 s). A request over either limit completes as a failure.
    void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    void setTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    std::chrono::milliseconds totalTimeout() const { return totalTimeout_; }

    // Aborts the transfer in flight at once, drops queued requests and completions not yet run, releases
    // their requests and stops the transport (its worker thread, where it has one). No completion of a
    // request sent before runs afterwards. A later `send` starts a new transport.
    void shutdown();

    // What shutdown does, and the default time limits again.
    void reset();

    // Number of requests sent whose completion has not run yet.
    size_t outstandingCount() const { return outstanding_.size(); }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();

    void complete(uint64_t id, HttpOutcome outcome);
    void postCompletion(std::weak_ptr<char> session, uint64_t id, HttpOutcome outcome);

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{std::chrono::seconds(10)};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{std::chrono::seconds(30)};

    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout_ = kDefaultTotalTimeout;
    HttpTransport::Factory factory_;
    std::unique_ptr<HttpTransport> transport_;
    // Requests by id, each holding the one reference the client took in `send`.
    std::unordered_map<uint64_t, HttpRequest*> outstanding_;
    // Completions posted to the task queue carry a weak handle to this; shutdown replaces it, so completions
    // posted before are dropped.
    std::shared_ptr<char> session_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
