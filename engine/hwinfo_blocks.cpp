/*
 * Unpacks the blocks of a controller's answer into the hardware record. The functions that take a
 * ByteCursor first make sure that their bytes are there and only then write, so a block cut short
 * returns false with the record unchanged. The cursor moves on with each block, so calls must
 * follow the order of the answer. The version has to be unpacked before the receiver, and the ring
 * positions have to be stored before the unread counts are updated.
 */
#include "engine/hwinfo_blocks.h"

#include <algorithm>
#include <cstring>

#include "engine/device_time.h"
#include "engine/fixed_text.h"
#include "engine/hwinfo_texts.h"
#include "engine/point_columns.h"
#include "engine/report_ring.h"

namespace qv {
namespace {

constexpr uint8_t Bit(uint32_t word, int n) { return uint8_t((word >> n) & 1); }

}  // namespace

// The bytes 0x1B 0x20 give 1, 11, 2 and 0, and FwVersion 111.
void UnpackVersionNibbles(const uint8_t* p, QVDRV_HwInfo_t& hw) {
  hw.FwMajor = p[0] >> 4;
  hw.FwMinor = p[0] & 0x0F;
  hw.VerPart3 = p[1] >> 4;
  hw.VerPart4 = p[1] & 0x0F;
  hw.FwVersion = hw.FwMajor * 100u + hw.FwMinor;
}

bool UnpackVersion(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  if (devType != 0) {
    const uint8_t* p = cur.Take(2);
    if (!p) return false;
    UnpackVersionNibbles(p, hw);
    return true;
  }
  const uint8_t* p = cur.Take(4);
  if (!p) return false;
  hw.FwMajor = p[0];
  hw.FwMinor = p[1];
  hw.VerPart3 = p[2];
  hw.VerPart4 = p[3];
  hw.FwVersion = hw.FwMajor * 100u + hw.FwMinor;
  return true;
}

bool UnpackBuildDate(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  const uint8_t* p = cur.Take(4);
  if (!p) return false;
  SecsToDate(GetBe32(p), hw.BuildDate);
  return true;
}

void UnpackStateWord(uint32_t f, QVDRV_HwInfo_t& hw, uint8_t devType) {
  if (devType == 7) {
    // Sixteen consecutive bits are spread over three bytes: word bits 0..4, then 5..12, then
    // 13..15.
    hw.StateBitsA = uint8_t((hw.StateBitsA & 0x07) | ((f & 0x1F) << 3));
    hw.StateBitsB = uint8_t(f >> 5);
    hw.StateBitsC = uint8_t((hw.StateBitsC & 0xF8) | ((f >> 13) & 0x07));
    hw.ExtStateBits[0] = Bit(f, 23);
    hw.ExtStateBits[1] = Bit(f, 21);
    hw.ExtStateBits[2] = Bit(f, 22);
    return;
  }
  hw.StateBitsA = uint8_t(Bit(f, 13) | Bit(f, 5) << 1 | Bit(f, 7) << 2 | Bit(f, 0) << 3 | Bit(f, 1) << 4 |
                          Bit(f, 2) << 5 | Bit(f, 3) << 6 | Bit(f, 4) << 7);
  hw.StateBitsB = uint8_t((hw.StateBitsB & 0x07) | ((f >> 8) & 0x1F) << 3);
  // Stored inverted, so a state word of 0 sets all three bits.
  hw.StateBitsD = uint8_t((hw.StateBitsD & 0xF8) | (Bit(f, 19) ^ 1) | (Bit(f, 18) ^ 1) << 1 | (Bit(f, 17) ^ 1) << 2);
  const bool later = devType == 5 || devType == 6;
  // The mask clears just the bits written next: 0xE7 frees bits 3 and 4, 0xC7 bit 5 too.
  const uint8_t keep = later ? 0xC7 : 0xE7;
  hw.StateBitsC = uint8_t((hw.StateBitsC & keep) | Bit(f, 16) << 3 | Bit(f, 20) << 4 | (later ? Bit(f, 21) << 5 : 0));
  if (later) {
    hw.ExtStateBits[0] = Bit(f, 22);
    // Word bits 3 and 4 also went to bits 6 and 7 of StateBitsA above.
    hw.ExtStateBits[1] = Bit(f, 3);
    hw.ExtStateBits[2] = Bit(f, 4);
  }
}

void StoreValue15(uint16_t word, QVDRV_HwInfo_t& hw, int i) {
  // i must be 0..7, the range of the eight entries and of the bits in Values15Top.
  const uint8_t bit = uint8_t(1u << i);
  hw.Values15Top = uint8_t((hw.Values15Top & ~bit) | ((word & 0x8000) ? bit : 0));
  hw.Values15[i] = word & 0x7FFF;
}

bool UnpackExtBlock(ByteCursor& cur, QVDRV_HwInfo_t& hw, int values) {
  // Wire order of the values: 444, 452, 456, 460, 448, then 464, 468, 472.
  static constexpr int kSlot[8] = {0, 2, 3, 4, 1, 5, 6, 7};
  const uint8_t* head = cur.Take(2);
  if (!head) return false;
  const size_t length = head[1];
  // The values are followed by a 2-byte word and one byte, hence the 3.
  const size_t used = size_t(values) * 4 + 3;
  // The stated length may be smaller than what is read here, so the larger of the two must be
  // available: 8 values need 35 bytes even when the length says 32.
  const uint8_t* p = cur.Peek(std::max(length, used));
  if (!p) {
    cur.failed = true;
    return false;
  }
  hw.ExtPresent = uint8_t((hw.ExtPresent & ~1) | (head[0] != 0));
  for (int i = 0; i < values; ++i) hw.ExtValues[kSlot[i]] = GetLe32(p + 4 * i);
  hw.ExtWord = GetLe16(p + 4 * values);
  hw.ExtByte = p[4 * values + 2];
  // Moves by the stated length, which does not count the two head bytes, so additional bytes of a
  // longer block are passed over.
  return cur.Skip(length);
}

bool UnpackTemperatures(ByteCursor& cur, QVDRV_HwInfo_t& hw, TempForm form) {
  const size_t size = form == TempForm::WithSixteenths ? 12 : 8;
  const uint8_t* p = cur.Take(size);
  if (!p) return false;
  if (form == TempForm::RawBytes) {
    std::memcpy(hw.Temperatures, p, 8);
    return true;
  }
  const uint32_t sixteenths = form == TempForm::WithSixteenths ? GetBe32(p + 8) : 0;
  for (int i = 0; i < 8; ++i) {
    const int whole = int8_t(p[i]);
    // The first sensor has the topmost nibble: i = 0 shifts by 28, i = 7 by 0.
    const float fraction = float((sixteenths >> (28 - 4 * i)) & 0x0F) / 16.0f;
    // The fraction points away from zero: -5 with 8 sixteenths is -5.5, and 5 with the same is
    // 5.5.
    hw.Temperatures[i] = whole < 0 ? float(whole) - fraction : float(whole) + fraction;
  }
  return true;
}

bool UnpackCounters(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  const uint8_t* p = cur.Take(17);
  if (!p) return false;
  const uint8_t m = p[0];
  for (int i = 0; i < 4; ++i) {
    hw.Counters[i] = GetBe32(p + 1 + 4 * i);
    // Top pair first: 0x1B gives the modes 0, 1, 2, 3.
    hw.CounterModes[i] = (m >> (6 - 2 * i)) & 0x03;
  }
  return true;
}

void DecodeNavFix(const uint8_t* p, QVDRV_HwInfo_t& hw, const NavForm& form) {
  SecsToDate(GetBe32(p), hw.NavTime);
  const uint8_t f = p[4];
  bool present = true;
  // A missing fix consists of 0xFF bytes; one different byte among those tested makes it present.
  // With tested at 0 it counts as present.
  if (form.tested) present = std::any_of(p + 4, p + 4 + form.tested, [](uint8_t b) { return b != 0xFF; });
  uint8_t flags = uint8_t(hw.NavFlags & 0xE0);
  flags |= present ? 0x01 : 0;
  // The flag bits change places: f = 0x05 sets bit 1 from its bit 2, and bit 2 from its bit 0.
  flags |= Bit(f, 2) << 1;
  flags |= (f & 0x03) << 2;
  if (form.flagBit3) flags |= Bit(f, 3) << 4;
  hw.NavFlags = flags;
  hw.NavFlagsHigh = f >> 4;
  hw.Latitude = CoordToDegrees(GetBe32(p + 5));
  hw.Longitude = CoordToDegrees(GetBe32(p + 9));
  // The bytes 0x21 0x2C give magnitude 256 + 44 = 300 and, with bit 5 set, an altitude of -300.
  const int magnitude = ((p[13] & 0x1F) << 8) | p[14];
  hw.NavAltitude = int16_t((p[13] & 0x20) ? -magnitude : magnitude);
  hw.NavCourse = uint16_t(p[15] * 2);
  hw.NavSpeed = p[16];
  hw.NavSatsA = form.satellites ? p[17] >> 4 : 0;
  hw.NavSatsB = form.satellites ? p[17] & 0x0F : 0;
}

bool UnpackNavFix(ByteCursor& cur, QVDRV_HwInfo_t& hw, const NavForm& form) {
  const size_t size = kNavFixBytes + (form.satellites ? 1 : 0);
  // The presence test can look past the end of the fix, so those bytes must be readable too,
  // though only size bytes are consumed.
  if (!cur.Peek(std::max(size, 4 + form.tested))) {
    cur.failed = true;
    return false;
  }
  DecodeNavFix(cur.Take(size), hw, form);
  return true;
}

void UpdateUnreadCounts(QVDRV_Device_t& device, uint8_t devType) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  hw.UnreadCount = PointsDistance(int32_t(hw.RingRead), int32_t(hw.RingWrite), devType, device);
  hw.UnreadCount2 = PointsDistance(int32_t(hw.RingRead2), int32_t(hw.RingWrite), devType, device);
}

