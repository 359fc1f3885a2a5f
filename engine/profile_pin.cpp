/*
 * Packs PIN digits into a 32-bit word, one per nibble with the first on top, and unpacks them
 * again. The filler left below the digits marks where PinWordToText stops.
 */
#include "engine/profile_pin.h"

#include <cstring>

namespace qv {

bool ParsePin(uint32_t& word, const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n > 8) return false;
  uint32_t value = kNoPin;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // The first digit gets shift 28 and the eighth shift 0, so "12" gives 0x12FFFFFF.
    const unsigned shift = unsigned(28 - 4 * i);
    value = (value & ~(0xFu << shift)) | uint32_t(text[i] - '0') << shift;
  }
  word = value;
  return true;
}

bool SetPin1(QVDRV_Profile_t& profile, const char* text) { return ParsePin(profile.Pin1, text); }
bool SetPin2(QVDRV_Profile_t& profile, const char* text) { return ParsePin(profile.Pin2, text); }

void PinWordToText(uint32_t word, char* text) {
  if (!text) return;
  int written = 0;
  // The count ends an eight-digit PIN: by then the shifts have emptied the word, and its zero
  // nibbles would pass as digits.
  while (written < 8 && (word >> 28) <= 9) {
    *text++ = char('0' + (word >> 28));
    word <<= 4;
    ++written;
  }
  *text = 0;
}

void GetPin1Text(const QVDRV_Profile_t& profile, char* text) { PinWordToText(profile.Pin1, text); }
void GetPin2Text(const QVDRV_Profile_t& profile, char* text) { PinWordToText(profile.Pin2, text); }

}  // namespace qv
