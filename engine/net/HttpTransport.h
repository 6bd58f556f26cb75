#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpTransfer.h"

namespace engine {

// The network stack under the HTTP client, one per platform (a backend: libcurl on desktops and phones, the
// browser's Fetch on the web page). It runs the client's transfers one at a time in the order given, keeps
// to each transfer's time and size limits, and reports every outcome once through the Deliver it was made
// with, from whatever thread it works on. Destroying it aborts the transfer in flight at once (without
// waiting for a timeout) and drops the queue; nothing is delivered afterwards.
class HttpTransport {
public:
    using Deliver = std::function<void(uint64_t id, HttpOutcome outcome)>;
    // Makes a transport; the client calls it when it first sends after starting or shutting down.
    using Factory = std::function<std::unique_ptr<HttpTransport>(Deliver deliver)>;

    virtual ~HttpTransport() = default;

    // Called on the main thread.
    virtual void enqueue(HttpTransfer transfer) = 0;
};

}  // namespace engine
