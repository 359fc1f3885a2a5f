// GetPoints, GetPts_1_7 and AnsSmsRpt items: the position header, the
// choice of decoder by device type and firmware, and the raw foreign packet.
#include <gtest/gtest.h>

#include <string>

#include "engine/crc.h"
#include "engine/parse_points.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

// Leaves out altitude, course, the three counters, AN1..AN3, LLS1..LLS3 and
// the card: a point is then event, status, latitude, longitude, time,
// speed, outputs and inputs, 17 bytes.
constexpr uint32_t kFewFields = 0x3F3F;

// Coordinates are degrees * 10^7 plus minutes * 10^5: 554512345 is 55 degrees 45.12345 minutes, or
// 55.7520575. The top bit makes the value negative, so the longitude 80 degrees 30 minutes becomes
// -80.5.
Wire PointColumns() {
  Wire w;
  w.U8(0x8F).U8(0x00).Be32(554512345).Be32(0x80000000u | 803000000).Be32(86400).U8(60).U8(0x00).U8(0x21);
  return w;
}

// One raw block of that point; the header forms of device type 0 or the others.
Wire Block(bool v0) {
  // The CRC is taken over the 17 column bytes alone. The header before them is 5 bytes for device
  // type 0 and 6 for the others.
  const Wire p = PointColumns();
  Wire w;
  w.U8(1).Be16(Crc16(p.Data(), p.Size()));
  if (v0)
    w.Be16(0);
  else
    w.Be24(0);
  return w.Append(p.bytes);
}

// One model with the page layout it must be given; the first three fields select the decoder, the
// others describe the packet and the log to expect.
struct Form {
  uint8_t devType;
  uint32_t fw;
  bool variant10;
  bool header32;  // 32-bit position header and From
  bool v0;
  const char* log;  // block log, or "" for the forms without one
};

const char* kPlain = "\n============= 1 points ===============\n";
const char* kV5m103 = "\n============= 1 points  (V5_m103)==============\n";
const char* kV4m207 = "\n============= 1 points  (V4_m207)==============\n";
const char* kV5m104 = "\n============= 1 points  (V5_m104)==============\n";

// The rows sit on both sides of the firmware limits, such as 102 and 103 or 206 and 207 for type
// 4. Tests below pick rows 2, 11 and 13 by index, so new rows belong at the end.
const Form kForms[] = {
    {0, 104, false, false, true, ""},       {3, 102, false, false, false, ""},
    {3, 103, false, false, false, kPlain},  {4, 102, false, false, false, ""},
    {4, 103, false, false, false, kPlain},  {4, 206, false, false, false, kPlain},
    {4, 207, false, false, false, kV4m207}, {5, 102, false, false, false, kPlain},
    {5, 103, false, false, false, kV5m103}, {7, 103, false, false, false, kV5m103},
    {1, 100, false, false, false, kPlain},  {5, 104, false, true, false, kV5m104},
    {8, 210, false, true, false, kV5m104},  {6, 100, false, true, false, kV5m104},
    {5, 100, true, true, false, kV5m104},
};

// Position headers take 12 bytes in the 32-bit form, 5 for type 0 and 8 otherwise. Type 0 carries
// just the low byte of the field set, 0x3F.
Wire Page(const Form& f, uint32_t header) {
  Wire w;
  if (f.header32)
    w.Be32(header).Be32(70000).Be32(kFewFields);
  else if (f.v0)
    w.Be16(header).Be16(700).U8(kFewFields & 0xFF);
  else
    w.Be16(header).Be16(700).Be32(kFewFields);
  return w.Append(Block(f.v0).bytes);
}

struct ParsePointItems : ParseFixture {
  void Use(const Form& f) {
    Model(f.devType, f.fw);
    // Written for false as well as true, so that the flag of one row does not carry over to the
    // next.
    hw.Variant10 = f.variant10;
  }
  // The decoder chosen shows in its log line, so stdout is captured around the call. The device
  // type comes from the context: call Use or Model first.
  const uint8_t* Run(const Wire& w) {
    testing::internal::CaptureStdout();
    const uint8_t* end = ParseGetPoints(w.Size(), device, ctx->DevType, w.Data());
    log = testing::internal::GetCapturedStdout();
    return end;
  }
};

