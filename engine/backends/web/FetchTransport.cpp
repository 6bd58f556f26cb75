/*
 * Sends queued HTTP transfers through emscripten's Fetch API, one at a time. enqueue adds to the
 * queue, and startNext moves its front into a heap-allocated Flight that travels as the fetch's
 * userData. Both callbacks end in Flight::finish, which builds the outcome, closes the fetch,
 * frees the record and calls finished to deliver the outcome and start the next transfer. Nothing
 * here is locked, so all calls must come from one thread.
 */
#include "engine/backends/web/FetchTransport.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <deque>

#include "engine/net/HttpClient.h"

namespace engine {

namespace {

const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

class Transport;

// The transfer in flight. Closing an unfinished fetch calls its error callback at once, which then only frees
// the record.
struct Flight {
    Transport* transport = nullptr;
    bool closing = false;
    // The record owns the body and header strings that the fetch attributes point to, so they last
    // as long as the fetch.
    HttpTransfer transfer;
    std::vector<std::string> headerParts;  // "name", "value", ... for the Fetch API's header list
    std::vector<const char*> headerList;
    emscripten_fetch_t* fetch = nullptr;

    static void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
    static void onError(emscripten_fetch_t* fetch) { finish(fetch, false); }
    // Delivers the outcome, frees the record and starts the transport's next transfer.
    static void finish(emscripten_fetch_t* fetch, bool transportOk);
};

class Transport final : public HttpTransport {
public:
    explicit Transport(Deliver deliver) : deliver_(std::move(deliver)) {}
    ~Transport() override {
        queue_.clear();
        if (flight_) {
            // Must be set before the close, which runs the error callback at once; finish would
            // otherwise call back into this object during its destruction.
            flight_->closing = true;
            emscripten_fetch_close(flight_->fetch);
        }
    }

    void enqueue(HttpTransfer transfer) override {
        queue_.push_back(std::move(transfer));
        startNext();
    }

    void finished(uint64_t id, HttpOutcome outcome) {
        // Cleared first, so that a transfer enqueued from within deliver_ can start at once; the
        // startNext below then finds flight_ set and does nothing.
        flight_ = nullptr;
        deliver_(id, std::move(outcome));
        startNext();
    }

private:
    void startNext();

    Deliver deliver_;
    std::deque<HttpTransfer> queue_;
    Flight* flight_ = nullptr;
};

void Transport::startNext() {
    // A loop, because a refused fetch leaves flight_ null and the next queued transfer is then
    // tried straight away.
    while (!flight_ && !queue_.empty()) {
        auto* flight = new Flight;
        flight->transport = this;
        flight->transfer = std::move(queue_.front());
        queue_.pop_front();
        for (const std::string& line : flight->transfer.headers) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            // Skips spaces after the colon: "Accept:  text/plain" gives "Accept" and "text/plain",
            // and "X-Empty:" gives an empty value. A line without a colon is dropped.
            const size_t value = line.find_first_not_of(' ', colon + 1);
            flight->headerParts.push_back(line.substr(0, colon));
            flight->headerParts.push_back(value == std::string::npos ? "" : line.substr(value));
        }
        // Pointers are taken only once headerParts is complete, since a later push_back could move
        // the strings and leave them dangling.
        for (const std::string& part : flight->headerParts)
            flight->headerList.push_back(part.c_str());
        flight->headerList.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // The init call zeroed the struct, so copying at most one byte less than the array leaves
        // a terminator.
        std::strncpy(attr.requestMethod, methodName(flight->transfer.method), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = flight->headerList.data();
        if (!flight->transfer.body.empty()) {
            attr.requestData = flight->transfer.body.data();
            attr.requestDataSize = flight->transfer.body.size();
        }
        attr.timeoutMSecs = static_cast<unsigned long>(flight->transfer.totalTimeout.count());
        attr.userData = flight;
        attr.onsuccess = Flight::onSuccess;
        attr.onerror = Flight::onError;
        flight_ = flight;
        flight->fetch = emscripten_fetch(&attr, flight->transfer.url.c_str());
        if (!flight->fetch) {
            HttpOutcome outcome;
            outcome.errorText = "the browser refused the request";
            const uint64_t id = flight->transfer.id;
            delete flight;
            flight_ = nullptr;
            deliver_(id, std::move(outcome));
        }
    }
}

void Flight::finish(emscripten_fetch_t* fetch, bool transportOk) {
    auto* flight = static_cast<Flight*>(fetch->userData);
    if (flight->closing) {
        delete flight;
        return;
    }
    const HttpTransfer& transfer = flight->transfer;
    HttpOutcome outcome;
    outcome.statusCode = fetch->status;
    // Status 0 in the error callback means no HTTP answer came; a 404 has its status and falls
    // through to "HTTP status 404".
    if (!transportOk && fetch->status == 0) {
        outcome.errorText = "the request failed (network, timeout or refused by the browser)";
    } else if (fetch->status < 200 || fetch->status >= 300) {
        outcome.errorText = "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > transfer.maxBodySize) {
        outcome.refuseBody(transfer.maxBodySize);
    } else if (outcome.appendBody(fetch->data, fetch->numBytes, transfer.maxDecodedSize)) {
        outcome.succeeded = true;
    }
    Transport* transport = flight->transport;
    // Copied out because transfer refers into the record deleted below.
    const uint64_t id = transfer.id;
    emscripten_fetch_close(fetch);
    delete flight;
    transport->finished(id, std::move(outcome));
}

}  // namespace

void FetchTransport::install() {
    HttpClient::getInstance()->setTransportFactory(
        [](HttpTransport::Deliver deliver) { return std::make_unique<Transport>(std::move(deliver)); });
}

}  // namespace engine
