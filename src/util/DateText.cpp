/*
 * Turns one clock reading into log lines and a date text. DailyVideos uses that text as a settings
 * key, so changing the format would restart the day's count.
 */
#include "util/DateText.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace game {

std::string getDate() {
    // Read once, so the fields cannot straddle midnight.
    const engine::LocalTime now = engine::WallClock::now();
    engine::log(engine::LogLevel::Info, "year------->%04d", now.year);
    engine::log(engine::LogLevel::Info, "month------->%02d", now.month);
    engine::log(engine::LogLevel::Info, "day------->%02d", now.day);
    engine::log(engine::LogLevel::Info, "hour------->%02d", now.hour);
    engine::log(engine::LogLevel::Info, "minutes------->%02d", now.minute);
    engine::log(engine::LogLevel::Info, "seconds------->%02d", now.second);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

}  // namespace game
