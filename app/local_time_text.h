// Local-time texts of the application log.
#pragma once
#include <chrono>
#include <string>

namespace qv {

// "2024-Jan-31 14:05:07.123456", or without the fraction when the
// microseconds are zero (the simple form of Boost.Date_Time).
std::string LocalTimeText(std::chrono::system_clock::time_point when);

// strftime of the local time, e.g. "%Y%m%d" gives "20240131".
std::string LocalDateText(std::chrono::system_clock::time_point when, const char* format);

}  // namespace qv
