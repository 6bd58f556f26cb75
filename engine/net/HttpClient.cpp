#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/core/TaskQueue.h"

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

// An address as the log may show it: the query can hold keys.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() {
    // The transport posts into the main task queue; making sure it exists first makes it outlive this client
    // at exit.
    TaskQueue::main();
}

HttpClient::~HttpClient() {
    // At exit only the transport is stopped. The requests still held are left to the end of the process:
    // releasing them would run their targets' destructors after other singletons may already be gone.
    transport_.reset();
}

void HttpClient::setTransportFactory(HttpTransport::Factory factory) {
    shutdown();
    factory_ = std::move(factory);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const uint64_t id = nextId_++;
    outstanding_.emplace(id, request);
    if (!session_) session_ = std::make_shared<char>();

    if (!hasFetchableScheme(request->url()) || !factory_) {
        HttpOutcome refused;
        refused.errorText =
            factory_ ? "unsupported address (only http:// and https:// are fetched): " + request->url()
                     : "no HTTP transport is installed";
        postCompletion(session_, id, std::move(refused));
        return;
    }
    if (!transport_) {
        transport_ =
            factory_([this, session = std::weak_ptr<char>(session_)](uint64_t doneId, HttpOutcome outcome) {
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
    transfer.maxBodySize = request->maxBodySize();
    transfer.maxDecodedSize = request->maxDecodedSize();
    transport_->enqueue(std::move(transfer));
}

// Runs on the transport's thread, and in `send` for refused requests.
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
    if (outcome.overLimit)
        log(LogLevel::Warning, "warning! HTTP: the answer of %s was refused: %s",
            withoutQuery(request->url()).c_str(), outcome.errorText.c_str());
    auto* response = new HttpResponse(request, outcome.succeeded, outcome.statusCode, std::move(outcome.body),
                                      std::move(outcome.errorText));
    if (request->callback()) request->callback()(this, response);
    response->release();
    request->release();
}

void HttpClient::shutdown() {
    transport_.reset();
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
