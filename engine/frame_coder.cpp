/*
 * Turns 3 bytes into 4 code characters and back, first byte in the highest bits. Encode64 rounds a
 * short tail up to a full group; Decode64 takes whole groups only and leaves the rest to the
 * caller.
 */
#include "engine/frame_coder.h"

namespace qv {

size_t Encode64(char* out, const uint8_t* data, size_t n, size_t capacity) {
  if (!out || !data || n == 0) return 0;
  size_t groups = (n + 2) / 3;
  if (groups * 4 > capacity) return 0;
  for (size_t g = 0; g < groups; ++g) {
    const uint8_t* p = data + g * 3;
    uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    for (int k = 0; k < 4; ++k) out[g * 4 + k] = kFrameAlphabet[(v >> (18 - 6 * k)) & 0x3F];
  }
  return groups * 4;
}

size_t Decode64(uint8_t* out, const char* text, size_t n, bool& ended) {
  ended = false;
  if (!out || !text) return 0;
  size_t groups = 0;
  size_t pos = 0;
  while (n - pos >= 4) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      int d = Decode64Char(uint8_t(text[pos + k]));
      if (d < 0) {
        ended = true;
        // The group with the foreign character is dropped whole; earlier groups are already in
        // out.
        return groups;
      }
      v = (v << 6) | uint32_t(d);
    }
    out[groups * 3] = uint8_t(v >> 16);
    out[groups * 3 + 1] = uint8_t(v >> 8);
    out[groups * 3 + 2] = uint8_t(v);
    ++groups;
    pos += 4;
  }
  // Of an incomplete last group only the first character is examined.
  if (pos < n && Decode64Char(uint8_t(text[pos])) < 0) ended = true;
  return groups;
}

}  // namespace qv
