/*
 * Collects an answer's decoded bytes and turns the outcome into a failure without a body when a
 * size limit is passed.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>

namespace engine {

bool HttpOutcome::appendBody(const char* data, size_t size, size_t maxDecodedSize) {
    // Subtracting avoids overflow in a sum, and min keeps the difference from wrapping: with limit
    // 10 and 8 bytes held, 2 more fit, 3 fail.
    if (size > maxDecodedSize - std::min(body.size(), maxDecodedSize)) {
        overLimit = true;
        succeeded = false;
        body.clear();
        errorText = "the answer's body decodes to more than the limit of " + std::to_string(maxDecodedSize) +
                    " bytes";
        return false;
    }
    body.insert(body.end(), data, data + size);
    return true;
}

void HttpOutcome::refuseBody(size_t maxBodySize) {
    overLimit = true;
    succeeded = false;
    body.clear();
    errorText = "the answer's body is larger than the limit of " + std::to_string(maxBodySize) + " bytes";
}

}  // namespace engine
