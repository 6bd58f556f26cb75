/*
 * Checks getDate() under a date set on the wall clock: the zero-padded text it returns and the
 * lines it logs, date parts before time of day.
 */
#include "util/DateText.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace {

TEST(DateText, TodayFromTheSettableClockWithSixTimeLines) {
    engine::WallClock::setDate(2024, 3, 7);
    engine::LogCapture log;
    EXPECT_EQ(game::getDate(), "2024-03-07");
    ASSERT_EQ(log.lines().size(), 6u);
    EXPECT_EQ(log.lines()[0], "year------->2024");
    EXPECT_EQ(log.lines()[1], "month------->03");
    EXPECT_EQ(log.lines()[2], "day------->07");
    const char* prefixes[] = {"hour------->", "minutes------->", "seconds------->"};
    // The clock was given a date but no time, so these lines are checked for label and length, not
    // value.
    for (int i = 0; i < 3; ++i) {
        const std::string& line = log.lines()[3 + i];
        ASSERT_EQ(line.rfind(prefixes[i], 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string(prefixes[i]).size() + 2) << "two digits: " << line;
    }
    engine::WallClock::clearDate();
}

}  // namespace
