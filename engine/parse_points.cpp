/*
 * Picks the point decoder that fits the device type and firmware, since the page layout changed
 * between firmware versions. For a GetPoints page the position header is read here and the decoder
 * starts behind it, while the short form and the SMS report go to their decoders from the first
 * byte. RawLength tells readers of the point area what arrived last: a raw packet sets it to the
 * packet's size, and decoded points set it to 0.
 */
#include "engine/parse_points.h"

#include <cstring>

#include "engine/byte_cursor.h"
#include "engine/engine_log.h"
#include "engine/point_pages.h"

namespace qv {
namespace {

using PageDecoder = const uint8_t* (*)(const uint8_t*, size_t, QVDRV_PointArea_t&);
using ShortDecoder = const uint8_t* (*)(const uint8_t*, size_t, QVDRV_Device_t&);

struct PageChoice {
  PageDecoder decode;  // null: no form for the type
  bool header32;
  bool rawAllowed;  // a raw foreign packet may come instead of points
};

// Both minimums leave 8 bytes behind the header, of 2 bytes here and 4 bytes in the other form.
constexpr size_t kMinimum16 = 10;
constexpr size_t kMinimum32 = 12;
constexpr uint8_t kRawMarkAbove = 15;
constexpr uint32_t kPosition28 = 0x0FFFFFFF;

bool LaterType(uint8_t t) { return t == 1 || t == 2 || t == 5 || t == 7 || t == 8; }

// The firmware limits are version numbers as major * 100 + minor. Type 4, for example, takes
// ParsePoints_m102 up to 102, ParsePoints from 103 to 206 and ParsePoints_V4_m207 from 207.
PageChoice ChoosePage(uint8_t type, uint32_t fw) {
  if (type == 0) return {ParsePoints_V0, false, false};
  if (type == 3) return {fw < 103 ? ParsePoints_m102 : ParsePoints, false, false};
  if (type == 4) {
    if (fw <= 102) return {ParsePoints_m102, false, false};
    return {fw <= 206 ? ParsePoints : ParsePoints_V4_m207, false, false};
  }
  if (type == 6) return {ParsePoints_V5_m104, true, false};
  // Type 10 is accepted whatever its firmware number; the others need 104 or later.
  if (type == 10 || (LaterType(type) && fw >= 104)) return {ParsePoints_V5_m104, true, true};
  if (LaterType(type)) return {fw == 103 ? ParsePoints_V5_m103 : ParsePoints, false, false};
  return {nullptr, false, false};
}

// The raw packet: a 16-bit length and that many bytes behind the header.
const uint8_t* CopyRawPacket(ByteCursor& cur, QVDRV_PointArea_t& area) {
  EngineLog("\n *** Wialon in Drovik rx");
  const uint16_t n = cur.Be16();
  // The length comes from the answer, so it is checked against the room of RawPacket before
  // anything is copied.
  if (cur.failed || n > sizeof area.RawPacket) return nullptr;
  const uint8_t* bytes = cur.Take(n);
  if (!bytes) return nullptr;
  std::memcpy(area.RawPacket, bytes, n);
  area.RawLength = n;
  return cur.Result();
}

}  // namespace

const uint8_t* ParseGetPoints(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  const uint8_t type = devType == 5 && hw.Variant10 ? 10 : devType;
  const PageChoice choice = ChoosePage(type, hw.FwVersion);
  if (!choice.decode || !data || length < (choice.header32 ? kMinimum32 : kMinimum16)) return nullptr;

  ByteCursor cur(data, length);
  QVDRV_PointArea_t& area = device.Points;
  if (!choice.header32) {
    hw.UnreadCount = cur.Be16();
  } else {
    const uint32_t word = cur.Be32();
    // A first byte above 15 means that one of the top four bits is set, leaving 28 bits for the
    // position: 0x1000002A is a raw packet at position 42.
    if (choice.rawAllowed && data[0] > kRawMarkAbove) {
      hw.UnreadCount = int32_t(word & kPosition28);
      return CopyRawPacket(cur, area);
    }
    // Type 6 has no raw form, so all 32 bits count as the position.
    hw.UnreadCount = int32_t(choice.rawAllowed ? word & kPosition28 : word);
  }
  // UnreadCount is already stored by now and keeps the new value even if the page proves
  // malformed.
  const uint8_t* end = choice.decode(cur.pos, cur.Left(), area);
  if (end) area.RawLength = 0;
  return end;
}

const uint8_t* ParseGetPts_1_7(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data) {
  const QVDRV_HwInfo_t& hw = device.HwInfo;
  const uint32_t fw = hw.FwVersion;
  ShortDecoder decode = nullptr;
  size_t minimum = 6;
  if ((devType == 5 && (hw.Variant10 || fw >= 104)) || devType == 6) {
    decode = ParsePts_1_7_V5_m104;
    minimum = 8;
  } else if (devType == 5 && fw == 103) {
    decode = ParsePts_1_7_V5_m103;
  } else if (devType == 4 && fw >= 207) {
    decode = ParsePts_1_7_V4_m207;
  } else if (devType != 0) {
    // What remains is types 1, 2, 3, 7 and 8 and the older firmware of 4 and 5; type 0 has no
    // short form and ends with null.
    decode = ParsePts_1_7;
  }
  if (!decode || !data || length < minimum) return nullptr;
  const uint8_t* end = decode(data, length, device);
  if (end) device.Points.RawLength = 0;
  return end;
}

const uint8_t* ParseSmsReport(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data) {
  if (!data || length < (devType == 0 ? 27u : 71u)) return nullptr;
  const uint8_t* end = ParseAnsSmsRpt(data, length, device.Points);
  if (end) device.Points.RawLength = 0;
  return end;
}

}  // namespace qv