TEST_F(ParsePointItems, EachModelGetsItsPageDecoder) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(std::to_string(f.devType) + " " + std::to_string(f.fw));
    Use(f);
    // A stale raw length that a page of points has to reset to 0.
    device.Points.RawLength = 5;
    const Wire w = Page(f, 321);
    EXPECT_EQ(Run(w), w.Data() + w.Size());
    EXPECT_EQ(hw.UnreadCount, 321);
    // 70000 does not fit in 16 bits, so this value proves that From was read as 32 bits.
    EXPECT_EQ(device.Points.PageFrom, f.header32 ? 70000u : 700u);
    EXPECT_EQ(device.Points.PageCount, 1);
    EXPECT_EQ(device.Points.PageCrcError, 0);
    EXPECT_EQ(device.Points.RawLength, 0);
    const QVDRV_Point_t& p = device.Points.PointList[0];
    EXPECT_EQ(p.EventCode, 3);
    EXPECT_NEAR(p.Latitude, 55.7520575, 1e-9);
    EXPECT_DOUBLE_EQ(p.Longitude, -80.5);
    EXPECT_EQ(p.Time.Day, 29);
    EXPECT_EQ(p.Speed, 60);
    EXPECT_EQ(p.Flags & (kPointInputs | kPointIgnition), 0x01u | kPointIgnition);
    // An empty string in the table demands an empty log, not just any log.
    if (*f.log)
      EXPECT_NE(log.find(f.log), std::string::npos) << log;
    else
      EXPECT_EQ(log, "");
  }
}

TEST_F(ParsePointItems, ShortHeadersAndTypesWithoutAForm) {
  Use(kForms[2]);
  Wire w = Page(kForms[2], 1);
  // Nine bytes hold the 8-byte header and one byte of the block; for type 6 below, 11 bytes are
  // one short of its 12-byte header. Both calls return null before UnreadCount is written.
  EXPECT_EQ(ParseGetPoints(9, device, 3, w.Data()), nullptr);
  Use(kForms[13]);
  w = Page(kForms[13], 1);
  EXPECT_EQ(ParseGetPoints(11, device, 6, w.Data()), nullptr);
  EXPECT_EQ(hw.UnreadCount, 0);
  // These types have no page form at any length, though the packet itself is complete.
  for (uint8_t t : {9, 255}) {
    Model(t, 104);
    EXPECT_EQ(ParseGetPoints(w.Size(), device, t, w.Data()), nullptr) << int(t);
  }
}

TEST_F(ParsePointItems, RawForeignPacketInsteadOfPoints) {
  Use(kForms[11]);  // type 5 from 104
  device.Points.PageCount = 9;
  Wire w;
  // The high bits of the header word announce a raw packet, and the rest, 0x123, is still the
  // unread count. The item ends after 4 + 2 + 5 = 11 bytes, before the 0x9C.
  w.Be32(0x10000123).Be16(5).Raw({'#', 'D', '#', '1', '\r'}).U8(0x9C);
  EXPECT_EQ(Run(w), w.Data() + 11);
  EXPECT_EQ(log, "\n *** Wialon in Drovik rx");
  EXPECT_EQ(hw.UnreadCount, 0x123);
  EXPECT_EQ(device.Points.RawLength, 5);
  EXPECT_EQ(device.Points.RawPacket[1], 'D');
  // A raw packet leaves the page fields alone, so the old count of 9 stays.
  EXPECT_EQ(device.Points.PageCount, 9);

  Wire tooLong;
  // All 1202 bytes are present, so it is the length itself that is refused, and the earlier raw
  // packet's length remains.
  tooLong.Be32(0x20000000).Be16(1202).Fill(1202, 0x41);
  EXPECT_EQ(Run(tooLong), nullptr);
  EXPECT_EQ(device.Points.RawLength, 5);
  Wire cut;
  // Announces 6 bytes and brings 5.
  cut.Be32(0x20000000).Be16(6).Fill(5, 0x41);
  EXPECT_EQ(Run(cut), nullptr);
}

TEST_F(ParsePointItems, WiFiModelHasNoRawBranch) {
  Use(kForms[13]);
  // Type 6 takes the whole word as the unread count: 0x20000001 would mean a raw packet for type
  // 5.
  const Wire w = Page(kForms[13], 0x20000001);
  EXPECT_EQ(Run(w), w.Data() + w.Size());
  EXPECT_EQ(hw.UnreadCount, 0x20000001);
  EXPECT_EQ(device.Points.PageCount, 1);
}

TEST_F(ParsePointItems, ThroughParseCmd) {
  Use(kForms[11]);
  Wire w;
  // The page must end exactly at 0x9C, or the dispatcher would not find that code and set its bit
  // 0x2000000. The page itself accounts for 0x200.
  w.U8(0x88).Append(Page(kForms[11], 7).bytes).U8(0x9C).U8(0xFF);
  Parse(w);
  EXPECT_EQ(device.AnsweredMask, 0x200u | 0x2000000u);
  EXPECT_EQ(device.Points.PageCount, 1);
}

