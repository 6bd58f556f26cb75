#pragma once

namespace engine {

// Local calendar time. The program reads "today" and the time of day from here so that tests and the headless
// driver can set the date (`--date YYYY-MM-DD`) and check behaviour across days.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class WallClock {
public:
    // The current local time, or the set date (at the real time of day) when one is set.
    static LocalTime now();
    // Fixes the calendar date; the time of day still comes from the system clock.
    static void setDate(int year, int month, int day);
    // Parses "YYYY-MM-DD"; false (and nothing changed) when the text is no valid date.
    static bool setDate(const char* text);
    static void clearDate();
};

}  // namespace engine
