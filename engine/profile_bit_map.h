// Moves named bit fields between a view record and the profile's 32-bit words.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv::profile_bits {

inline constexpr uint8_t kNoExt = 0xFF;

// One field: width bits at viewBit of the view (byte * 8 + bit) <-> width bits
// at wordBit of the little-endian 32-bit word at profile byte offset word.
// extBit: the field's place in ExtFlags while ExtMarker is valid.
struct BitLink {
  uint16_t viewBit;
  uint8_t width;
  uint16_t word;
  uint8_t wordBit;
  uint8_t extBit = kNoExt;
};

constexpr BitLink Link(int byte, int bit, int width, uint16_t word, int wordBit) {
  return {uint16_t(byte * 8 + bit), uint8_t(width), word, uint8_t(wordBit)};
}
constexpr BitLink ExtLink(int byte, int bit, int width, uint16_t word, int wordBit, int extBit) {
  return {uint16_t(byte * 8 + bit), uint8_t(width), word, uint8_t(wordBit), uint8_t(extBit)};
}

constexpr uint32_t Mask(unsigned width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

uint32_t ReadView(const uint8_t* view, unsigned bit, unsigned width);
void WriteView(uint8_t* view, unsigned bit, unsigned width, uint32_t value);
uint32_t ReadWord(const QVDRV_Profile_t& profile, uint16_t offset);
void WriteWord(QVDRV_Profile_t& profile, uint16_t offset, uint32_t value);
void WriteWordBits(QVDRV_Profile_t& profile, uint16_t offset, unsigned bit, unsigned width, uint32_t value);

// Fills each field of the view from the profile; other view bits are kept.
void ProfileToView(const BitLink* links, size_t count, const QVDRV_Profile_t& profile, uint8_t* view);
// Fills each field from one word given by value (the links' word is ignored).
void WordToView(const BitLink* links, size_t count, uint32_t word, uint8_t* view);
// Writes each field into its bits (and its ExtFlags bits); other bits are kept.
void ViewToProfile(const BitLink* links, size_t count, const uint8_t* view, QVDRV_Profile_t& profile);

template <typename View>
const uint8_t* ViewBytes(const View& view) {
  return reinterpret_cast<const uint8_t*>(&view);
}
template <typename View>
uint8_t* ViewBytes(View& view) {
  return reinterpret_cast<uint8_t*>(&view);
}

}  // namespace qv::profile_bits
