/*
 * Runs HTTP transfers one at a time on a thread of its own. enqueue adds to a mutex-guarded queue;
 * run takes the oldest entry, has perform drive it through one libcurl multi handle kept for the
 * worker's lifetime, and passes the outcome to the deliver callback with no lock held. The
 * destructor sets stopping_, which both the queue wait and the transfer loop check, wakes
 * whichever is blocking, and joins the thread before freeing the multi handle.
 */
#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

namespace engine {

namespace {

// libcurl may call this many times per transfer, each time with the next piece of the body;
// returning a smaller count than it passed would make it fail the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<char>*>(userData);
    body->insert(body->end(), data, data + size * count);
    return size * count;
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
    // Without an explicit size libcurl would measure the body with strlen and cut it at the first
    // zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
}

}  // namespace

HttpWorker::HttpWorker(Deliver deliver) : deliver_(std::move(deliver)), multi_(curl_multi_init()) {
    // Started in the constructor body, once the members that run uses are initialised.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        // Holding the mutex keeps the flag from changing between the worker's check of its wait
        // condition and its going to sleep, which would lose the notification and hang the join.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // If no poll is waiting yet, libcurl makes the next one return at once, so a stop arriving
    // just before the poll is not missed.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::enqueue(HttpTransfer transfer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(transfer));
    }
    wake_.notify_one();
}

void HttpWorker::run() {
    for (;;) {
        HttpTransfer transfer;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            transfer = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpOutcome outcome = perform(transfer);
        if (stopping_) return;
        deliver_(transfer.id, std::move(outcome));
    }
}

HttpOutcome HttpWorker::perform(const HttpTransfer& transfer) {
    HttpOutcome outcome;
    CURL* easy = curl_easy_init();
    if (!easy) {
        outcome.errorText = "could not start an HTTP transfer";
        return outcome;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.totalTimeout.count()));
    // Redirects are followed, but like the first address they may only lead to http or https.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &outcome.body);
    setMethod(easy, transfer);
    curl_slist* headers = nullptr;
    for (const std::string& line : transfer.headers)
        headers = curl_slist_append(headers, line.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    // The multi interface waits in curl_multi_poll, which the destructor's curl_multi_wakeup interrupts, so a
    // shutdown never waits for a slow server or a timeout.
    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished && !stopping_) {
        int running = 0;
        CURLMcode status = curl_multi_perform(multi, &running);
        // Zero running handles means the single transfer has ended, well or badly; which of the
        // two is known only from its DONE message.
        if (status == CURLM_OK && running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
            finished = true;
        } else if (status == CURLM_OK) {
            status = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (status != CURLM_OK) {
            outcome.errorText = curl_multi_strerror(status);
            break;
        }
    }
    curl_multi_remove_handle(multi, easy);

    // A 404 arrives as CURLE_OK and becomes a failure with the text "HTTP status 404"; a timeout
    // after the headers came in can keep status 200 and still fail.
    if (finished) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.statusCode);
        if (result != CURLE_OK) {
            outcome.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        } else if (outcome.statusCode < 200 || outcome.statusCode >= 300) {
            outcome.errorText = "HTTP status " + std::to_string(outcome.statusCode);
        } else {
            outcome.succeeded = true;
        }
    } else if (outcome.errorText.empty()) {
        // An empty text here means the loop ended through stopping_, since a multi error has
        // already set its own.
        outcome.errorText = "aborted: the HTTP client shut down";
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return outcome;
}

}  // namespace engine
