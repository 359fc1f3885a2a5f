/*
 * Copies bit fields between view records and the profile's 32-bit words, driven by BitLink tables.
 * ProfileToView and ViewToProfile are the two directions over one table; WordToView fills a view
 * from a single word instead. ReadView and WriteView handle the view side, where bit 0 is the
 * lowest bit of byte 0, and the word helpers the profile side.
 */
#include "engine/profile_bit_map.h"

#include "engine/byte_order.h"

namespace qv::profile_bits {

// Fields span at most five bytes of the view: move them through a 64-bit window.
uint32_t ReadView(const uint8_t* view, unsigned bit, unsigned width) {
  // Width must be at least 1. Bit 14 with width 4 touches bytes 1 and 2: the window is shifted
  // right by 6 and masked with 0xF.
  const unsigned first = bit / 8, last = (bit + width - 1) / 8;
  uint64_t window = 0;
  for (unsigned i = first; i <= last; ++i) window |= uint64_t(view[i]) << (8 * (i - first));
  return uint32_t(window >> (bit % 8)) & Mask(width);
}

void WriteView(uint8_t* view, unsigned bit, unsigned width, uint32_t value) {
  const unsigned first = bit / 8, last = (bit + width - 1) / 8;
  const uint64_t mask = uint64_t(Mask(width)) << (bit % 8);
  const uint64_t bits = (uint64_t(value) << (bit % 8)) & mask;
  for (unsigned i = first; i <= last; ++i) {
    const unsigned shift = 8 * (i - first);
    view[i] = uint8_t((view[i] & ~uint8_t(mask >> shift)) | uint8_t(bits >> shift));
  }
}

uint32_t ReadWord(const QVDRV_Profile_t& profile, uint16_t offset) {
  return GetLe32(reinterpret_cast<const uint8_t*>(&profile) + offset);
}

void WriteWord(QVDRV_Profile_t& profile, uint16_t offset, uint32_t value) {
  PutLe32(reinterpret_cast<uint8_t*>(&profile) + offset, value);
}

// Surplus high bits of value are cut off: width 3 at bit 4 gives mask 0x70, so 9 is stored as 1.
void WriteWordBits(QVDRV_Profile_t& profile, uint16_t offset, unsigned bit, unsigned width, uint32_t value) {
  const uint32_t mask = Mask(width) << bit;
  const uint32_t word = ReadWord(profile, offset);
  WriteWord(profile, offset, (word & ~mask) | ((value << bit) & mask));
}

void ProfileToView(const BitLink* links, size_t count, const QVDRV_Profile_t& profile, uint8_t* view) {
  const bool extValid = profile.ExtMarker == kExtMarkerValid;
  for (size_t i = 0; i < count; ++i) {
    const BitLink& f = links[i];
    uint32_t value;
    // While the marker is valid, the ExtFlags copy takes precedence over the field's ordinary
    // word.
    if (f.extBit != kNoExt && extValid)
      value = (profile.ExtFlags >> f.extBit) & Mask(f.width);
    else
      value = (ReadWord(profile, f.word) >> f.wordBit) & Mask(f.width);
    WriteView(view, f.viewBit, f.width, value);
  }
}

void WordToView(const BitLink* links, size_t count, uint32_t word, uint8_t* view) {
  for (size_t i = 0; i < count; ++i) {
    const BitLink& f = links[i];
    WriteView(view, f.viewBit, f.width, (word >> f.wordBit) & Mask(f.width));
  }
}

void ViewToProfile(const BitLink* links, size_t count, const uint8_t* view, QVDRV_Profile_t& profile) {
  for (size_t i = 0; i < count; ++i) {
    const BitLink& f = links[i];
    const uint32_t value = ReadView(view, f.viewBit, f.width);
    WriteWordBits(profile, f.word, f.wordBit, f.width, value);
    // Written whether or not ExtMarker is valid, and the marker isn't changed here; the ordinary
    // word above gets the same value, so both copies agree.
    if (f.extBit != kNoExt) WriteWordBits(profile, profile_offset::kExtFlags, f.extBit, f.width, value);
  }
}

}  // namespace qv::profile_bits
