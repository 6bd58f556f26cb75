#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// The outcome of one request, made by the client and handed to the request's completion on the main thread.
// A completion that keeps it beyond its own return retains it.
class HttpResponse : public Ref {
public:
    // The transfer completed and the server answered with a 2xx status. Any other answer is a failure whose
    // status code and body are still kept.
    bool succeeded() const { return succeeded_; }
    // The HTTP status, 0 when no answer arrived (refused, timed out, address rejected).
    long statusCode() const { return statusCode_; }
    // The answer's bytes as received, which need not be text.
    const std::vector<char>& body() const { return body_; }
    std::string bodyText() const { return std::string(body_.begin(), body_.end()); }
    // Why the request failed, empty on success.
    const std::string& errorText() const { return errorText_; }
    HttpRequest* request() const { return request_.get(); }

private:
    friend class HttpClient;
    HttpResponse(HttpRequest* request, bool succeeded, long statusCode, std::vector<char> body,
                 std::string errorText)
        : request_(request),
          succeeded_(succeeded),
          statusCode_(statusCode),
          body_(std::move(body)),
          errorText_(std::move(errorText)) {}

    RefPtr<HttpRequest> request_;
    bool succeeded_;
    long statusCode_;
    std::vector<char> body_;
    std::string errorText_;
};

}  // namespace engine
