// Runs the built version-service program and checks its answers through the engine's HTTP client, the way the
// game's version check reaches it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/curl/CurlTransport.h"
#include "engine/core/TaskQueue.h"
#include "engine/net/HttpClient.h"
#include "tests/support/VersionServiceProcess.h"
#include "util/Identifiers.h"

namespace {

using namespace std::chrono_literals;
using ServiceProcess = testing_support::VersionServiceProcess;
const std::string& kProgram = ServiceProcess::kProgram;

// While called is false the other fields hold only their defaults. A status of 0 with called true
// means that the request ended without an HTTP reply.
struct Answer {
    bool called = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
};

// Makes the client's asynchronous request a blocking call: it sends, then runs the main task queue
// until the callback has filled the answer or 15 seconds are over. Callers check called first to
// tell a failed request from one that never came back.
Answer post(const std::string& url) {
    engine::CurlTransport::install();
    Answer answer;
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setMethod(engine::HttpMethod::Post);
    request->setTag("json");
    request->setResponseCallback([&answer](engine::HttpClient*, engine::HttpResponse* response) {
        answer.called = true;
        answer.succeeded = response->succeeded();
        answer.status = response->statusCode();
        answer.body = response->bodyText();
    });
    engine::HttpClient::getInstance()->send(request);
    const auto limit = std::chrono::steady_clock::now() + 15s;
    while (!answer.called && std::chrono::steady_clock::now() < limit) {
        // The callback is delivered through this queue, and no main loop runs it here, so without
        // this call the wait would last to its limit.
        engine::TaskQueue::main().runPending();
        std::this_thread::sleep_for(2ms);
    }
    return answer;
}

TEST(VersionService, AnswersTheCheckWithTheStatusOfTheVersion) {
    // A program that was not built is reported as such here, instead of as a service without a
    // port.
    ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
    ServiceProcess service({"--accept-version", "1.23", "--accept-version", "2.5"});
    ASSERT_GT(service.port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(service.port());
    const std::string path = base + "/orchid/m_mobileapp!checkAppVer.action?";
    // The game puts its base parameters first; the service reads only the two of the check.
    const std::string gameParameters =
        "aid=4093715562&ver=1.2.3&cd=40937155621.2.3&sync=1&companyId=k7wm2pq9zt4xc6vb8nr3hd5"
        "&deviceId=com.tanglefox.words.4093715562.77&device_id=com.tanglefox.words.4093715562.77&";
    // The expected content is 3 for the known key with an accepted version, 4 for that key with
    // any other version here, 1 for another key, and 2 when the key or the version is missing.
    struct Case {
        std::string query;
        const char* content;
    };
    const Case cases[] = {
        {gameParameters + "mobileAppKey=4093715562&mobileAppVer=1.23", "3"},
        {"mobileAppKey=4093715562&mobileAppVer=2.5", "3"},
        {gameParameters + "mobileAppKey=4093715562&mobileAppVer=1.22", "4"},
        // The build's own version stays accepted beside the added ones.
        {"mobileAppKey=4093715562&mobileAppVer=" + game::versionString_c(), "3"},
        {"mobileAppKey=1234&mobileAppVer=1.23", "1"},
        {"mobileAppKey=4093715562", "2"},
        {"mobileAppVer=1.23", "2"},
        {"", "2"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.query);
        const Answer answer = post(path + item.query);
        ASSERT_TRUE(answer.called);
        EXPECT_TRUE(answer.succeeded);
        EXPECT_EQ(answer.body, std::string("{\"content\":\"") + item.content + "\"}");
    }
    // The key and version would be accepted on the right path, so the 404 can come only from the
    // path.
    const Answer elsewhere = post(base + "/orchid/other.action?mobileAppKey=4093715562&mobileAppVer=1.23");
    EXPECT_FALSE(elsewhere.succeeded);
    EXPECT_EQ(elsewhere.status, 404);
}

}  // namespace

namespace {

// The flags that make the service misbehave, so the game's handling of each answer can be tried.
TEST(VersionService, AnswersAsItsFlagsSay) {
    struct Case {
        std::vector<std::string> flags;
        bool succeeded;
        long status;
        std::string body;
    };
    // Version 0.1, which every case asks for, is not accepted, so the plain answer would be 4. The
    // 500 case keeps that body and changes only the HTTP status, while --answer-status and
    // --answer-body replace the body and leave the status at 200.
    const Case cases[] = {
        {{"--answer-status", "1"}, true, 200, "{\"content\":\"1\"}"},
        {{"--answer-status", "3"}, true, 200, "{\"content\":\"3\"}"},
        {{"--answer-body", "<html>busy</html>"}, true, 200, "<html>busy</html>"},
        {{"--answer-body", "{\"state\":3}"}, true, 200, "{\"state\":3}"},
        {{"--http-status", "500"}, false, 500, "{\"content\":\"4\"}"},
        {{"--http-status", "503", "--answer-body", "down"}, false, 503, "down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.front() + " " + c.flags.back());
        // Flags are given at the start of the process, so each case needs a service of its own.
        ServiceProcess service(c.flags);
        ASSERT_GT(service.port(), 0);
        const Answer answer =
            post("http://" + service.host() +
                 "/orchid/m_mobileapp!checkAppVer.action?mobileAppKey=4093715562&mobileAppVer=0.1");
        ASSERT_TRUE(answer.called);
        EXPECT_EQ(answer.succeeded, c.succeeded);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        // rfind from position 0 can match only at the start, so this checks how the line begins
        // and leaves open the answer after the arrow, which differs between cases.
        EXPECT_EQ(service.nextLine().rfind("check mobileAppVer=0.1 -> ", 0), 0u);
    }
}

TEST(VersionService, NeverAnswersWhenToldSo) {
    ServiceProcess service({"--no-answer"});
    ASSERT_GT(service.port(), 0);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // The client is shared by the whole process, so its timeout is put back right after the
    // request, before an assertion could leave the test.
    const auto previous = client->totalTimeout();
    // Far below the 15 seconds post waits, so the client gives up first and still calls back, with
    // a failure.
    client->setTotalTimeout(300ms);
    const Answer answer =
        post("http://" + service.host() + "/orchid/m_mobileapp!checkAppVer.action?mobileAppVer=1");
    client->setTotalTimeout(previous);
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.status, 0);
    // The line shows that the request did reach the service, so the failure above comes from the
    // missing answer and not from a failed connection.
    EXPECT_EQ(service.nextLine(), "check mobileAppVer=1 -> no answer");
}

TEST(VersionService, RefusesUnusableFlags) {
    // In turn: a status out of range, a port that is no number, two answers at once, an unknown
    // flag, and a flag without its value.
    for (const char* flags :
         {"--http-status 42", "--port x", "--answer-status 3 --answer-body x", "--what 1", "--answer-body"}) {
        const std::string command = ServiceProcess::kProgram + " " + flags + " >/dev/null 2>&1";
        // std::system returns a wait status, from which the exit code has to be taken. A shell
        // that cannot find the program exits with 127, so a missing program does not pass for a
        // refusal, which is 2.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << flags;
    }
    const int help = std::system((ServiceProcess::kProgram + " --help >/dev/null 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(help) && WEXITSTATUS(help) == 0);
}

}  // namespace
