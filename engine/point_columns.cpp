/*
 * Moves unpacked big-endian columns into the fields of the points. Apart from ColRecord16, each
 * converter takes the running CRC-16 and returns it extended by its column, so the caller must
 * pass it on from one column to the next in the order the checksum was formed. It covers the
 * unpacked bytes, including bits that no field uses. Four columns share the Flags word, and each
 * replaces only its own bits there.
 */
#include "engine/point_columns.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/device_time.h"

namespace qv {
namespace {

constexpr uint32_t Bit(uint32_t value, int n) { return (value >> n) & 1; }

// Replaces the bits of mask in the point's flags.
void SetFlags(QVDRV_Point_t& point, uint32_t mask, uint32_t bits) { point.Flags = (point.Flags & ~mask) | bits; }

// Checksums the whole column first, then hands each point its Width bytes. Column needs count *
// Width bytes and points needs count entries; nothing is checked here.
template <size_t Width, typename Write>
uint16_t Convert(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count, Write write) {
  crc = Crc16Update(crc, column, count * Width);
  for (size_t i = 0; i < count; ++i) write(points[i], column + i * Width);
  return crc;
}

}  // namespace

double CoordToDegrees(uint32_t word) {
  const uint32_t v = word & 0x7FFFFFFF;
  // The decimal digits hold degrees and then minutes in steps of 1/100000, so 6000000 steps make a
  // degree: 553000000 is 55 degrees and 30 minutes, 55.5.
  const double degrees = double(v / 10000000) + double(v % 10000000) / 6000000.0;
  // The top bit is a sign flag beside the magnitude, not two's complement.
  return (word & 0x80000000) ? -degrees : degrees;
}

uint16_t ColEvent(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    // Bits 0..1 are the fix kind, 2..6 the event and 7 the motion flag: 0x8E gives fix kind 2,
    // event 3 and moving.
    p.EventCode = (v[0] >> 2) & 0x1F;
    SetFlags(p, 3u << kPointFixKindShift | kPointMoving,
             uint32_t(v[0] & 3) << kPointFixKindShift | (Bit(v[0], 7) ? kPointMoving : 0));
  });
}

uint16_t ColStatus(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    const uint32_t s = v[0];
    // The mask must name each flag written here, since SetFlags clears nothing else and an old bit
    // would survive. The battery level is status bits 5..6: 0x40 gives 2, which is 70 %.
    SetFlags(p, 0xFu << kPointStatusLowShift | kPointStatusBit4 | 3u << kPointBatteryShift | kPointIgnitionBreak,
             (s & 0x0F) << kPointStatusLowShift | Bit(s, 4) << 11 | ((s >> 5) & 3) << kPointBatteryShift |
                 Bit(s, 7) << 18);
  });
}

uint16_t ColLatitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<4>(crc, column, points, count,
                    [](QVDRV_Point_t& p, const uint8_t* v) { p.Latitude = CoordToDegrees(GetBe32(v)); });
}

uint16_t ColLongitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<4>(crc, column, points, count,
                    [](QVDRV_Point_t& p, const uint8_t* v) { p.Longitude = CoordToDegrees(GetBe32(v)); });
}

uint16_t ColTime(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<4>(crc, column, points, count,
                    [](QVDRV_Point_t& p, const uint8_t* v) { SecsToDate(GetBe32(v), p.Time); });
}

uint16_t ColAltitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<2>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    // Sign and magnitude: bit 13 is the minus and the low 13 bits are metres, so 0x2064 is -100.
    // The top two bits are ignored.
    const uint16_t word = GetBe16(v);
    const int magnitude = word & 0x1FFF;
    p.Altitude = int16_t((word & 0x2000) ? -magnitude : magnitude);
  });
}

// One step is 2 degrees, so 90 means 180; the doubled value can exceed a byte, which is why Course
// has 16 bits.
uint16_t ColCourse7(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count,
                    [](QVDRV_Point_t& p, const uint8_t* v) { p.Course = uint16_t(v[0] * 2); });
}

uint16_t ColSpeed(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Speed = v[0]; });
}

// The wire value has 24 bits, so the counter ends at 16777215 and the top byte of the field is 0.
uint16_t ColCounter1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<3>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Counter1 = GetBe24(v); });
}

uint16_t ColCounter2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<3>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Counter2 = GetBe24(v); });
}

uint16_t ColCounter3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<3>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Counter3 = GetBe24(v); });
}

uint16_t ColAn1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.An1 = v[0]; });
}

uint16_t ColAn2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.An2 = v[0]; });
}

uint16_t ColAn3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.An3 = v[0]; });
}

uint16_t ColOutputFlags(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    const uint32_t o = v[0];
    // Bits 5..7 go to flags 14, 13 and 12, the reverse of their wire order, so they are moved one
    // by one: 0x21 becomes 0x4020.
    SetFlags(p, kPointOutputs | kPointAntennaState | kPointAntennaShort | kPointSimState,
             (o & 0x1F) << 5 | Bit(o, 5) << 14 | Bit(o, 6) << 13 | Bit(o, 7) << 12);
  });
}

uint16_t ColInputFlags(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<1>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    const uint32_t in = v[0];
    // Inputs keep their places, while bits 5..7 go to flags 17, 16 and 15: 0x81 becomes 0x8001,
    // IN1 with GSM registered.
    SetFlags(p, kPointInputs | kPointIgnition | kPointExternalPower | kPointGsmRegistered,
             (in & 0x1F) | Bit(in, 5) << 17 | Bit(in, 6) << 16 | Bit(in, 7) << 15);
  });
}

uint16_t ColLls1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<2>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Lls1 = GetBe16(v); });
}

uint16_t ColLls2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<2>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Lls2 = GetBe16(v); });
}

uint16_t ColLls3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<2>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) { p.Lls3 = GetBe16(v); });
}

uint16_t ColRecord5(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  return Convert<5>(crc, column, points, count, [](QVDRV_Point_t& p, const uint8_t* v) {
    // Cleared first, because at most four of the ten bytes are written below and an older code
    // must not show through.
    std::memset(p.CardCode, 0, sizeof p.CardCode);
    p.CardState = v[0];
    p.CardLength = 0;
    // State 2 counts as a card only with a nonzero code, state 3 even with a code of 0. Other
    // states keep length 0 and a cleared code.
    if ((v[0] == 2 && GetBe32(v + 1) != 0) || v[0] == 3) {
      p.CardLength = 4;
      std::memcpy(p.CardCode, v + 1, 4);
    }
  });
}

// Takes no part in the running CRC, so it has no crc argument and returns nothing.
void ColRecord16(const uint8_t* column, QVDRV_Point_t* points, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* v = column + i * 16;
    QVDRV_Point_t& p = points[i];
    // The low nibble can say up to 15, but CardCode holds 10 bytes, so the length is cut to that.
    p.CardLength = std::min<uint8_t>(v[0] & 0x0F, sizeof p.CardCode);
    p.CardState = v[1];
    // Copies bytes 5..14 whatever the length is; bytes beyond CardLength are not part of the code.
    std::memcpy(p.CardCode, v + 5, sizeof p.CardCode);
  }
}

}  // namespace qv
