// A time of day as the settings keep it (the custom offset of the report
// viewers), with the invalid state of a text that did not parse.
#pragma once
#include <string>
#include <string_view>

namespace qv {

struct TimeOfDay {
  bool valid = true;
  int seconds = 0;  // 0..86399 since midnight
  bool operator==(const TimeOfDay&) const = default;
};

inline constexpr char kInvalidTimeText[] = "Invalid DateTime";

// "HH:MM:SS" (24 hours), or "Invalid DateTime".
std::string FormatTimeOfDay(const TimeOfDay& time);

// Reads "H:MM", "H:MM:SS", each with an optional AM/PM, blanks around; the
// forms the Windows program wrote under its users' locales. Anything else
// gives an invalid time.
TimeOfDay ParseTimeOfDay(std::string_view text);

}  // namespace qv
