// The main menu's version check against the stand-in service, driven by scripts that wait for the answer with
// `settle`, as the README's examples do.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "tests/programs/player/PlayerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tests/support/VersionServiceProcess.h"
#include "util/RatedKey.h"

namespace {

using testing_support::readFile;

struct CheckRun {
    player_testing::PlayerOutcome outcome;
    std::string log;       // every log line of the run
    std::string settings;  // settings.plist afterwards
};

CheckRun checkAgainst(const std::vector<std::string>& serviceFlags, const std::string& script) {
    testing_support::VersionServiceProcess service(serviceFlags);
    EXPECT_GT(service.port(), 0);
    testing_support::TempDir dir;
    CheckRun run;
    run.outcome = player_testing::runPlayer(dir,
                                            "--headless --data-dir " + dir.file("data") + " --log " +
                                                dir.file("log.txt") + " --service-host " + service.host(),
                                            script);
    run.log = readFile(dir.file("log.txt"));
    run.settings = readFile(dir.file("data/settings.plist"));
    return run;
}

TEST(VersionCheckScript, SettleWaitsForTheAnswerOfEachKindOfService) {
    const std::string rated = "<key>" + game::ratedKey() + "</key>";
    const struct {
        std::vector<std::string> flags;
        const char* logLine;  // what the menu logged of the answer
        bool ratedStored;
    } cases[] = {
        {{}, "status is : 3", true},
        // The build's own version stays accepted beside another.
        {{"--accept-version", "9.99"}, "status is : 3", true},
        {{"--answer-status", "1"}, "msg:没有找到该应用!", false},
        {{"--answer-status", "2"}, "msg:参数异常!", false},
        {{"--answer-status", "4"}, "msg:未启动!", false},
        {{"--answer-body", "<html>busy</html>"}, "服务器返回的数据异常，或出错了！", false},
        {{"--answer-body", "{\"state\":3}"}, "服务器返回的数据异常，或出错了！", false},
        {{"--http-status", "500"}, "获取服务器的数据没有成功!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.empty() ? "no flags" : c.flags.front() + " " + c.flags.back());
        const CheckRun run = checkAgainst(c.flags, "settle 10\ndump\n");
        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        EXPECT_NE(run.log.find(std::string(c.logLine) + "\n"), std::string::npos) << run.log;
        EXPECT_EQ(run.settings.find(rated) != std::string::npos, c.ratedStored);
        // Standard output holds the dump alone, whatever the service answered.
        rapidjson::Document dump;
        dump.Parse(run.outcome.out.c_str());
        EXPECT_FALSE(dump.HasParseError()) << run.outcome.out.substr(0, 200);
    }
}

TEST(VersionCheckScript, SettleGivesUpOnAServiceThatNeverAnswersAndSaysWhatIsPending) {
    const CheckRun run = checkAgainst({"--no-answer"}, "settle 0.5\n");
    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    EXPECT_EQ(run.outcome.out, "settle: still in flight after 0.5 s: 1 HTTP request\n");
    EXPECT_EQ(run.settings.find(game::ratedKey()), std::string::npos);
}

}  // namespace
