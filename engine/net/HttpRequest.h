#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

enum class HttpMethod { Get, Post, Put, Delete };

// One request for the HTTP client. The client retains the request from `send` until its completion has run,
// and the request retains its response target, so a target stays alive until it has received its answer.
// Fields are copied when the request is sent; changing them afterwards does not affect that transfer.
class HttpRequest : public Ref {
public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();

    // Only http:// and https:// addresses are fetched; any other is answered with a failure.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void setMethod(HttpMethod method) { method_ = method; }
    HttpMethod method() const { return method_; }
    // Sent with POST and PUT, and with DELETE when not empty.
    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }
    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    // The most bytes of the answer's body taken as they arrive (compressed, when the server compresses), and
    // the most it may decode to. An answer past either ends as a failure that says so, its body dropped; the
    // transfer stops there, so a stranger's endless or exploding answer costs no more than the limit.
    static constexpr size_t kDefaultMaxBodySize = 64 * 1024;
    void setMaxBodySize(size_t bytes) { maxBodySize_ = bytes; }
    size_t maxBodySize() const { return maxBodySize_; }
    void setMaxDecodedSize(size_t bytes) { maxDecodedSize_ = bytes; }
    size_t maxDecodedSize() const { return maxDecodedSize_; }

    // The completion, run on the main thread inside a main loop step.
    void setResponseCallback(Callback callback) { setResponseCallback(nullptr, std::move(callback)); }
    // As above, keeping target retained until the completion has run.
    void setResponseCallback(Ref* target, Callback callback);
    // A member function of target as the completion; target is retained until it has run.
    template <typename T>
    void setResponseCallback(T* target, void (T::*method)(HttpClient*, HttpResponse*)) {
        setResponseCallback(target, [target, method](HttpClient* client, HttpResponse* response) {
            (target->*method)(client, response);
        });
    }
    Ref* target() const { return target_.get(); }
    const Callback& callback() const { return callback_; }

private:
    HttpRequest() = default;

    std::string url_;
    HttpMethod method_ = HttpMethod::Get;
    std::string body_;
    std::vector<std::string> headers_;
    std::string tag_;
    size_t maxBodySize_ = kDefaultMaxBodySize;
    size_t maxDecodedSize_ = kDefaultMaxBodySize;
    RefPtr<Ref> target_;
    Callback callback_;
};

}  // namespace engine
