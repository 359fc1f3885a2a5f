// The 7-bit text form of received frames: 8 code characters per 7 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

// Value 0..127 of a code character (the base-64 alphabet, then 0xC0..0xFF), or -1.
int Decode128Char(uint8_t c);

// Decodes whole groups of 8 characters into 7 bytes each; returns the groups
// decoded. complete is set when a non-code byte stops the text.
size_t Decode128(uint8_t* out, const uint8_t* text, size_t count, bool& complete);

}  // namespace qv
