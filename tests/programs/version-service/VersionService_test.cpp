// Runs the built version-service program and checks its answers through the engine's HTTP client, the way the
// game's version check reaches it.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TaskQueue.h"
#include "engine/net/HttpClient.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

const std::string kProgram = TEST_BINARY_DIR "/programs/version-service/version-service";

// The service as a child process on a port it picked; killed when the test ends.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::vector<std::string>& extraArguments) {
        std::vector<std::string> arguments = {kProgram, "--port", "0"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output_ = fdopen(pipeEnds[0], "r");
        char line[256] = {};
        // "version-service listening on http://127.0.0.1:PORT"
        if (pid_ > 0 && std::fgets(line, sizeof(line), output_)) {
            const std::string text = line;
            const size_t colon = text.rfind(':');
            if (text.rfind("version-service listening on http://127.0.0.1:", 0) == 0 &&
                colon != std::string::npos)
                port_ = std::stoi(text.substr(colon + 1));
        }
    }
    ~ServiceProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) std::fclose(output_);
    }

    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = -1;
};

struct Answer {
    bool called = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
};

Answer post(const std::string& url) {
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
        engine::TaskQueue::main().runPending();
        std::this_thread::sleep_for(2ms);
    }
    return answer;
}

TEST(VersionService, AnswersTheCheckWithTheStatusOfTheVersion) {
    ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
    ServiceProcess service({"--accept-version", "1.23", "--accept-version", "2.5"});
    ASSERT_GT(service.port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(service.port());
    const std::string path = base + "/orchid/m_mobileapp!checkAppVer.action?";
    // The game puts its base parameters first; the service reads only the two of the check.
    const std::string gameParameters =
        "aid=4093715562&ver=1.2.3&cd=40937155621.2.3&sync=1&companyId=k7wm2pq9zt4xc6vb8nr3hd5"
        "&deviceId=com.tanglefox.words.4093715562.77&device_id=com.tanglefox.words.4093715562.77&";
    struct Case {
        std::string query;
        const char* content;
    };
    const Case cases[] = {
        {gameParameters + "mobileAppKey=4093715562&mobileAppVer=1.23", "3"},
        {"mobileAppKey=4093715562&mobileAppVer=2.5", "3"},
        {gameParameters + "mobileAppKey=4093715562&mobileAppVer=1.22", "4"},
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
    const Answer elsewhere = post(base + "/orchid/other.action?mobileAppKey=4093715562&mobileAppVer=1.23");
    EXPECT_FALSE(elsewhere.succeeded);
    EXPECT_EQ(elsewhere.status, 404);
}

}  // namespace
