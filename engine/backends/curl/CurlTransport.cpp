#include "engine/backends/curl/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpWorker.h"

namespace engine {

namespace {

std::mutex trustedMutex;
std::string trustedCertificates;

std::string trusted() {
    std::lock_guard<std::mutex> lock(trustedMutex);
    return trustedCertificates;
}

// What libcurl's callbacks of one transfer need.
struct Receiving {
    const HttpTransfer& transfer;
    HttpOutcome& outcome;
};

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* receiving = static_cast<Receiving*>(userData);
    const size_t bytes = size * count;
    // Returning fewer bytes than given ends the transfer with a write error.
    return receiving->outcome.appendBody(data, bytes, receiving->transfer.maxDecodedSize) ? bytes : 0;
}

// libcurl counts the body's bytes as they arrive, before decoding: a compressed or chunked answer that goes
// on and on is stopped here even while it decodes to little.
int watchReceived(void* userData, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* receiving = static_cast<Receiving*>(userData);
    if (static_cast<uint64_t>(received) <= receiving->transfer.maxBodySize) return 0;
    receiving->outcome.refuseBody(receiving->transfer.maxBodySize);
    return 1;
}

// Sets the method and, where the method carries one, the body. The body stays owned by the transfer, which
// outlives the easy handle.
void setMethod(CURL* easy, const HttpTransfer& transfer) {
    switch (transfer.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            return;
        case HttpMethod::Post:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            break;
        case HttpMethod::Put:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            if (transfer.body.empty()) return;
            break;
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
}

void setLimits(CURL* easy, const HttpTransfer& transfer, Receiving& receiving) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.totalTimeout.count()));
    // An answer whose Content-Length is over the limit is refused before its body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodySize));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, watchReceived);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &receiving);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiving);
}

// Runs transfers with libcurl's multi interface, which waits in curl_multi_poll: curl_multi_wakeup from the
// worker's stop interrupts that wait, so a shutdown never waits for a slow server or a timeout.
class Transport final : public HttpTransport {
public:
    explicit Transport(Deliver deliver)
        : multi_(curl_multi_init()),
          worker_(
              std::in_place, std::move(deliver),
              [this](const HttpTransfer& transfer, const std::atomic<bool>& stopping) {
                  return perform(transfer, stopping);
              },
              [this] { curl_multi_wakeup(multi_); }) {}
    ~Transport() override {
        worker_.reset();
        curl_multi_cleanup(multi_);
    }

    void enqueue(HttpTransfer transfer) override { worker_->enqueue(std::move(transfer)); }

private:
    HttpOutcome perform(const HttpTransfer& transfer, const std::atomic<bool>& stopping);
    // Runs easy in the multi handle until it is done or the worker stops; false when stopped.
    bool drive(CURL* easy, CURLcode& result, HttpOutcome& outcome, const std::atomic<bool>& stopping);

    CURLM* multi_;
    std::optional<HttpWorker> worker_;
};

HttpOutcome Transport::perform(const HttpTransfer& transfer, const std::atomic<bool>& stopping) {
    HttpOutcome outcome;
    CURL* easy = curl_easy_init();
    if (!easy) {
        outcome.errorText = "could not start an HTTP transfer";
        return outcome;
    }
    Receiving receiving{transfer, outcome};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Redirects are followed, but like the first address they may only lead to http or https.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    const std::string certificates = trusted();
    if (!certificates.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.c_str());
    setLimits(easy, transfer, receiving);
    setMethod(easy, transfer);
    curl_slist* headers = nullptr;
    for (const std::string& line : transfer.headers)
        headers = curl_slist_append(headers, line.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    CURLcode result = CURLE_OK;
    const bool finished = drive(easy, result, outcome, stopping);
    if (finished) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.statusCode);
        if (result == CURLE_FILESIZE_EXCEEDED) {
            outcome.refuseBody(transfer.maxBodySize);
        } else if (outcome.overLimit) {
            // The callback that stopped the transfer said why.
        } else if (result != CURLE_OK) {
            outcome.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        } else if (outcome.statusCode < 200 || outcome.statusCode >= 300) {
            outcome.errorText = "HTTP status " + std::to_string(outcome.statusCode);
        } else {
            outcome.succeeded = true;
        }
    } else if (outcome.errorText.empty()) {
        outcome.errorText = "aborted: the HTTP client shut down";
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return outcome;
}

bool Transport::drive(CURL* easy, CURLcode& result, HttpOutcome& outcome, const std::atomic<bool>& stopping) {
    curl_multi_add_handle(multi_, easy);
    bool finished = false;
    while (!finished && !stopping) {
        int running = 0;
        CURLMcode status = curl_multi_perform(multi_, &running);
        if (status == CURLM_OK && running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
            finished = true;
        } else if (status == CURLM_OK) {
            status = curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        if (status != CURLM_OK) {
            outcome.errorText = curl_multi_strerror(status);
            break;
        }
    }
    curl_multi_remove_handle(multi_, easy);
    return finished;
}

}  // namespace

void CurlTransport::install() {
    // Once per process: libcurl's global state (TLS included) stays until the process ends, as transfers
    // may still be aborted while static objects are destroyed.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    HttpClient::getInstance()->setTransportFactory(
        [](HttpTransport::Deliver deliver) { return std::make_unique<Transport>(std::move(deliver)); });
}

void CurlTransport::setTrustedCertificates(const std::string& pemFile) {
    std::lock_guard<std::mutex> lock(trustedMutex);
    trustedCertificates = pemFile;
}

}  // namespace engine
