#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/WallClock.h"

namespace {

TEST(Log, CaptureSeesFormattedLinesIncludingLongOnes) {
    engine::LogCapture capture;
    engine::log("index:%d", 7);
    const std::string longText(2000, 'x');
    engine::log("value:%s", longText.c_str());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "index:7");
    EXPECT_EQ(capture.lines()[1], "value:" + longText);
    EXPECT_EQ(capture.countPrefix("value:"), 1u);
}

TEST(WallClock, SetDateAcceptsOnlyRealDates) {
    EXPECT_TRUE(engine::WallClock::setDate("2024-02-29"));
    auto now = engine::WallClock::now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29);
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-1x", "today", ""})
        EXPECT_FALSE(engine::WallClock::setDate(bad)) << bad;
    EXPECT_EQ(engine::WallClock::now().day, 29);
    engine::WallClock::clearDate();
}

}  // namespace
