// Zero-terminated texts in fixed character arrays of the engine's records.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace qv {

// Zero-fills the array, then copies as much of the text as leaves room for the zero.
template <size_t N>
void SetText(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  if (!text) return;
  size_t n = 0;
  while (n + 1 < N && text[n]) ++n;
  std::memcpy(out, text, n);
}

inline void FormatTextV(char* out, size_t room, const char* format, va_list args) {
  std::memset(out, 0, room);
  std::vsnprintf(out, room, format, args);
}

// Zero-fills the array, then prints into it, cut to its room.
template <size_t N>
__attribute__((format(printf, 2, 3))) void FormatText(char (&out)[N], const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatTextV(out, N, format, args);
  va_end(args);
}

// Appends a text behind the one already held, cut to the room.
template <size_t N>
void AppendText(char (&out)[N], const char* text) {
  size_t n = 0;
  while (n + 1 < N && out[n]) ++n;
  while (n + 1 < N && text && *text) out[n++] = *text++;
  out[n] = 0;
}

}  // namespace qv
