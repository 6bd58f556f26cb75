// The version check against the real stand-in service (programs/version-service), made to give every kind of
// answer.

#include "store/VersionCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/curl/CurlTransport.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "store/ServiceSettings.h"
#include "tests/src/store/StoreNetFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/VersionServiceProcess.h"
#include "util/Identifiers.h"
#include "util/RatedKey.h"

namespace game {
namespace {

using testing_support::VersionServiceProcess;

class VersionCheckTest : public StoreNetFixture {
protected:
    static std::string stored() { return engine::UserDefault::getInstance()->getStringForKey(ratedKey()); }
    static void useHost(const std::string& host) {
        engine::UserDefault::getInstance()->setStringForKey(ServiceSettings::kVersionServiceHostKey, host);
    }
    // Looks for the company id in each captured log line, so it has to be called while the capture
    // still holds the lines of the whole request. A hit prints the offending line.
    static void expectNoSecret(const engine::LogCapture& log) {
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find(ServiceSettings::kDefaultCompanyId), std::string::npos) << line;
    }
};

TEST_F(VersionCheckTest, HandlesEveryAnswerOfTheService) {
    struct Case {
        std::vector<std::string> flags;
        const char* line;    // the log line the answer ends with
        const char* status;  // the "status is : …" log line, or null
        bool accepted;
    };
    const Case cases[] = {
        {{}, nullptr, "status is : 3", true},  // the service accepts this build's version
        // Another accepted version comes beside this build's own.
        {{"--accept-version", "0.01"}, nullptr, "status is : 3", true},
        {{"--answer-status", "1"}, "msg:没有找到该应用!", "status is : 1", false},
        {{"--answer-status", "2"}, "msg:参数异常!", "status is : 2", false},
        {{"--answer-status", "3"}, nullptr, "status is : 3", true},
        {{"--answer-status", "4"}, "msg:未启动!", "status is : 4", false},
        {{"--answer-status", "17"}, "msg:未知异常错误!", "status is : 17", false},
        {{"--answer-status", "soon"}, "msg:未知异常错误!", "status is : soon", false},
        {{"--answer-body", "<html>maintenance</html>"}, "服务器返回的数据异常，或出错了！", nullptr, false},
        {{"--answer-body", "{\"state\":\"3\"}"}, "服务器返回的数据异常，或出错了！", nullptr, false},
        {{"--answer-body", "{\"content\":3}"}, "服务器返回的数据异常，或出错了！", nullptr, false},
        {{"--answer-body", "[\"3\"]"}, "服务器返回的数据异常，或出错了！", nullptr, false},
        {{"--http-status", "500"}, "获取服务器的数据没有成功!", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.empty() ? "accepting" : c.flags.front() + " " + c.flags.back());
        engine::UserDefault::getInstance()->deleteValueForKey(ratedKey());
        VersionServiceProcess service(c.flags);
        ASSERT_GT(service.port(), 0);
        useHost(service.host());
        engine::LogCapture log;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(VersionCheck::start());
        ASSERT_TRUE(runUntilAnswered());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

        EXPECT_TRUE(log.contains("last url get:http://" + service.host() + VersionCheck::kCheckPath));
        // The service saw this build's short version.
        EXPECT_EQ(service.nextLine().rfind("check mobileAppVer=" + versionString_c() + " -> ", 0), 0u);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
        if (c.status) {
            EXPECT_TRUE(log.contains(c.status));
        } else {
            EXPECT_EQ(log.countPrefix("status is : "), 0u);
        }
        EXPECT_EQ(stored(), c.accepted ? versionString_c() : "");
        EXPECT_EQ(isAllowExpand(), c.accepted);
        expectNoSecret(log);
    }
}

TEST_F(VersionCheckTest, AnAcceptedOrRatedBuildSendsNothing) {
    VersionServiceProcess service;
    useHost(service.host());
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    ASSERT_EQ(stored(), versionString_c());

    // The capture starts after the accepted request, so that request's own "last url get:" line is
    // not in the count of zero below.
    engine::LogCapture log;
    EXPECT_FALSE(VersionCheck::start());
    EXPECT_EQ(engine::HttpClient::getInstance()->outstandingCount(), 0u);
    // Rating stores a boolean under the same key.
    engine::UserDefault::getInstance()->setBoolForKey(ratedKey(), true);
    EXPECT_FALSE(VersionCheck::start());
    EXPECT_EQ(engine::HttpClient::getInstance()->outstandingCount(), 0u);
    EXPECT_EQ(log.countPrefix("last url get:"), 0u);
}

TEST_F(VersionCheckTest, AnUnreachableServiceIsOnlyLogged) {
    // No server listens on this port, so the request fails without any HTTP answer, yet it ends in
    // the same log line as the status 500 row.
    useHost("127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()));
    engine::LogCapture log;
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    EXPECT_TRUE(log.contains("获取服务器的数据没有成功!"));
    EXPECT_EQ(stored(), "");
    expectNoSecret(log);
}

TEST_F(VersionCheckTest, AServiceThatNeverAnswers) {
    VersionServiceProcess service({"--no-answer"});
    useHost(service.host());
    engine::HttpClient* client = engine::HttpClient::getInstance();

    // Quitting with the request in flight drops it without an answer.
    engine::LogCapture log;
    ASSERT_TRUE(VersionCheck::start());
    stepFrames(1);
    // The service's line proves that the request arrived. Only then does shutdown() drop a request
    // that is really in flight.
    EXPECT_EQ(service.nextLine(), "check mobileAppVer=" + versionString_c() + " -> no answer");
    client->shutdown();
    // Two more frames give a late answer the chance to show itself before the log is checked. That
    // check must come before the second half, which logs a failure on purpose.
    stepFrames(2);
    EXPECT_EQ(client->outstandingCount(), 0u);
    EXPECT_EQ(log.countPrefix("获取服务器"), 0u);

    // Running on, the client's time limit ends the request as a failure.
    const auto previous = client->totalTimeout();
    // 300 ms is far below the 15 s limit of runUntilAnswered(), so the client gives up first and
    // the wait returns true. The old limit is put back on the shared client afterwards.
    client->setTotalTimeout(std::chrono::milliseconds(300));
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    client->setTotalTimeout(previous);
    EXPECT_TRUE(log.contains("获取服务器的数据没有成功!"));
    EXPECT_EQ(stored(), "");
}

// The override wins over the stored host, and the stored host over the default. Port 81 is stored,
// port 9 hides it, and clearing the override brings port 81 back, so the override never wrote to
// the store.
TEST_F(VersionCheckTest, TheHostIsASettingWithAnOverride) {
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "127.0.0.1:8080");
    useHost("versions.example:81");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "versions.example:81");
    ServiceSettings::setVersionServiceHostOverride("127.0.0.1:9");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "127.0.0.1:9");
    ServiceSettings::setVersionServiceHostOverride("");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "versions.example:81");
}

