// Phone numbers held as BcdPhone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

inline constexpr size_t kPhoneTextRoom = 17;  // 16 digits and the terminator

// 3..16 digits behind leading 0xF filler nibbles, not all zeros.
bool IsValidBcdPhone(const uint8_t bcd[8]);
// The digits of a valid number, else the empty text; text holds kPhoneTextRoom.
// Returns the terminator's position.
char* BcdToPhone(char* text, const uint8_t bcd[8]);
// Empty text: eight 0xFF bytes. 3..16 decimal digits: right-aligned behind
// filler nibbles. Anything else fails and leaves bcd unchanged. With a null
// bcd it only checks.
bool PhoneToBcd(const char* text, uint8_t* bcd);

inline bool IsValidBcdPhone(const BcdPhone& phone) { return IsValidBcdPhone(phone.Bytes); }
inline char* BcdToPhone(char* text, const BcdPhone& phone) { return BcdToPhone(text, phone.Bytes); }
inline bool PhoneToBcd(const char* text, BcdPhone& phone) { return PhoneToBcd(text, phone.Bytes); }

}  // namespace qv
