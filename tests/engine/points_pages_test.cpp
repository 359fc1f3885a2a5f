/*
 * Builds pages of points byte by byte and checks what the page parsers make of them. Raw pages go
 * from MakePoint through RawColumns and RawBlock to a parser, and ExpectPoint then compares the
 * decoded points with values worked out from the same point number. FilledBlock makes coded blocks
 * for the size limits, where only counts and a few values matter. A parser returns the position
 * after the bytes it consumed, or null when it refuses the data, and leaves its results in the
 * point area. Calls within one test share that area, so a later check may see what an earlier page
 * left there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/crc.h"
#include "engine/point_pages.h"
#include "wire_bytes.h"

namespace qv {
namespace {

using wire_test::Wire;

// The raw wire fields of one point.
struct RawPoint {
  uint8_t event, status;
  uint32_t lat, lon, time;
  uint16_t altitude;
  uint8_t course, speed;
  uint32_t c1, c2, c3;
  // Analog inputs and LLS values stand in wire order, highest number first.
  uint8_t an3, an2, an1, out, in;
  uint16_t lls3, lls2, lls1;
  uint8_t card[16];
};

// Every value that varies depends on i, so a swapped column or a shifted point shows up. Keep i
// below 16: the status byte has only four low bits for it before it runs into bit 4, which
// ExpectPoint expects to be set.
RawPoint MakePoint(int i) {
  RawPoint p{};
  // For i = 3 this is 0x8F: moving, event code 3, fix kind 3.
  p.event = uint8_t(0x80 | (i << 2) | 3);
  p.status = uint8_t(0x10 + i);
  // Decimal digits of degrees, minutes and 1/100000 minute: 55 degrees 45.12345 minutes is
  // 55.7520575 degrees. One unit is therefore 1/6000000 degree, the step ExpectPoint uses.
  p.lat = 554512345u + uint32_t(i);
  // Bit 31 is the sign, so 37 degrees 30 minutes must come out as -37.5.
  p.lon = 0x80000000u | (373000000u + uint32_t(i));
  // Seconds: one whole day and i minutes, which ExpectPoint looks for as day 29, minute i.
  p.time = 86400u + uint32_t(i) * 60;
  // Bit 13 makes the altitude negative: point 0 decodes to -100.
  p.altitude = uint16_t(0x2000 | (100 + i));
  p.course = uint8_t(45 + i);
  p.speed = uint8_t(60 + i);
  p.c1 = 0x010000u + uint32_t(i);
  p.c2 = 0x020000u + uint32_t(i);
  p.c3 = 0x030000u + uint32_t(i);
  p.an3 = uint8_t(30 + i);
  p.an2 = uint8_t(20 + i);
  p.an1 = uint8_t(10 + i);
  p.out = 0x81;
  p.in = 0x42;
  p.lls3 = uint16_t(3000 + i);
  p.lls2 = uint16_t(2000 + i);
  p.lls1 = uint16_t(1000 + i);
  // Length 4, state 3, three unused bytes, then the code from byte 5 on. The fourth code byte
  // carries i.
  const uint8_t card[16] = {0x04, 3, 0, 0, 0, 0xC0, 0xFF, 0xEE, uint8_t(i), 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(p.card, card, 16);
  return p;
}

// Describes which columns a page contains. fieldSet holds the omissions the page itself announces,
// while the other members stand for columns a page form lacks whatever its field set says. A
// cardWidth of 0 means no card column.
struct Layout {
  uint32_t fieldSet = 0;
  bool counters23 = true;
  bool lls = true;
  size_t cardWidth = 5;
};

// True when the column is left out: a set bit means absent, not present.
bool Left(uint32_t fieldSet, int bit) { return (fieldSet >> bit) & 1; }

// The raw columns of the points in column order, as the field set leaves them.
std::vector<uint8_t> RawColumns(const std::vector<RawPoint>& pts, const Layout& l) {
  // The wire goes column by column: the events of all points, then all status bytes, and so on.
  // The order here must match the parsers, since nothing in the data marks where a column starts.
  Wire w;
  for (auto& p : pts) w.U8(p.event);
  for (auto& p : pts) w.U8(p.status);
  for (auto& p : pts) w.Be32(p.lat);
  for (auto& p : pts) w.Be32(p.lon);
  for (auto& p : pts) w.Be32(p.time);
  if (!Left(l.fieldSet, 0))
    for (auto& p : pts) w.Be16(p.altitude);
  if (!Left(l.fieldSet, 1))
    for (auto& p : pts) w.U8(p.course);
  for (auto& p : pts) w.U8(p.speed);
  if (!Left(l.fieldSet, 2))
    for (auto& p : pts) w.Be24(p.c1);
  // The field-set bits do not follow the column order: counters 2 and 3 use bits 12 and 13 but
  // come before the analog inputs of bits 3 to 5.
  if (l.counters23 && !Left(l.fieldSet, 12))
    for (auto& p : pts) w.Be24(p.c2);
  if (l.counters23 && !Left(l.fieldSet, 13))
    for (auto& p : pts) w.Be24(p.c3);
  if (!Left(l.fieldSet, 3))
    for (auto& p : pts) w.U8(p.an3);
  if (!Left(l.fieldSet, 4))
    for (auto& p : pts) w.U8(p.an2);
  if (!Left(l.fieldSet, 5))
    for (auto& p : pts) w.U8(p.an1);
  for (auto& p : pts) w.U8(p.out);
  for (auto& p : pts) w.U8(p.in);
  if (l.lls) {
    if (!Left(l.fieldSet, 8))
      for (auto& p : pts) w.Be16(p.lls3);
    if (!Left(l.fieldSet, 9))
      for (auto& p : pts) w.Be16(p.lls2);
    if (!Left(l.fieldSet, 10))
      for (auto& p : pts) w.Be16(p.lls1);
  }
  // The 5-byte record is cut from the 16-byte one: a state byte of 3, then card[5] to card[8], the
  // four code bytes. Both widths thus decode to the same state, length and code.
  if (l.cardWidth && !Left(l.fieldSet, 11))
    for (auto& p : pts)
      for (size_t i = 0; i < l.cardWidth; ++i) w.U8(l.cardWidth == 5 ? (i == 0 ? 3 : p.card[4 + i]) : p.card[i]);
  return w.bytes;
}

// One block of raw columns with its header and the CRC of the columns.
void RawBlock(Wire& w, const std::vector<RawPoint>& pts, const Layout& l, bool more, bool v0 = false, int crcSkew = 0) {
  const std::vector<uint8_t> columns = RawColumns(pts, l);
  // Bit 7 of the count byte says that another block follows, which leaves seven bits for the
  // count. A crcSkew other than 0 spoils the CRC while the columns stay intact.
  w.U8(uint8_t(pts.size() | (more ? 0x80 : 0))).Be16(uint16_t(Crc16(columns.data(), columns.size()) + crcSkew));
  // The coding word has one bit per column, and zero marks them all as raw. Device type 0 has two
  // bytes for it, the other forms three.
  if (v0)
    w.Be16(0);
  else
    w.Be24(0);
  w.Append(columns);
}

std::vector<RawPoint> Points(int from, int n) {
  std::vector<RawPoint> pts;
  for (int i = 0; i < n; ++i) pts.push_back(MakePoint(from + i));
  return pts;
}

struct PointPages : ::testing::Test {
  std::unique_ptr<QVDRV_Device_t> device = std::make_unique<QVDRV_Device_t>();
  // Bound to the device above, so it must stay declared after it: members are initialized in
  // declaration order.
  QVDRV_PointArea_t& area = device->Points;

  // Altitude, counters 2 and 3, LLS and card follow the layout. Course, counter 1 and the analog
  // inputs are expected in any case, so a layout that drops those needs changes here first.
  void ExpectPoint(int index, int i, const Layout& l) {
    const QVDRV_Point_t& p = area.PointList[index];
    EXPECT_EQ(p.EventCode, i) << index;
    // Compares the whole word, so a stray bit from any of the four flag columns fails too. The
    // terms after the status bits come from the output byte 0x81 and the input byte 0x42.
    EXPECT_EQ(p.Flags, kPointMoving | 3u << kPointFixKindShift | uint32_t(i) << kPointStatusLowShift |
                           kPointStatusBit4 | 1u << 5 | kPointSimState | 1u << 1 | kPointExternalPower)
        << index;
    EXPECT_EQ(p.Time.Day, 29);
    EXPECT_EQ(p.Time.Minute, i);
    EXPECT_NEAR(p.Latitude, 55.7520575 + i / 6000000.0, 1e-9);
    EXPECT_NEAR(p.Longitude, -(37.5 + i / 6000000.0), 1e-9);
    EXPECT_EQ(p.Altitude, Left(l.fieldSet, 0) ? 0 : -(100 + i));
    EXPECT_EQ(p.Course, 2 * (45 + i));
    EXPECT_EQ(p.Speed, 60 + i);
    EXPECT_EQ(p.Counter1, 0x010000u + i);
    EXPECT_EQ(p.Counter2, l.counters23 ? 0x020000u + i : 0u);
    EXPECT_EQ(p.Counter3, l.counters23 ? 0x030000u + i : 0u);
    EXPECT_EQ(p.An1, 10 + i);
    EXPECT_EQ(p.An3, 30 + i);
    EXPECT_EQ(p.Lls1, l.lls ? 1000 + i : 0);
    EXPECT_EQ(p.Lls3, l.lls ? 3000 + i : 0);
    if (l.cardWidth == 5) {
      EXPECT_EQ(p.CardState, 3);
      EXPECT_EQ(p.CardLength, 4);
      EXPECT_EQ(p.CardCode[3], uint8_t(i));
    } else if (l.cardWidth == 16) {
      EXPECT_EQ(p.CardState, 3);
      EXPECT_EQ(p.CardLength, 4);
      EXPECT_EQ(p.CardCode[3], uint8_t(i));
    }
  }
};

TEST_F(PointPages, EmptyPageConsumesTheHeadersAndLogs) {
  struct Case {
    const uint8_t* (*parse)(const uint8_t*, size_t, QVDRV_PointArea_t&);
    size_t consumed;
    bool logs;
  } cases[] = {{ParsePoints_V0, 8, false},      {ParsePoints_m102, 12, false},   {ParsePoints, 12, true},
               {ParsePoints_V5_m103, 12, true}, {ParsePoints_V4_m207, 12, true}, {ParsePoints_V5_m104, 14, true}};
  for (const Case& c : cases) {
    std::vector<uint8_t> data(20, 0);
    data[1] = 7;  // From
    // A stale count shows that an empty page resets it.
    area.PageCount = 99;
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.parse(data.data(), data.size(), area), data.data() + c.consumed);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(area.PageCount, 0);
    // The 7 is the second byte of the big-endian start: the low byte of a 2-byte field, but bits
    // 16..23 of a 4-byte one.
    EXPECT_EQ(area.PageFrom, c.consumed == 14 ? 7u << 16 : 7u);
    EXPECT_EQ(log, c.logs ? std::string(" PGP: From=") + std::to_string(area.PageFrom) + "\n PGP: num=NULL\n" : "");

    area.PageFrom = 1234;
    EXPECT_EQ(c.parse(data.data(), c.consumed - 1, area), nullptr);
    EXPECT_EQ(area.PageFrom, 1234u);  // too short: the old page stays
  }
}

TEST_F(PointPages, TwoRawBlocksAppendOneAfterTheOther) {
  const Layout l;
  Wire w;
  w.Be32(4000).Be32(0);
  RawBlock(w, Points(0, 3), l, true);
  RawBlock(w, Points(3, 2), l, false);
  w.U8(0xFF);  // the next item
  testing::internal::CaptureStdout();
  // The result must point at the 0xFF, since the clear bit 7 in the second block's count ends the
  // page there.
  EXPECT_EQ(ParsePoints_V5_m104(w.Data(), w.Size(), area), w.Data() + w.Size() - 1);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(area.PageCount, 5);
  EXPECT_EQ(area.PageFrom, 4000u);
  EXPECT_EQ(area.PageCrcError, 0);
  for (int i = 0; i < 5; ++i) ExpectPoint(i, i, l);
  EXPECT_NE(log.find("\n============= 3 points  (V5_m104)==============\n"), std::string::npos);
  EXPECT_NE(log.find("\n============= 2 points  (V5_m104)==============\n"), std::string::npos);
}

TEST_F(PointPages, FieldSetLeavesColumnsOut) {
  Layout l;
  l.fieldSet = 1u << 0 | 1u << 12 | 1u << 13 | 1u << 8 | 1u << 9 | 1u << 10;  // no altitude, counters 2-3, LLS
  // RawColumns would drop these columns by the field set alone; the two switches tell ExpectPoint
  // to expect zeros.
  l.counters23 = false;
  l.lls = false;
  Wire w;
  w.Be16(10).Be32(l.fieldSet);
  RawBlock(w, Points(0, 4), l, false);
  EXPECT_EQ(ParsePoints_V4_m207(w.Data(), w.Size(), area), w.Data() + w.Size());
  EXPECT_EQ(area.PageCount, 4);
  EXPECT_TRUE(area.PageFields.NoAltitude && area.PageFields.NoIn2Counter && area.PageFields.NoIn3Counter);
  EXPECT_TRUE(area.PageFields.NoLls3 && area.PageFields.NoLls2 && area.PageFields.NoLls1);
  EXPECT_FALSE(area.PageFields.NoCourse || area.PageFields.NoIn1Counter || area.PageFields.NoRfid);
  for (int i = 0; i < 4; ++i) ExpectPoint(i, i, l);
}

TEST_F(PointPages, WrongCrcKeepsThePoints) {
  const Layout l;
  Wire w;
  w.Be16(0).Be32(0);
  RawBlock(w, Points(0, 2), l, true, false, 1);
  RawBlock(w, Points(2, 1), l, false);
  EXPECT_EQ(ParsePoints_V5_m103(w.Data(), w.Size(), area), w.Data() + w.Size());
  EXPECT_EQ(area.PageCount, 3);
  // The correct second block does not clear the error of the first, and the walk goes on past the
  // bad one.
  EXPECT_EQ(area.PageCrcError, 1);
  ExpectPoint(2, 2, l);
}

TEST_F(PointPages, OldFormsSkipTheColumnsTheyLack) {
  // Up to firmware 102: counters 2 and 3 never come, whatever the field set says; 16-byte cards.
  Layout l;
  l.counters23 = false;
  l.cardWidth = 16;
  Wire w;
  // The field set is 0, which by itself would announce counters 2 and 3, yet the data has none.
  w.Be16(0).Be32(0);
  RawBlock(w, Points(0, 2), l, false);
  EXPECT_EQ(ParsePoints_m102(w.Data(), w.Size(), area), w.Data() + w.Size());
  ExpectPoint(1, 1, l);

  // Device type 0: 8-bit field set, 5-byte block header, no LLS and no card.
  Layout v0;
  v0.counters23 = false;
  v0.lls = false;
  v0.cardWidth = 0;
  Wire w0;
  w0.Be16(0).U8(0);
  RawBlock(w0, Points(0, 3), v0, false, true);
  EXPECT_EQ(ParsePoints_V0(w0.Data(), w0.Size(), area), w0.Data() + w0.Size());
  EXPECT_EQ(area.PageCount, 3);
  EXPECT_EQ(area.PageCrcError, 0);
  ExpectPoint(2, 2, v0);
}

TEST_F(PointPages, CodedColumnsAndTheirCodingBits) {
  // Device type 0 flags are bits 23..8 of the column numbering: 0x8000 codes the event column.
  Wire w0;
  std::vector<uint8_t> columns;
  {
    Wire c;
    // Two equal bytes are followed by the number of further repeats: 2 + 1 gives three events of
    // 0x0C, which is event code 3.
    c.Raw({0x0C, 0x0C, 1});                                    // event: run of 3
    c.Raw({0, 0, 0}).Fill(12, 0).Fill(12, 0).Fill(12, 0);      // status, lat, lon, time
    c.Fill(6, 0).Fill(3, 0).Fill(3, 0).Fill(9, 0).Fill(9, 0);  // altitude, course, speed, counter 1, AN3..AN1
    c.Fill(6, 0);                                              // outputs, inputs
    columns = c.bytes;
  }
  // The CRC covers the decoded values, not the coded bytes, so the three events are spelled out
  // here and only the raw columns after them are taken from the wire.
  const uint8_t decodedEvents[] = {0x0C, 0x0C, 0x0C};
  uint16_t crc = Crc16Update(0, decodedEvents, 3);
  crc = Crc16Update(crc, columns.data() + 3, columns.size() - 3);
  w0.Be16(0).U8(0).U8(3).Be16(crc).Be16(0x8000).Append(columns);
  EXPECT_EQ(ParsePoints_V0(w0.Data(), w0.Size(), area), w0.Data() + w0.Size());
  EXPECT_EQ(area.PageCrcError, 0);
  EXPECT_EQ(area.PointList[2].EventCode, 3);

  // Card column coded: one 5-byte record and a skipped byte serve every point.
  Layout l;
  l.cardWidth = 0;  // built by hand below
  std::vector<RawPoint> pts = Points(0, 3);
  std::vector<uint8_t> raw = RawColumns(pts, l);
  const uint8_t record[5] = {3, 1, 2, 3, 4};
  std::vector<uint8_t> decoded = raw;
  // For the CRC the record counts once per point, although the wire holds it once. The skipped
  // 0xEE is not part of it.
  for (int i = 0; i < 3; ++i) decoded.insert(decoded.end(), record, record + 5);
  Wire w;
  // Bit 6 of the coding word marks the card column as coded.
  w.Be16(0).Be32(0).U8(3).Be16(Crc16(decoded.data(), decoded.size())).Be24(1u << 6).Append(raw);
  w.Raw({3, 1, 2, 3, 4, 0xEE});
  EXPECT_EQ(ParsePoints_V4_m207(w.Data(), w.Size(), area), w.Data() + w.Size());
  EXPECT_EQ(area.PageCrcError, 0);
  EXPECT_EQ(area.PointList[2].CardLength, 4);
  EXPECT_EQ(area.PointList[2].CardCode[3], 4);
}

// A block of n points whose every column is coded as one repeated value.
void FilledBlock(Wire& w, size_t n, bool more, size_t cardWidth) {
  // Only the event and status runs contain the point count, so n must be at least 2; the other
  // columns have the same bytes for every n.
  Wire c;
  c.Raw({0x10, 0x10, uint8_t(n - 2)});                   // event
  c.Raw({0x00, 0x00, uint8_t(n - 2)});                   // status
  c.Be32(1).U8(0x03).Be32(2).U8(0x03);                   // latitude, longitude
  c.Be32(3).U8(0x04);                                    // time
  c.Be16(4).U8(0x02);                                    // altitude
  c.U8(0x80).U8(5).U8(0x80).U8(6);                       // course, speed
  c.Be24(7).U8(0x03).Be24(8).U8(0x03).Be24(9).U8(0x03);  // counters
  c.U8(0x80).U8(1).U8(0x80).U8(2).U8(0x80).U8(3);        // AN3..AN1
  c.U8(0x80).U8(0).U8(0x80).U8(0);                       // outputs, inputs
  c.Be16(1).U8(0x02).Be16(2).U8(0x02).Be16(3).U8(0x02);  // LLS
  if (cardWidth) c.Fill(cardWidth, 0).U8(0);
  // All coding bits are set. The CRC field stays 0, so callers must not expect a clean CRC result
  // from these blocks.
  w.U8(uint8_t(n | (more ? 0x80 : 0))).Be16(0).Be24(0xFFFFFF).Append(c.bytes);
}

TEST_F(PointPages, BlocksAndPagesBeyondTheBuffersAreRefused) {
  Wire ok;
  ok.Be32(0).Be32(0);
  FilledBlock(ok, 80, false, 5);
  EXPECT_EQ(ParsePoints_V5_m104(ok.Data(), ok.Size(), area), ok.Data() + ok.Size());
  EXPECT_EQ(area.PageCount, 80);
  EXPECT_EQ(area.PageCrcError, 1);  // the CRC field was left 0
  // LLS columns come as 3, 2, 1 with the values 1, 2, 3, so the last point's Lls1 is 3.
  EXPECT_EQ(area.PointList[79].Lls1, 3);

  Wire big;
  big.Be32(0).Be32(0);
  FilledBlock(big, 81, false, 5);
  EXPECT_EQ(ParsePoints_V5_m104(big.Data(), big.Size(), area), nullptr);

  // 16-byte card column: 32 points at most, unless the field set leaves the card out.
  Wire cards;
  cards.Be16(0).Be32(0);
  FilledBlock(cards, 33, false, 16);
  EXPECT_EQ(ParsePoints(cards.Data(), cards.Size(), area), nullptr);
  Wire noCards;
  // Bit 11 of the field set removes the card column, and with it the limit of 32, even though the
  // coding bits all stay set.
  noCards.Be16(0).Be32(1u << 11);
  FilledBlock(noCards, 33, false, 0);
  EXPECT_EQ(ParsePoints(noCards.Data(), noCards.Size(), area), noCards.Data() + noCards.Size());
  EXPECT_EQ(area.PageCount, 33);

  // A page of seven 80-point blocks would pass 512 points: the walk ends, the first six stay.
  Wire page;
  page.Be32(0).Be32(0);
  // Six blocks make 480 points; the seventh would make 560.
  for (int i = 0; i < 7; ++i) FilledBlock(page, 80, i < 6, 5);
  EXPECT_EQ(ParsePoints_V5_m104(page.Data(), page.Size(), area), nullptr);
  EXPECT_EQ(area.PageCount, 480);

  // A page that ends inside a block keeps the blocks before it.
  Wire cut;
  cut.Be32(0).Be32(0);
  FilledBlock(cut, 10, true, 5);
  FilledBlock(cut, 10, false, 5);
  // Removes the skipped byte and the last two bytes of the card record, so the second block fails
  // only in its final column.
  cut.bytes.resize(cut.Size() - 3);
  EXPECT_EQ(ParsePoints_V5_m104(cut.Data(), cut.Size(), area), nullptr);
  EXPECT_EQ(area.PageCount, 10);
}

TEST_F(PointPages, DeviceType0BlocksHoldAtMost64Points) {
  Wire w;
  // 65 is one point over the limit, with every column marked as coded.
  w.Be16(0).U8(0).U8(65).Be16(0).Be16(0xFFFF).Fill(200, 0);
  EXPECT_EQ(ParsePoints_V0(w.Data(), w.Size(), area), nullptr);
}

TEST_F(PointPages, ShortForm) {
  const Layout l;
  const std::vector<RawPoint> pts = Points(0, 2);
  Wire w;
  // The short form has no block header and no CRC: bits 28..30 of the field-set word hold the
  // count, here 2, and raw columns follow directly.
  w.Be32(77).Be32(2u << 28).Append(RawColumns(pts, l)).U8(0xFF);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ParsePts_1_7_V5_m104(w.Data(), w.Size(), *device), w.Data() + w.Size() - 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n============= 2 points (1_7_V5_104) ===============\n");
  EXPECT_EQ(area.PageCount, 2);
  EXPECT_EQ(area.PageFrom, 77u);
  // The short form also sets the unread count, which is why these parsers take the whole device
  // and not just its point area.
  EXPECT_EQ(device->HwInfo.UnreadCount, 2);
  ExpectPoint(1, 1, l);

  // Bit 31: one card record for all points, followed by a skipped byte; 16-byte records.
  Layout l16;
  l16.cardWidth = 0;
  Wire one;
  // Three points without a card column of their own; the single record below supplies state 3,
  // length 4 and code 9, 8, 7, 6 to each.
  one.Be16(5).Be32(0x80000000u | 3u << 28).Append(RawColumns(Points(0, 3), l16));
  one.Raw({0x04, 3, 0, 0, 0, 9, 8, 7, 6, 0, 0, 0, 0, 0, 0, 0}).U8(0xEE);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ParsePts_1_7(one.Data(), one.Size(), *device), one.Data() + one.Size());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(area.PageCount, 3);
  EXPECT_EQ(area.PointList[2].CardLength, 4);
  EXPECT_EQ(area.PointList[2].CardCode[0], 9);

  Wire none;
  none.Be16(5).Be32(0);
  // A count of 0 is a valid answer, not a failure: the six header bytes are consumed and both
  // counts become 0.
  EXPECT_EQ(ParsePts_1_7_V4_m207(none.Data(), none.Size(), *device), none.Data() + 6);
  EXPECT_EQ(area.PageCount, 0);
  EXPECT_EQ(device->HwInfo.UnreadCount, 0);
  EXPECT_EQ(ParsePts_1_7_V5_m103(none.Data(), 5, *device), nullptr);

  Wire cut;
  // Twenty bytes hold exactly event, status, latitude and longitude of two points (2 + 2 + 8 + 8),
  // so the data ends before the time column.
  cut.Be16(5).Be32(2u << 28).Fill(20, 0);
  EXPECT_EQ(ParsePts_1_7_V5_m103(cut.Data(), cut.Size(), *device), nullptr);
  EXPECT_EQ(area.PageCount, 0);
}

TEST_F(PointPages, SmsReportList) {
  Wire w;
  w.U8(2);
  // Unlike the pages, this list is stored point by point, 26 bytes each, after a single count
  // byte. It has no start number, so PageFrom must keep its old value.
  for (int i = 0; i < 2; ++i) {
    const RawPoint p = MakePoint(i);
    w.U8(p.event).U8(p.status).Be32(p.lat).Be32(p.lon).Be32(p.time).Be16(p.altitude).U8(p.course).U8(p.speed);
    w.Be24(p.c1).U8(p.an3).U8(p.an2).U8(p.an1).U8(p.out).U8(p.in);
  }
  ASSERT_EQ(w.Size(), 1u + 2 * 26);
  area.PageFrom = 55;
  EXPECT_EQ(ParseAnsSmsRpt(w.Data(), w.Size(), area), w.Data() + w.Size());
  EXPECT_EQ(area.PageCount, 2);
  EXPECT_EQ(area.PageFrom, 55u);
  Layout l;
  l.counters23 = false;
  l.lls = false;
  l.cardWidth = 0;
  ExpectPoint(1, 1, l);

  // One byte short cuts only the second point, so the result is null but the complete first point
  // still counts.
  EXPECT_EQ(ParseAnsSmsRpt(w.Data(), w.Size() - 1, area), nullptr);
  EXPECT_EQ(area.PageCount, 1);
}

}  // namespace
}  // namespace qv
