#pragma once

#include <string>

namespace game {

// Today's local date (engine::WallClock, which tests and the driver can set) as "YYYY-MM-DD". Writes six log
// lines with the current local time (year, month, day, hour, minutes, seconds).
std::string getDate();

}  // namespace game
