// The HTTP client's worker in the browser, which has neither libcurl nor threads to wait in: transfers go
// through the browser's own requests (emscripten's Fetch API), one at a time as on the desktop, and their
// outcomes are delivered from the fetch callbacks on the main thread. The build puts this file in place of
// engine/net/HttpWorker.cpp; the class's thread stays unused and its curl-handle slot (multi_) holds the
// transfer in flight.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/HttpWorker.h"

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

}  // namespace

// The transfer in flight. Closing an unfinished fetch calls its error callback at once, which then only frees
// the record.
struct Flight {
    HttpWorker* worker = nullptr;
    bool closing = false;
    HttpTransfer transfer;
    std::vector<std::string> headerParts;  // "name", "value", ... for the Fetch API's header list
    std::vector<const char*> headerList;
    emscripten_fetch_t* fetch = nullptr;

    // Delivers the outcome, frees the record and starts the worker's next transfer.
    static void finish(emscripten_fetch_t* fetch, bool transportOk);
    static void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
    static void onError(emscripten_fetch_t* fetch) { finish(fetch, false); }
};

HttpWorker::HttpWorker(Deliver deliver) : deliver_(std::move(deliver)), multi_(nullptr) {}

HttpWorker::~HttpWorker() {
    stopping_ = true;
    queue_.clear();
    if (auto* flight = static_cast<Flight*>(multi_)) {
        flight->closing = true;
        emscripten_fetch_close(flight->fetch);
    }
}

void HttpWorker::enqueue(HttpTransfer transfer) {
    queue_.push_back(std::move(transfer));
    if (!multi_) run();
}

// Starts the next queued transfer, if any.
void HttpWorker::run() {
    while (!multi_ && !queue_.empty() && !stopping_) {
        auto* flight = new Flight;
        flight->worker = this;
        flight->transfer = std::move(queue_.front());
        queue_.pop_front();
        for (const std::string& line : flight->transfer.headers) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const size_t value = line.find_first_not_of(' ', colon + 1);
            flight->headerParts.push_back(line.substr(0, colon));
            flight->headerParts.push_back(value == std::string::npos ? "" : line.substr(value));
        }
        for (const std::string& part : flight->headerParts)
            flight->headerList.push_back(part.c_str());
        flight->headerList.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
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
        multi_ = flight;
        flight->fetch = emscripten_fetch(&attr, flight->transfer.url.c_str());
        if (!flight->fetch) {
            multi_ = nullptr;
            HttpOutcome outcome;
            outcome.errorText = "the browser refused the request";
            const uint64_t id = flight->transfer.id;
            delete flight;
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
    HttpOutcome outcome;
    outcome.statusCode = fetch->status;
    if (!transportOk && fetch->status == 0) {
        outcome.errorText = "the request failed (network, timeout or refused by the browser)";
    } else if (fetch->status < 200 || fetch->status >= 300) {
        outcome.errorText = "HTTP status " + std::to_string(fetch->status);
    } else {
        outcome.succeeded = true;
        outcome.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    HttpWorker* worker = flight->worker;
    const uint64_t id = flight->transfer.id;
    emscripten_fetch_close(fetch);
    delete flight;
    worker->multi_ = nullptr;
    worker->deliver_(id, std::move(outcome));
    worker->run();
}

}  // namespace engine
