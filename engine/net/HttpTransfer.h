#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What a transport needs of a request: plain copies, so no transport touches reference counts.
struct HttpTransfer {
    uint64_t id = 0;
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::vector<std::string> headers;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
    // The request's limits on the answer's body (HttpRequest::setMaxBodySize, setMaxDecodedSize).
    size_t maxBodySize = 0;
    size_t maxDecodedSize = 0;
};

// How a transfer ended, as a transport reports it.
struct HttpOutcome {
    bool succeeded = false;
    long statusCode = 0;
    std::vector<char> body;
    std::string errorText;
    // The transport stopped the transfer because the answer's body went past one of its limits.
    bool overLimit = false;

    // Adds decoded bytes of the answer's body. False, with the outcome failed as over the limit, when they
    // would take the body past maxDecodedSize; the body is dropped then.
    bool appendBody(const char* data, size_t size, size_t maxDecodedSize);
    // Fails the outcome, dropping the body, because the body as sent (compressed, when the server compresses)
    // is larger than maxBodySize.
    void refuseBody(size_t maxBodySize);
};

}  // namespace engine
