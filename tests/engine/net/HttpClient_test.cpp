/*
 * Runs the HTTP client with its curl transport against a server on the local machine. A request is
 * sent, the transfer runs on other threads, and its completion is queued on the main TaskQueue,
 * where it runs only when the test calls runPending. The completions copy what they saw into a
 * Completion or local variables for the test to check. Client, queue and transport are shared
 * between tests, so the fixture empties the queue and installs the transport before each test and
 * shuts the client down after it.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/backends/curl/CurlTransport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/TaskQueue.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::TaskQueue;
using namespace std::chrono_literals;

// What a completion saw, and where it ran.
struct Completion {
    bool called = false;
    bool succeeded = false;
    // Starts at -1 because a transfer that got no answer reports 0, which must differ from a
    // completion that never ran.
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
    // Compared with the test's own thread to show that the callback did not run on a transfer
    // thread.
    std::thread::id thread;
};

// Sets a flag when destroyed, to see how long the client keeps a response target alive.
class Target : public engine::Ref {
public:
    explicit Target(bool* destroyed) : destroyed_(destroyed) {}
    ~Target() override { *destroyed_ = true; }

private:
    // Points at a flag of the test, which must outlive the target because the destructor writes to
    // it.
    bool* destroyed_;
};

// The fixed seed gives the same 4096 bytes on each call, so the handler and the test can build the
// body separately and compare. The first two bytes are forced to 0 and 0xff, which shows up code
// that stops at a null byte or expects valid text.
std::string garbageBytes() {
    std::mt19937 random(20240229);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    bytes[0] = '\0';
    bytes[1] = static_cast<char>(0xff);
    return bytes;
}

// Waits in real time for work on other threads; the limit only keeps a broken build from hanging.
bool waitFor(const std::function<bool()>& done) {
    // Uses the steady clock, so a change of the system time can neither shorten nor extend the 15
    // seconds.
    const auto limit = std::chrono::steady_clock::now() + 15s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Starts a server with one route per kind of answer and provides the helpers that send requests
// and pump the main queue. silentMutex_ guards the two fields that the /silent handler shares with
// the test thread.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CurlTransport::install();
        // Runs whatever an earlier test left queued, so that tests reading pendingCount start from
        // zero.
        TaskQueue::main().runPending();
        auto& http = server_.server();
        http.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        http.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(garbageBytes(), "application/octet-stream");
        });
        // 100 000 bytes; httplib compresses text when the client accepts it, raw bytes it sends as they are.
        http.Get("/large-text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'a'), "text/plain");
        });
        http.Get("/large-bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'a'), "application/octet-stream");
        });
        http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Answers with method, X-Check header and body joined by bars, so a single string shows
        // all that arrived. A POST of a=1&b=2 with the header set to yes comes back as
        // POST|yes|a=1&b=2.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("X-Check") + "|" + req.body,
                            "text/plain");
        };
        http.Get("/echo", echo);
        http.Post("/echo", echo);
        http.Put("/echo", echo);
        http.Delete("/echo", echo);
        // Never answers: holds the connection until the test releases it.
        http.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(silentMutex_);
            ++silentEntered_;
            // Waiting gives up the mutex, so silentWasEntered can take it meanwhile. The predicate
            // covers spurious wake-ups and a release that came before the wait.
            silentWake_.wait(lock, [this] { return silentReleased_; });
            res.set_content("late", "text/plain");
        });
        server_.start();
    }

    void TearDown() override {
        // Comes first so that no transfer or completion of this test is left when the rest is
        // reset. The timeouts are set again because the next test uses the same client, and one
        // test cuts the total to 300 ms.
        client()->shutdown();
        client()->setConnectTimeout(10s);
        client()->setTotalTimeout(30s);
        {
            // The flag changes under the mutex, so a handler that has just found it false cannot
            // miss the notification that follows.
            std::lock_guard<std::mutex> lock(silentMutex_);
            silentReleased_ = true;
        }
        silentWake_.notify_all();
        TaskQueue::main().runPending();
    }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // The callback keeps a reference to completion, which must therefore stay alive until the
    // callback has run or the client has been shut down. It copies the response's fields, so the
    // checks do not need the response afterwards.
    HttpRequest* request(const std::string& url, Completion& completion) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback([&completion](HttpClient*, HttpResponse* response) {
            completion.called = true;
            completion.succeeded = response->succeeded();
            completion.status = response->statusCode();
            completion.body = response->bodyText();
            completion.error = response->errorText();
            completion.tag = response->request()->tag();
            completion.thread = std::this_thread::get_id();
        });
        return request;
    }

    // Runs main loop steps until the completion has run.
    static bool stepUntilCalled(const Completion& completion) {
        // Waiting alone would never finish, since completions run only when this thread drains the
        // queue. For the same reason called needs no lock: it is written and read on one thread.
        return waitFor([&completion] {
            TaskQueue::main().runPending();
            return completion.called;
        });
    }

    bool silentWasEntered() {
        // The count is written on a server thread, so reading it needs the same mutex.
        std::lock_guard<std::mutex> lock(silentMutex_);
        return silentEntered_ > 0;
    }

    engine::AutoreleasePool pool_;
    testing_support::LocalHttpServer server_;
    std::mutex silentMutex_;
    std::condition_variable silentWake_;
    int silentEntered_ = 0;
    bool silentReleased_ = false;
};

TEST_F(HttpClientTest, AnswersCompleteOnTheMainThreadOnlyInsideAStep) {
    struct Case {
        const char* path;
        bool succeeded;
        long status;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"/ok", true, 200, "hello", ""},
        {"/missing", false, 404, "not here", "HTTP status 404"},
        {"/broken", false, 500, "boom", "HTTP status 500"},
    };
    // One slot per request, so the checks do not depend on the order in which the answers arrive.
    Completion completions[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
        client()->send(request(server_.url(cases[i].path), completions[i]));

    // Every answer has arrived and been handed to the main thread, yet none runs until a step drains the
    // queue.
    ASSERT_TRUE(waitFor([&] { return TaskQueue::main().pendingCount() == std::size(cases); }));
    for (const Completion& completion : completions)
        EXPECT_FALSE(completion.called);
    // A request whose answer is already queued still counts as outstanding; the count falls to
    // zero only after the step has run the completions.
    EXPECT_EQ(client()->outstandingCount(), std::size(cases));

    TaskQueue::main().runPending();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        const Completion& completion = completions[i];
        ASSERT_TRUE(completion.called);
        EXPECT_EQ(completion.thread, std::this_thread::get_id());
        EXPECT_EQ(completion.succeeded, cases[i].succeeded);
        EXPECT_EQ(completion.status, cases[i].status);
        EXPECT_EQ(completion.body, cases[i].body);
        EXPECT_EQ(completion.error, cases[i].error);
    }
    EXPECT_EQ(client()->outstandingCount(), 0u);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithTheClientsErrorText) {
    Completion completion;
    client()->send(
        request("http://127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()) + "/",
                completion));
    ASSERT_TRUE(stepUntilCalled(completion));
    EXPECT_EQ(completion.thread, std::this_thread::get_id());
    EXPECT_FALSE(completion.succeeded);
    // No HTTP answer came, so there is no status to report, unlike the 404 and 500 cases, which
    // fail with theirs.
    EXPECT_EQ(completion.status, 0);
    // Leaves out the first letter so that both Connect and connect match.
    EXPECT_NE(completion.error.find("onnect"), std::string::npos) << completion.error;
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    // Much shorter than the 15 seconds of waitFor, so the client gives up long before the test
    // does. The handler holds its answer until TearDown, which leaves the timeout as the only way
    // to finish.
    client()->setTotalTimeout(300ms);
    Completion completion;
    client()->send(request(server_.url("/silent"), completion));
    ASSERT_TRUE(stepUntilCalled(completion));
    // Shows that the request got as far as the handler, so the failure came from waiting for the
    // answer and not from connecting.
    EXPECT_TRUE(silentWasEntered());
    EXPECT_FALSE(completion.succeeded);
    EXPECT_EQ(completion.status, 0);
    EXPECT_NE(completion.error.find("timed out"), std::string::npos) << completion.error;
}

TEST_F(HttpClientTest, GarbageBodyArrivesByteForByte) {
    Completion completion;
    client()->send(request(server_.url("/garbage"), completion));
    ASSERT_TRUE(stepUntilCalled(completion));
    EXPECT_TRUE(completion.succeeded);
    // Both sides are std::string, so the comparison covers the full length, null bytes included.
    EXPECT_EQ(completion.body, garbageBytes());
}

TEST_F(HttpClientTest, MethodBodyAndHeadersReachTheServer) {
    struct Case {
        HttpMethod method;
        const char* body;
        const char* echoed;
    };
    // The empty bodies matter too: a POST without one must still arrive as a POST, with nothing
    // after the last bar.
    const Case cases[] = {
        {HttpMethod::Get, "", "GET|yes|"},
        {HttpMethod::Post, "", "POST|yes|"},
        {HttpMethod::Post, "a=1&b=2", "POST|yes|a=1&b=2"},
        {HttpMethod::Put, "{\"k\":3}", "PUT|yes|{\"k\":3}"},
        {HttpMethod::Delete, "", "DELETE|yes|"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.echoed);
        Completion completion;
        HttpRequest* sent = request(server_.url("/echo"), completion);
        sent->setMethod(item.method);
        sent->setBody(item.body);
        sent->setHeaders({"X-Check: yes"});
        client()->send(sent);
        ASSERT_TRUE(stepUntilCalled(completion));
        EXPECT_TRUE(completion.succeeded) << completion.error;
        EXPECT_EQ(completion.body, item.echoed);
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "",
                                  "http://", "127.0.0.1/ok", " http://127.0.0.1/ok"}) {
        SCOPED_TRACE(url);
        Completion completion;
        client()->send(request(url, completion));
        // A refusal also goes through the queue: send returns before the callback runs, so callers
        // see the same order as with a real transfer.
        EXPECT_FALSE(completion.called);
        ASSERT_TRUE(stepUntilCalled(completion));
        EXPECT_FALSE(completion.succeeded);
        EXPECT_EQ(completion.status, 0);
        // The message ends with the address exactly as given. The entry with a leading space shows
        // that it is not trimmed into a valid one.
        EXPECT_EQ(completion.error, "unsupported address (only http:// and https:// are fetched): " + url);
    }
    // A redirect cannot lead to another scheme either.
    Completion redirected;
    client()->send(request(server_.url("/to-file"), redirected));
    ASSERT_TRUE(stepUntilCalled(redirected));
    EXPECT_FALSE(redirected.succeeded);
    // Had the redirect been followed, the body would hold the local file's text, in which Unix
    // systems normally have a root: entry.
    EXPECT_EQ(redirected.body.find("root:"), std::string::npos);
    // Upper-case schemes are still http.
    Completion upper;
    client()->send(request("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/ok", upper));
    ASSERT_TRUE(stepUntilCalled(upper));
    EXPECT_TRUE(upper.succeeded) << upper.error;
}

TEST_F(HttpClientTest, RequestAndTargetLiveUntilTheCompletionHasRun) {
    bool destroyed = false;
    bool targetAliveInCompletion = false;
    std::string tagSeen;
    {
        // Collects the request created below, so that draining it takes away the pool's reference
        // while the transfer is still pending.
        engine::AutoreleasePool frame;
        auto* target = new Target(&destroyed);
        HttpRequest* sent = HttpRequest::create();
        sent->setUrl(server_.url("/ok"));
        sent->setTag("json");
        sent->setResponseCallback(target, [&](HttpClient*, HttpResponse* response) {
            targetAliveInCompletion = !destroyed;
            tagSeen = response->request()->tag();
        });
        // Gives up the creator's reference. From here the target lives only as long as the
        // request's side keeps it.
        target->release();
        client()->send(sent);
        // After this the client alone keeps the request and its target alive; the check after the
        // block fails if it does not.
        frame.drain();
    }
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(waitFor([&] {
        TaskQueue::main().runPending();
        return !tagSeen.empty();
    }));
    EXPECT_TRUE(targetAliveInCompletion);
    EXPECT_EQ(tagSeen, "json");
    // Checked without another step: the step that ran the completion must also have released the
    // target.
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, ShutdownAbortsTheTransferInFlightAndRunsNoCompletionAfterwards) {
    bool destroyed = false;
    Completion silent;
    {
        engine::AutoreleasePool frame;
        HttpRequest* hanging = request(server_.url("/silent"), silent);
        auto* target = new Target(&destroyed);
        // Registers the callback that request() made once more, now with a target, whose
        // destruction will show when the client lets go of the request.
        hanging->setResponseCallback(target, hanging->callback());
        target->release();
        client()->send(hanging);
    }
    // Shutting down earlier could catch the request before it was sent; once the handler has been
    // entered, the transfer is certainly in flight.
    ASSERT_TRUE(waitFor([this] { return silentWasEntered(); }));

    client()->shutdown();
    // No step has run since the shutdown, so shutdown itself must have stopped the transfer and
    // released the request.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(client()->outstandingCount(), 0u);
    TaskQueue::main().runPending();
    EXPECT_FALSE(silent.called);

    // An answer already handed to the main thread is dropped as well.
    Completion posted;
    client()->send(request(server_.url("/ok"), posted));
    // The queue is deliberately not drained here: a pending task means that the answer has been
    // handed over but its completion has not run.
    ASSERT_TRUE(waitFor([] { return TaskQueue::main().pendingCount() > 0; }));
    client()->shutdown();
    TaskQueue::main().runPending();
    EXPECT_FALSE(posted.called);

    // The client starts again on the next send.
    Completion again;
    client()->send(request(server_.url("/ok"), again));
    ASSERT_TRUE(stepUntilCalled(again));
    EXPECT_TRUE(again.succeeded);
}

TEST_F(HttpClientTest, QuittingWithARequestInFlightExitsCleanly) {
    // This style runs the test binary afresh for the child instead of only forking. The server
    // already has threads here, and a plain fork would carry over none but the calling one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through std::exit, so static objects are destroyed while the transfer still
    // hangs. It aborts if the request never reached the handler, so that exit code 0 cannot come
    // from a child with nothing in flight.
    EXPECT_EXIT(
        {
            Completion completion;
            client()->send(request(server_.url("/silent"), completion));
            if (!waitFor([this] { return silentWasEntered(); })) std::abort();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The body limits of a request: the bytes as they arrive and what they decode to, 64 KiB each unless the
// request says otherwise. Past either the request fails, saying which, with one warning and no body.
TEST_F(HttpClientTest, AnswersPastARequestsBodyLimitsFailWithOneWarning) {
    struct Case {
        const char* path;
        size_t maxBodySize;
        size_t maxDecodedSize;
        const char* error;
    };
    const size_t defaults = HttpRequest::kDefaultMaxBodySize;
    // The first number limits the bytes as sent, the second the bytes after decoding. /large-bytes
    // has 100000 either way, so it fails at 65536 and passes at 200000. /large-text is sent
    // compressed to fewer than 1000 bytes but more than 10, so a limit of 1000 lets it through and
    // a limit of 10 does not.
    const Case cases[] = {
        {"/large-bytes", defaults, defaults, "the answer's body is larger than the limit of 65536 bytes"},
        {"/large-bytes", 200000, 200000, ""},
        // Compressed to a few hundred bytes, it decodes past the limit.
        {"/large-text", defaults, defaults,
         "the answer's body decodes to more than the limit of 65536 bytes"},
        {"/large-text", 1000, 200000, ""},
        {"/large-text", 10, 200000, "the answer's body is larger than the limit of 10 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.maxBodySize));
        engine::LogCapture log;
        Completion completion;
        HttpRequest* sent = request(server_.url(c.path), completion);
        sent->setMaxBodySize(c.maxBodySize);
        sent->setMaxDecodedSize(c.maxDecodedSize);
        client()->send(sent);
        ASSERT_TRUE(stepUntilCalled(completion));
        EXPECT_EQ(completion.error, c.error);
        // A row with an empty error expects success, the whole 100000 bytes and no warning; the
        // others expect a failure, an empty body and one warning.
        EXPECT_EQ(completion.succeeded, *c.error == 0);
        EXPECT_EQ(completion.body.size(), *c.error == 0 ? 100000u : 0u);
        EXPECT_EQ(log.countPrefix("warning! HTTP: the answer of " + server_.url(c.path) + " was refused: "),
                  *c.error == 0 ? 0u : 1u);
    }
}

TEST_F(HttpClientTest, WithoutATransportARequestFailsSayingSo) {
    // Removes the factory that SetUp installed. The request must still end in a completion with an
    // error, not hang or vanish.
    client()->setTransportFactory(nullptr);
    Completion completion;
    client()->send(request(server_.url("/ok"), completion));
    ASSERT_TRUE(stepUntilCalled(completion));
    // Puts the transport back before the checks, so the shared client is usable again whatever
    // they find.
    engine::CurlTransport::install();
    EXPECT_FALSE(completion.succeeded);
    EXPECT_EQ(completion.error, "no HTTP transport is installed");
}
