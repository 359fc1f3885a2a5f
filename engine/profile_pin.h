// SIM PIN words: up to 8 digits as nibbles from the top, 0xF below them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

inline constexpr size_t kPinTextRoom = 9;

// At most 8 decimal digits; the empty text gives kNoPin. Fails (word
// unchanged) on a longer text or a non-digit.
bool ParsePin(uint32_t& word, const char* text);
bool SetPin1(QVDRV_Profile_t& profile, const char* text);
bool SetPin2(QVDRV_Profile_t& profile, const char* text);
// The digits from the top nibble down while they are 0..9; text holds kPinTextRoom.
void PinWordToText(uint32_t word, char* text);
void GetPin1Text(const QVDRV_Profile_t& profile, char* text);
void GetPin2Text(const QVDRV_Profile_t& profile, char* text);

}  // namespace qv
