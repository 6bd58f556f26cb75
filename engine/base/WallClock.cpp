/*
 * Supplies local calendar time, with an optional override of the date alone. The override is one
 * process-wide record that both setDate forms write, clearDate resets and now() lays over the
 * system clock's result.
 */
#include "engine/base/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
struct FixedDate {
    bool set = false;
    int year = 0, month = 0, day = 0;
};
FixedDate& fixedDate() {
    static FixedDate date;
    return date;
}

bool isValidDate(int year, int month, int day) {
    static const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gains its extra day only in leap years: 2000 has a 29th, 1900 does not.
    return day <= daysIn[month - 1] + (month == 2 && leap ? 1 : 0);
}
}  // namespace

LocalTime WallClock::now() {
    std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime t{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour,        parts.tm_min,     parts.tm_sec};
    const FixedDate& fixed = fixedDate();
    if (fixed.set) {
        t.year = fixed.year;
        t.month = fixed.month;
        t.day = fixed.day;
    }
    return t;
}

void WallClock::setDate(int year, int month, int day) {
    // Stores the numbers unchecked; validation happens only in the text form below.
    fixedDate() = {true, year, month, day};
}

bool WallClock::setDate(const char* text) {
    int year = 0, month = 0, day = 0;
    char rest = 0;
    // The final %c detects trailing characters: "2024-02-10" fills three fields, while
    // "2024-02-10x" fills four and is rejected.
    if (std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3) return false;
    if (!isValidDate(year, month, day)) return false;
    setDate(year, month, day);
    return true;
}

void WallClock::clearDate() {
    fixedDate() = {};
}

}  // namespace engine
