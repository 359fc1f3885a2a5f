/*
 * Decodes text eight characters at a time, collecting 56 bits with the first character on top and
 * writing them as seven bytes. A group is written only when all its characters are valid, so a
 * broken or short group leaves no partial output.
 */
#include "engine/decode128.h"

#include "engine/frame_coder.h"

namespace qv {
namespace {

constexpr size_t kGroupChars = 8;
constexpr size_t kGroupBytes = 7;

}  // namespace

int Decode128Char(uint8_t c) {
  if (c >= 0xC0) return 64 + (c - 0xC0);
  return Decode64Char(c);
}

size_t Decode128(uint8_t* out, const uint8_t* text, size_t count, bool& complete) {
  complete = false;
  if (!out || !text) return 0;
  size_t groups = 0;
  size_t pos = 0;
  while (count - pos >= kGroupChars) {
    uint64_t v = 0;
    for (size_t k = 0; k < kGroupChars; ++k) {
      const int d = Decode128Char(text[pos + k]);
      if (d < 0) {
        complete = true;
        return groups;
      }
      v = (v << 7) | uint64_t(d);
    }
    for (size_t k = 0; k < kGroupBytes; ++k) out[groups * kGroupBytes + k] = uint8_t(v >> (8 * (kGroupBytes - 1 - k)));
    ++groups;
    pos += kGroupChars;
  }
  // Sees the terminator right after a whole group: 16 code characters and a stop byte give two
  // groups and complete.
  if (pos < count && Decode128Char(text[pos]) < 0) complete = true;
  return groups;
}

}  // namespace qv
