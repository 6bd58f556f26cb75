/*
 * Checks where a log line ends up and which dates the wall clock accepts. A message is formatted
 * once and can go to standard error, a log file and live captures; the tests read all three back
 * and compare them exactly, line by line. The threshold and the log file are shared settings, so
 * the test that changes them resets both before its expectations. The date test likewise clears
 * the date it set.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/WallClock.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Log, CaptureSeesFormattedLinesIncludingLongOnes) {
    engine::LogCapture capture;
    engine::log(engine::LogLevel::Info, "index:%d", 7);
    // With its prefix the line has 2006 characters, so the exact comparison below fails if
    // formatting cuts long text short.
    const std::string longText(2000, 'x');
    engine::log(engine::LogLevel::Info, "value:%s", longText.c_str());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "index:7");
    EXPECT_EQ(capture.lines()[1], "value:" + longText);
    EXPECT_EQ(capture.countPrefix("value:"), 1u);
}

// The threshold thins out standard error only; captures and the log file get every line.
TEST(Log, ThresholdFiltersStandardErrorWhileTheFileAndCapturesGetEveryLine) {
    testing_support::TempDir dir;
    const std::string file = dir.file("log.txt");
    ASSERT_TRUE(engine::setLogFile(file));
    engine::setLogThreshold(engine::LogLevel::Warning);
    // Lines must still reach standard error while this capture exists, since the comparisons of
    // terminal and errorsOnly depend on it.
    engine::LogCapture capture(false);
    testing::internal::CaptureStderr();
    engine::log(engine::LogLevel::Info, "index:%d", 1);
    engine::log(engine::LogLevel::Warning, "waring! %s", "odd spelling");
    engine::log(engine::LogLevel::Error, "error! %s", "broken");
    const std::string terminal = testing::internal::GetCapturedStderr();
    // Raises the threshold for a second capture of standard error: the warning that passed a
    // moment ago must now leave it empty.
    engine::setLogThreshold(engine::LogLevel::Error);
    testing::internal::CaptureStderr();
    engine::log(engine::LogLevel::Warning, "warning! hidden now");
    const std::string errorsOnly = testing::internal::GetCapturedStderr();
    engine::setLogThreshold(engine::LogLevel::Info);
    EXPECT_TRUE(engine::setLogFile(""));
    // Logged once the file is no longer in use: the capture lists this fifth line, while the
    // file's expected text ends with the fourth.
    engine::log(engine::LogLevel::Info, "after the file closed");

    EXPECT_EQ(terminal, "waring! odd spelling\nerror! broken\n");
    EXPECT_EQ(errorsOnly, "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"index:1", "waring! odd spelling", "error! broken",
                                                         "warning! hidden now", "after the file closed"}));
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "index:1\nwaring! odd spelling\nerror! broken\nwarning! hidden now\n");
}

TEST(Log, AnUnwritableLogFileIsRefused) {
    EXPECT_FALSE(engine::setLogFile("/nonexistent-dir/log.txt"));
    engine::LogCapture capture;
    engine::log(engine::LogLevel::Info, "index:%d", 2);  // still logged without a file
    EXPECT_TRUE(capture.contains("index:2"));
}

TEST(WallClock, SetDateAcceptsOnlyRealDates) {
    EXPECT_TRUE(engine::WallClock::setDate("2024-02-29"));
    auto now = engine::WallClock::now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29);
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-1x", "today", ""})
        EXPECT_FALSE(engine::WallClock::setDate(bad)) << bad;
    // 2024 is a leap year and 2023 is not, so only the first date is real. The refused ones must
    // leave it in place.
    EXPECT_EQ(engine::WallClock::now().day, 29);
    engine::WallClock::clearDate();
}

}  // namespace
