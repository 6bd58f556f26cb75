#include "util/DateText.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace game {

std::string getDate() {
    const engine::LocalTime now = engine::WallClock::now();
    engine::log("year------->%04d", now.year);
    engine::log("month------->%02d", now.month);
    engine::log("day------->%02d", now.day);
    engine::log("hour------->%02d", now.hour);
    engine::log("minutes------->%02d", now.minute);
    engine::log("seconds------->%02d", now.second);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

}  // namespace game