bool UnpackReceiver(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType, size_t wordBytes) {
  const uint8_t* p = cur.Take(2 + wordBytes);
  if (!p) return false;
  // With a one-byte word the bits from 8 up are 0, so the code below cannot exceed 7.
  const unsigned e = wordBytes == 2 ? GetBe16(p + 2) : p[2];
  hw.RcvByte = p[0];
  if (devType >= 5 && devType <= 7) hw.RcvByte2 = 0;
  hw.RcvBits = uint8_t((hw.RcvBits & 0xF8) | (p[1] >> 7) | (e & 0x03) << 1);
  hw.RcvLevel = p[1] & 0x7F;
  hw.RcvBitsInv = uint8_t((hw.RcvBitsInv & 0xC0) | (~e >> 2 & 0x07));
  if (devType == 6 && wordBytes == 2) hw.WifiSuffix = Bit(e, 15);
  unsigned code = (devType == 5 || devType == 6) ? (e >> 5) & 0x0F : (e >> 5) & 0x07;
  // These models use two bits of the code, and the value 3 counts as no receiver. FwVersion 103 is
  // version 1.03.
  if (devType <= 2 || (devType == 3 && hw.FwVersion < 103)) {
    code &= 0x03;
    if (code > 2) code = 0;
  }
  // Code 3 joins class 1 and codes 4 to 9 become class 2; the name below still uses the full code.
  hw.RcvClass = uint8_t(code == 3 ? 1 : (code >= 4 && code <= 9) ? 2 : code);
  SetText(hw.RcvName, ReceiverName(code, devType));
  return true;
}

}  // namespace qv
