/*
 * Small helpers over raw pointers that answer a null argument with zero, false or an unmoved
 * pointer. The writers add no terminator, and several return the end of what they wrote so that
 * calls can be chained.
 */
#include "engine/memtext.h"

#include <cstring>

namespace qv {

uint16_t StrLen(const char* text) {
  if (!text) return 0;
  // The length is cut to 16 bits: a text of 65536 characters gives 0.
  return uint16_t(std::strlen(text));
}

size_t StrNLen(const char* text, size_t n) {
  if (!text) return 0;
  size_t i = 0;
  while (i < n && text[i]) ++i;
  return i;
}

bool MemEqual(const void* a, const void* b, size_t n) {
  // Null equals nothing, not even another null with n = 0.
  if (!a || !b) return false;
  return n == 0 || std::memcmp(a, b, n) == 0;
}

uint8_t* CopyBytes(void* destination, const void* source, size_t n) {
  auto* d = static_cast<uint8_t*>(destination);
  if (!d || !source || n == 0) return d;
  // memmove, so the two areas may overlap.
  std::memmove(d, source, n);
  return d + n;
}

void FillBytes(void* area, uint8_t value, size_t n) {
  if (area && n) std::memset(area, value, n);
}

void ZeroBytes(void* area, size_t n) { FillBytes(area, 0, n); }

size_t CopyText(char* destination, const char* text) {
  if (!destination || !text) return 0;
  size_t n = std::strlen(text);
  std::memcpy(destination, text, n);
  return n;
}

char* HexEncode(char* out, const uint8_t* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (!out || !bytes) return out;
  for (size_t i = 0; i < n; ++i) {
    *out++ = kDigits[bytes[i] >> 4];
    *out++ = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

const uint8_t* FindText(const uint8_t* data, size_t& remaining, const char* text) {
  if (!data || !text) return nullptr;
  size_t len = std::strlen(text);
  if (len == 0 || len > remaining) return nullptr;
  for (size_t i = 0; i + len <= remaining; ++i) {
    if (std::memcmp(data + i, text, len) == 0) {
      // With 10 bytes and a 3-character match at offset 4, remaining becomes 3; without a match it
      // is left unchanged.
      remaining -= i + len;
      return data + i;
    }
  }
  return nullptr;
}

char* ByteToDec(char* out, uint16_t value) {
  if (!out) return out;
  // Enough for 65535, the largest value.
  char digits[5];
  int n = 0;
  // The body runs once before the test, so 0 still gives one digit; digits arrive lowest first and
  // are written out backwards.
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value);
  while (n) *out++ = digits[--n];
  return out;
}

}  // namespace qv
