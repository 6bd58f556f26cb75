#include "engine/net/HttpClient.h"

// The browser build sends through the browser (backends/web) and has no libcurl.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/core/TaskQueue.h"
#include "engine/net/HttpWorker.h"

namespace engine {

namespace {

bool hasFetchableScheme(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() {
    // The worker posts into the main task queue; making sure it exists first makes it outlive this client at
    // exit.
    TaskQueue::main();
#ifndef __EMSCRIPTEN__
    curl_global_init(CURL_GLOBAL_DEFAULT);
#endif
}

HttpClient::~HttpClient() {
    // At exit only the worker is stopped. The requests still held are left to the end of the process:
    // releasing them would run their targets' destructors after other singletons may already be gone.
    worker_.reset();
#ifndef __EMSCRIPTEN__
    curl_global_cleanup();
#endif
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const uint64_t id = nextId_++;
    outstanding_.emplace(id, request);
    if (!session_) session_ = std::make_shared<char>();

    if (!hasFetchableScheme(request->url())) {
        HttpOutcome refused;
        refused.errorText = "unsupported address (only http:// and https:// are fetched): " + request->url();
        postCompletion(session_, id, std::move(refused));
        return;
    }
    if (!worker_) {
        worker_ = std::make_unique<HttpWorker>(
            [this, session = std::weak_ptr<char>(session_)](uint64_t doneId, HttpOutcome outcome) {
                postCompletion(session, doneId, std::move(outcome));
            });
    }
    HttpTransfer transfer;
    transfer.id = id;
    transfer.url = request->url();
    transfer.method = request->method();
    transfer.body = request->body();
    transfer.headers = request->headers();
    transfer.connectTimeout = connectTimeout_;
    transfer.totalTimeout = totalTimeout_;
    worker_->enqueue(std::move(transfer));
}

// Runs on the worker thread, and in `send` for refused addresses.
void HttpClient::postCompletion(std::weak_ptr<char> session, uint64_t id, HttpOutcome outcome) {
    TaskQueue::main().post([this, session, id, outcome = std::move(outcome)]() mutable {
        if (session.lock()) complete(id, std::move(outcome));
    });
}

void HttpClient::complete(uint64_t id, HttpOutcome outcome) {
    auto found = outstanding_.find(id);
    if (found == outstanding_.end()) return;
    HttpRequest* request = found->second;
    outstanding_.erase(found);
    auto* response = new HttpResponse(request, outcome.succeeded, outcome.statusCode, std::move(outcome.body),
                                      std::move(outcome.errorText));
    if (request->callback()) request->callback()(this, response);
    response->release();
    request->release();
}

void HttpClient::shutdown() {
    worker_.reset();
    session_.reset();
    // Releasing may run a target's destructor, which may send again; that request belongs to the next
    // session.
    auto dropped = std::move(outstanding_);
    outstanding_.clear();
    for (auto& [id, request] : dropped)
        request->release();
}

void HttpClient::reset() {
    shutdown();
    connectTimeout_ = kDefaultConnectTimeout;
    totalTimeout_ = kDefaultTotalTimeout;
}

}  // namespace engine
