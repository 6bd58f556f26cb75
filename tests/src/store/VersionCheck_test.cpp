// The version check against the real stand-in service (programs/version-service), made to give every kind of
// answer.

#include "store/VersionCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "store/ServiceSettings.h"
#include "tests/src/store/StoreNetFixture.h"
#include "tests/support/LocalHttpServer.h"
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
        const std::string printed = testing::internal::GetCapturedStdout();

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
        // Standard output is the host's, for what its commands print.
        EXPECT_EQ(printed, "");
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
    EXPECT_EQ(service.nextLine(), "check mobileAppVer=" + versionString_c() + " -> no answer");
    client->shutdown();
    stepFrames(2);
    EXPECT_EQ(client->outstandingCount(), 0u);
    EXPECT_EQ(log.countPrefix("获取服务器"), 0u);

    // Running on, the client's time limit ends the request as a failure.
    const auto previous = client->totalTimeout();
    client->setTotalTimeout(std::chrono::milliseconds(300));
    ASSERT_TRUE(VersionCheck::start());
    ASSERT_TRUE(runUntilAnswered());
    client->setTotalTimeout(previous);
    EXPECT_TRUE(log.contains("获取服务器的数据没有成功!"));
    EXPECT_EQ(stored(), "");
}

TEST_F(VersionCheckTest, TheHostIsASettingWithAnOverride) {
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "127.0.0.1:8080");
    useHost("versions.example:81");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "versions.example:81");
    ServiceSettings::setVersionServiceHostOverride("127.0.0.1:9");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "127.0.0.1:9");
    ServiceSettings::setVersionServiceHostOverride("");
    EXPECT_EQ(ServiceSettings::versionServiceHost(), "versions.example:81");
}

}  // namespace
}  // namespace game
