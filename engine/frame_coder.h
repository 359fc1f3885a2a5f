// The frames' base-64 text coder (own alphabet, no padding).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr char kFrameAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+=";

// The value 0..63 of each byte as a code character, -1 for none.
inline constexpr std::array<int8_t, 256> kDecode64Values = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int v = 0; v < 64; ++v) t[uint8_t(kFrameAlphabet[v])] = int8_t(v);
  return t;
}();

// Value 0..63 of a code character, or -1.
inline int Decode64Char(uint8_t c) { return kDecode64Values[c]; }

// 4 characters per 3 bytes; a final short group takes its missing bytes from
// data[n] onwards, which must be readable. Returns the characters written,
// 0 when n is 0 or the output does not fit the capacity.
size_t Encode64(char* out, const uint8_t* data, size_t n, size_t capacity);

// Decodes whole groups of 4 into 3 bytes each; returns the groups decoded.
// ended is set when a non-code character stops the text.
size_t Decode64(uint8_t* out, const char* text, size_t n, bool& ended);

}  // namespace qv