// A service behind TLS with a certificate made for the test: refused while nothing vouches for it (the
// transport checks certificates), accepted once it is trusted through the transport's setting.
TEST_F(VersionCheckTest, ReachesAServiceBehindTls) {
    testing_support::TempDir dir;
    const std::string key = dir.str() + "key.pem";
    const std::string certificate = dir.str() + "certificate.pem";
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + certificate + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Post(VersionCheck::kCheckPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"content":"3"})", "application/json");
    });
    // One request a connection, so the server stops without waiting out a kept-alive connection.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    const std::string address = "https://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(VersionCheck::serviceAddress(address), address);
    useHost(address);

    engine::LogCapture log;
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    EXPECT_TRUE(log.contains("获取服务器的数据没有成功!"));
    EXPECT_EQ(stored(), "");

    engine::CurlTransport::setTrustedCertificates(certificate);
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    engine::CurlTransport::setTrustedCertificates("");
    EXPECT_TRUE(log.contains("last url get:" + address + VersionCheck::kCheckPath));
    EXPECT_EQ(stored(), versionString_c());
    server.stop();
    serving.join();
}

// Answers read directly, as they would arrive within the HTTP client's limits or beyond them.
TEST_F(VersionCheckTest, ReadsAnyAnswerWithoutOverflowingTheStack) {
    struct Case {
        std::string body;
        const char* line;
    };
    const Case cases[] = {
        {std::string(1000000, '['), "服务器返回的数据异常，或出错了！"},
        {std::string(1000000, '[') + std::string(1000000, ']'), "服务器返回的数据异常，或出错了！"},
        {[] {
             std::string nested;
             for (int i = 0; i < 200000; ++i)
                 nested += R"({"a":)";
             return nested + R"("3")" + std::string(200000, '}');
         }(),
         "服务器返回的数据异常，或出错了！"},
        // A status of 300 000 characters shows in the log as its first 200.
        {R"({"content":")" + std::string(300000, '4') + R"("})", "msg:未知异常错误!"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::VariantMap answer = {{"results", c.body}};
        auto* check = new VersionCheck();
        check->serverCheckCallBack(true, answer);
        check->release();
        EXPECT_TRUE(log.contains(c.line)) << c.body.substr(0, 20);
        for (const std::string& line : log.lines())
            EXPECT_LT(line.size(), 260u) << line.substr(0, 60);
        EXPECT_EQ(stored(), "");
    }
}

}  // namespace
}  // namespace game
