/*
 * Formats a time of day as text and parses one back. The parser narrows one string_view from the
 * front as each helper accepts characters, so the order of the calls is the grammar, and anything
 * left over at the end makes the text invalid.
 */
#include "common/time_of_day.h"

#include <cstdio>

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// One to `maxDigits` decimal digits.
bool TakeNumber(std::string_view& text, int minDigits, int maxDigits, int& value) {
  int digits = 0;
  value = 0;
  // Stopping at maxDigits leaves further digits in the text: "123:00" yields 12, and the caller
  // then meets "3" where it wants a colon.
  while (!text.empty() && digits < maxDigits && text.front() >= '0' && text.front() <= '9') {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++digits;
  }
  return digits >= minDigits;
}

bool TakeMeridiem(std::string_view& text, bool& pm) {
  if (text.size() < 2) return false;
  // Setting bit 0x20 lowers an ASCII letter, so "PM" and "pm" both match.
  const char a = text[0] | 0x20, m = text[1] | 0x20;
  if ((a != 'a' && a != 'p') || m != 'm') return false;
  pm = a == 'p';
  text.remove_prefix(2);
  return true;
}

}  // namespace

std::string FormatTimeOfDay(const TimeOfDay& time) {
  if (!time.valid) return kInvalidTimeText;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.seconds / 3600 % 24, time.seconds / 60 % 60,
                time.seconds % 60);
  return text;
}

TimeOfDay ParseTimeOfDay(std::string_view text) {
  const TimeOfDay invalid{false, 0};
  int hour = 0, minute = 0, second = 0;
  SkipBlanks(text);
  if (!TakeNumber(text, 1, 2, hour) || text.empty() || text.front() != ':') return invalid;
  text.remove_prefix(1);
  if (!TakeNumber(text, 2, 2, minute)) return invalid;
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    if (!TakeNumber(text, 2, 2, second)) return invalid;
  }
  SkipBlanks(text);
  bool pm = false;
  if (TakeMeridiem(text, pm)) {
    if (hour < 1 || hour > 12) return invalid;
    // 12 % 12 is 0, so 12 AM becomes 0 and 12 PM becomes 12; 3 PM becomes 15.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  SkipBlanks(text);
  if (!text.empty() || hour > 23 || minute > 59 || second > 59) return invalid;
  return TimeOfDay{true, hour * 3600 + minute * 60 + second};
}

}  // namespace qv
