/*
 * Formats by trial: text goes into a 100-byte string, which grows to the length vsnprintf reports
 * when that is too short, and the formatting then runs again.
 */
#include "common/format_std_string.h"

#include <cstdio>

namespace qv {

std::string FormatStdStringV(const char* format, va_list args) {
  std::string text(100, '\0');
  for (;;) {
    va_list copy;
    // Each pass uses up its list, so the caller's args stay unread for the next one.
    va_copy(copy, args);
    const int n = std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    if (n < 0) return std::string();  // an encoding error: no room would help
    // At n = 100 the NUL displaced the last character: 101 bytes are needed.
    if (static_cast<size_t>(n) < text.size()) {
      text.resize(static_cast<size_t>(n));
      return text;
    }
    text.resize(static_cast<size_t>(n) + 1);
  }
}

std::string FormatStdString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatStdStringV(format, args);
  va_end(args);
  return text;
}

}  // namespace qv
