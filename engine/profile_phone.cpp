/*
 * Translates between digit text and eight bytes of packed nibbles, the high nibble of each byte
 * first. Both directions share one layout, digits packed to the right end behind 0xF fillers, and
 * BcdToPhone decodes only what IsValidBcdPhone accepts.
 */
#include "engine/profile_phone.h"

#include <cstring>

namespace qv {
namespace {

constexpr int kNibbles = 16;
constexpr uint8_t kFiller = 0xF;

uint8_t Nibble(const uint8_t bcd[8], int i) { return i % 2 ? bcd[i / 2] & 0x0F : bcd[i / 2] >> 4; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsValidBcdPhone(const uint8_t bcd[8]) {
  if (!bcd) return false;
  int digits = 0;
  bool nonZero = false;
  for (int i = 0; i < kNibbles; ++i) {
    const uint8_t n = Nibble(bcd, i);
    if (n == kFiller) {
      // Once a digit was seen, a filler would be a gap or a tail, so fillers count only in front.
      if (digits) return false;
      continue;
    }
    if (n > 9) return false;
    ++digits;
    nonZero = nonZero || n != 0;
  }
  return digits >= 3 && nonZero;
}

char* BcdToPhone(char* text, const uint8_t bcd[8]) {
  if (!text) return text;
  if (IsValidBcdPhone(bcd)) {
    for (int i = 0; i < kNibbles; ++i) {
      const uint8_t n = Nibble(bcd, i);
      if (n != kFiller) *text++ = char('0' + n);
    }
  }
  *text = 0;
  return text;
}

bool PhoneToBcd(const char* text, uint8_t* bcd) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n == 0) {
    if (bcd) std::memset(bcd, 0xFF, 8);
    return true;
  }
  if (n < 3 || n > size_t(kNibbles)) return false;
  for (size_t i = 0; i < n; ++i)
    if (!IsDigit(text[i])) return false;
  if (!bcd) return true;
  // The fill supplies the leading fillers, and each digit then replaces just its own nibble. For
  // "123" first is 13, so byte 6 becomes 0xF1 and byte 7 becomes 0x23.
  std::memset(bcd, 0xFF, 8);
  const size_t first = kNibbles - n;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = first + i;
    const uint8_t digit = uint8_t(text[i] - '0');
    uint8_t& byte = bcd[at / 2];
    byte = at % 2 ? uint8_t((byte & 0xF0) | digit) : uint8_t((byte & 0x0F) | digit << 4);
  }
  return true;
}

}  // namespace qv