// The short form with one point: From, the count and field-set word, the raw columns.
Wire ShortForm(bool from32) {
  Wire w;
  if (from32)
    w.Be32(90000);
  else
    w.Be16(900);
  // The point count sits above the field set in one word, from bit 28 up. No block header or CRC
  // comes before the columns.
  return w.Be32(1u << 28 | kFewFields).Append(PointColumns().bytes);
}

TEST_F(ParsePointItems, ShortFormDecoders) {
  const struct {
    uint8_t devType;
    uint32_t fw;
    bool variant10;
    bool from32;
    const char* log;
  } cases[] = {
      {5, 104, false, true, "(1_7_V5_104)"},  {5, 100, true, true, "(1_7_V5_104)"},
      {6, 100, false, true, "(1_7_V5_104)"},  {5, 103, false, false, "(1_7_V5_103)"},
      {4, 207, false, false, "(1_7_V4_207)"}, {4, 206, false, false, "(1_7)"},
      {3, 110, false, false, "(1_7)"},        {7, 100, false, false, "(1_7)"},
      {5, 102, false, false, "(1_7)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.devType) + " " + std::to_string(c.fw));
    Model(c.devType, c.fw);
    hw.Variant10 = c.variant10;
    device.Points.RawLength = 3;
    const Wire w = ShortForm(c.from32);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ParseGetPts_1_7(w.Size(), device, c.devType, w.Data()), w.Data() + w.Size());
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(std::string("\n============= 1 points ") + c.log), std::string::npos) << log;
    EXPECT_EQ(hw.UnreadCount, 1);
    // 90000 needs more than 16 bits, as 70000 does in the page test.
    EXPECT_EQ(device.Points.PageFrom, c.from32 ? 90000u : 900u);
    EXPECT_EQ(device.Points.PointList[0].Speed, 60);
    EXPECT_EQ(device.Points.RawLength, 0);
  }
  Model(0, 104);
  const Wire w = ShortForm(false);
  // Type 0 has no short form. For type 5 From and the count word take 8 bytes, so 7 are refused.
  EXPECT_EQ(ParseGetPts_1_7(w.Size(), device, 0, w.Data()), nullptr);
  Model(5, 104);
  EXPECT_EQ(ParseGetPts_1_7(7, device, 5, w.Data()), nullptr);
}

// One AnsSmsRpt record of 26 raw bytes.
Wire SmsRecord(uint8_t speed) {
  Wire w;
  // Altitude 0x2005 is a sign in bit 13 and the size 5, so -5. The course is in steps of two
  // degrees: 90 means 180.
  w.U8(0x8F).U8(0).Be32(554512345).Be32(803000000).Be32(86400).Be16(0x2005).U8(90).U8(speed);
  return w.Be24(1000).U8(3).U8(2).U8(1).U8(0).U8(0x21);
}

TEST_F(ParsePointItems, SmsReportMinimumByDeviceType) {
  Wire one;
  one.U8(1).Append(SmsRecord(10).bytes);
  ASSERT_EQ(one.Size(), 27u);
  // The same 27 bytes, a count and one record, are too short for type 3 but enough for type 0.
  EXPECT_EQ(ParseSmsReport(one.Size(), device, 3, one.Data()), nullptr);
  EXPECT_EQ(ParseSmsReport(one.Size(), device, 0, one.Data()), one.Data() + 27);
  EXPECT_EQ(device.Points.PageCount, 1);
  EXPECT_EQ(device.Points.PointList[0].Altitude, -5);
  EXPECT_EQ(device.Points.PointList[0].Course, 180);

  Wire three;
  three.U8(3).Append(SmsRecord(10).bytes).Append(SmsRecord(20).bytes).Append(SmsRecord(30).bytes);
  Model(3, 110);
  // Three records make 79 bytes, which type 3 accepts.
  Parse(Wire().U8(0x87).Append(three.bytes).U8(0x9C));
  EXPECT_EQ(device.AnsweredMask, 0x100000u | 0x2000000u);
  EXPECT_EQ(device.Points.PageCount, 3);
  EXPECT_EQ(device.Points.PointList[2].Speed, 30);
  EXPECT_EQ(device.Points.PointList[2].Counter1, 1000u);
}

}  // namespace
}  // namespace qv
