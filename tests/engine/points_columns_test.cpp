/*
 * Checks the converters that turn one wire column, the same field of consecutive points, into
 * members of QVDRV_Point_t. Apart from the one for 16-byte cards, they take a running CRC, the
 * wire bytes, the first point and the point count. Several of them share the Flags word, so the
 * checks look at the bits left alone as well as the bits set. The last test covers a separate
 * step, the expansion of a field-set word into a record of flags.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/crc.h"
#include "engine/point_columns.h"
#include "engine/profile_rpt_fields.h"

namespace qv {
namespace {

TEST(PointColumns, EventAndStatusBits) {
  QVDRV_Point_t p{};
  // 0x8F holds the moving bit in bit 7, event code 3 from bit 2 up and fix kind 3 in bits 0..1.
  const uint8_t event = 0x8F;
  ColEvent(0, &event, &p, 1);
  EXPECT_EQ(p.EventCode, 3);
  EXPECT_EQ((p.Flags >> kPointFixKindShift) & 3, 3u);
  EXPECT_EQ(p.Flags & kPointMoving, kPointMoving);

  const uint8_t status = 0xFF;
  ColStatus(0, &status, &p, 1);
  EXPECT_EQ(p.Flags & 0x0F000000u, 0x0F000000u);
  EXPECT_EQ(p.Flags & (kPointStatusBit4 | kPointIgnitionBreak), kPointStatusBit4 | kPointIgnitionBreak);
  EXPECT_EQ((p.Flags >> kPointBatteryShift) & 3, 3u);
  // The eight status bits fill four flags at 24..27, two single flags and the two-bit battery
  // field; these neighbours must stay clear.
  EXPECT_EQ(p.Flags & (1u << 23 | 0xF0000000u), 0u);

  // A later column replaces only its own bits.
  const uint8_t cleared = 0x00;
  ColStatus(0, &cleared, &p, 1);
  EXPECT_EQ(p.Flags, (3u << kPointFixKindShift) | kPointMoving);
}

TEST(PointColumns, OutputAndInputBits) {
  QVDRV_Point_t p{};
  const uint8_t output = 0xE1;
  ColOutputFlags(0, &output, &p, 1);
  EXPECT_EQ(p.Flags, 1u << 5 | kPointAntennaState | kPointAntennaShort | kPointSimState);
  // A converter keeps the bits of other columns, so without this reset the output bits would spoil
  // the exact comparison below.
  p.Flags = 0;
  const uint8_t input = 0xE2;
  ColInputFlags(0, &input, &p, 1);
  EXPECT_EQ(p.Flags, 1u << 1 | kPointIgnition | kPointExternalPower | kPointGsmRegistered);
}

TEST(PointColumns, AltitudeCourseAndCounters) {
  // Big-endian words with the sign in bit 13 and the top two bits ignored: 0x2005 gives -5, 0xC005
  // gives 5.
  const uint8_t altitudes[] = {0x20, 0x05, 0x00, 0x05, 0xC0, 0x05};
  QVDRV_Point_t p[3]{};
  ColAltitude(0, altitudes, p, 3);
  EXPECT_EQ(p[0].Altitude, -5);
  EXPECT_EQ(p[1].Altitude, 5);
  EXPECT_EQ(p[2].Altitude, 5);

  const uint8_t course = 90;
  ColCourse7(0, &course, p, 1);
  EXPECT_EQ(p[0].Course, 180);

  const uint8_t counter[] = {0x12, 0x34, 0x56};
  ColCounter3(0, counter, p, 1);
  EXPECT_EQ(p[0].Counter3, 0x123456u);
}

TEST(PointColumns, ConvertersContinueTheRunningCrc) {
  const uint8_t column[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
  QVDRV_Point_t p[2]{};
  const uint16_t whole = Crc16(column, sizeof column);
  EXPECT_EQ(ColLatitude(0, column, p, 2), whole);
  // ColLls2 takes the first four bytes and its result seeds ColLls1 for the other four, so the
  // chain must end at the CRC of all eight.
  EXPECT_EQ(ColLls1(ColLls2(0, column, p, 2), column + 4, p, 2), whole);
}

TEST(PointColumns, CardRecords) {
  struct Case {
    uint8_t record[5];
    uint8_t length;
  } cases[] = {
      {{2, 0, 0, 0, 0}, 0},
      {{2, 0xDE, 0xAD, 0xBE, 0xEF}, 4},
      {{3, 0, 0, 0, 0}, 4},
      {{7, 0xDE, 0xAD, 0xBE, 0xEF}, 0},
  };
  for (const Case& c : cases) {
    QVDRV_Point_t p{};
    // The fill exposes code bytes that the converter fails to clear when the record supplies none.
    std::memset(p.CardCode, 0x55, sizeof p.CardCode);
    ColRecord5(0, c.record, &p, 1);
    EXPECT_EQ(p.CardState, c.record[0]);
    EXPECT_EQ(p.CardLength, c.length);
    const uint8_t code[10] = {c.length ? c.record[1] : uint8_t(0), c.length ? c.record[2] : uint8_t(0),
                              c.length ? c.record[3] : uint8_t(0), c.length ? c.record[4] : uint8_t(0)};
    EXPECT_EQ(0, std::memcmp(p.CardCode, code, 10));
  }

  // Byte 0 holds the length, byte 1 the state and bytes 5..14 the code. All ten code bytes are
  // copied even though the length is 3.
  uint8_t records[32] = {0x03, 7, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xEE};
  std::memcpy(records + 16, records, 16);
  records[16] = 0x0F;  // 15 card bytes announced
  QVDRV_Point_t p[2]{};
  ColRecord16(records, p, 2);
  EXPECT_EQ(p[0].CardLength, 3);
  EXPECT_EQ(p[0].CardState, 7);
  EXPECT_EQ(p[0].CardCode[9], 10);
  EXPECT_EQ(p[1].CardLength, 10);
}

// The page's field record comes from the field-set word alone.
TEST(PointColumns, FieldSetFromWord) {
  QVDRV_RptFields_t fields;
  std::memset(&fields, 0xFF, sizeof fields);
  RptFieldsFromWord(fields, 1u << 0 | 1u << 12 | 1u << 5 | 1u << 8 | 1u << 11 | 1u << 17 | 1u << 22 | 1u << 31 |
                                1u << 7 | 1u << 6);
  const uint8_t expected[sizeof fields] = {0x01 | 0x08 | 0x80, 0x01 | 0x08 | 0x80, 0x80, 0x01, 0, 0, 0x20};
  EXPECT_EQ(0, std::memcmp(&fields, expected, sizeof fields));
  EXPECT_TRUE(fields.NoAltitude && fields.NoIn2Counter && fields.NoState1 && fields.NoRfid && fields.NoKeys);
  EXPECT_TRUE(fields.NoPhotoTime && fields.RptSet7);
  EXPECT_FALSE(fields.NoCourse || fields.NoAxle1 || fields.RptOpt0);
}

}  // namespace
}  // namespace qv
