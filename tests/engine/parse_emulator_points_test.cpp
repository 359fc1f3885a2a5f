// Pages of report points from the emulated controller, read and
// acknowledged until the ring is empty, for every page form.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "emulator_link.h"
#include "engine/device_time.h"
#include "engine/point_columns.h"
#include "engine/report_ring.h"

namespace qv {
namespace {

using emu::PointCoding;
using emu::Variant;
using test::EmulatorLink;
using test::Model;

// Command bits passed to Exchange, which gives back the answered ones: the two get commands return
// their own bit here, the acknowledgement returns 0.
constexpr uint32_t kGetPoints = 0x200;
constexpr uint32_t kAckPoints = 0x2;
constexpr uint32_t kGetHwInfo = 0x80;

// Points of a vehicle on the move; every tenth one stands still and the
// card changes now and then, so that coded and raw columns both occur.
emu::EmuPoint MakePoint(int i, size_t cardWidth) {
  emu::EmuPoint p;
  // Bit 7 marks motion, bits 2 to 6 hold the event code and the low two bits the fix kind. Point
  // 12 gives 0x80 | 5 << 2 | 3 = 0x97, and ExpectPoint takes 5 and 3 back out of it.
  p.event = uint8_t((i % 10 == 0 ? 0x00 : 0x80) | (uint8_t(i % 7) << 2) | 3);
  p.status = uint8_t(0x60 | (i / 25 % 2));
  p.latitude = 55.75 + (i / 3) * 0.0001;
  p.longitude = -37.5 - i * 0.00005;
  // The two step sizes make time jump both ways: point 10 lies 2000 s past the base, point 11 only
  // 330 s, so decoding has to cope with a negative step.
  p.seconds = 86400u * 400 + uint32_t(i) * (i % 10 == 0 ? 200 : 30);
  // Sign and magnitude: 0x2000 is the minus flag, so every fourth point is at -12 and the others
  // at 140.
  p.altitudeWord = uint16_t(i % 4 == 0 ? 0x2000 | 12 : 140);
  // Kept under 180 so that the doubled course stays within 0 to 358.
  p.courseHalf = uint8_t(i % 180);
  p.speed = uint8_t(i % 10 == 0 ? 0 : 40 + i % 5);
  p.counters = {uint32_t(1000 + i), 77, uint32_t(i * 3)};
  p.an3 = 10;
  p.an2 = uint8_t(i);
  p.an1 = 200;
  p.outputs = uint8_t(i % 3 == 0 ? 0x81 : 0x80);
  p.inputs = 0x21;
  p.lls3 = 500;
  p.lls2 = uint16_t(1000 + i);
  p.lls1 = 0;
  // The card alternates in runs of 30 points: 0 to 29 carry 0x1234ABCD, 30 to 59 carry 0x00C0FFEE.
  const uint32_t card = i / 30 % 2 ? 0x00C0FFEE : 0x1234ABCD;
  // The short form is a state byte and four code bytes, high byte first. The long form has the
  // state in byte 1 and the code in bytes 5 to 8. Forms of other widths also take the second
  // branch, but ExpectPoint then only wants a card length of 0.
  if (cardWidth == 5) {
    p.card[0] = 3;
    for (int b = 0; b < 4; ++b) p.card[1 + b] = uint8_t(card >> (24 - 8 * b));
  } else {
    p.card[0] = 4;
    p.card[1] = 3;
    for (int b = 0; b < 4; ++b) p.card[5 + b] = uint8_t(card >> (24 - 8 * b));
  }
  return p;
}

struct PageModel {
  uint8_t devType;
  uint32_t fw;
  Variant variant;
  uint16_t wanted;  // PointCount asked for
};

// 512 is more than the 230 points recorded, so in those rows the page's own limit has to split the
// reading; the rows asking for 200 and 100 need several pages by count alone.
const PageModel kModels[] = {
    {0, 104, Variant::Plain, 200}, {3, 102, Variant::Plain, 512}, {3, 110, Variant::Plain, 512},
    {4, 207, Variant::Plain, 512}, {5, 103, Variant::Plain, 512}, {5, 104, Variant::Plain, 512},
    {6, 108, Variant::Plain, 512}, {7, 101, Variant::Plain, 512}, {5, 209, Variant::Lite, 100},
};

// Compares one decoded point with the recorded one as far as the page form can carry it: the
// second and third counters, Lls2 and the card must read as zero or empty where the form lacks
// them.
void ExpectPoint(const QVDRV_Point_t& got, const emu::EmuPoint& sent, const emu::PageForm& form, int i) {
  SCOPED_TRACE("point " + std::to_string(i));
  EXPECT_EQ(got.EventCode, (sent.event >> 2) & 0x1F);
  EXPECT_EQ((got.Flags >> kPointFixKindShift) & 3, sent.event & 3u);
  EXPECT_EQ((got.Flags & kPointMoving) != 0, (sent.event & 0x80) != 0);
  EXPECT_EQ((got.Flags >> kPointBatteryShift) & 3, 3u);
  // Exact, because both sides come from the same wire word; the source degrees below need a
  // tolerance for the rounding in that word.
  EXPECT_EQ(got.Latitude, CoordToDegrees(emu::CoordWord(sent.latitude)));
  EXPECT_NEAR(got.Latitude, sent.latitude, 1e-6);
  EXPECT_NEAR(got.Longitude, sent.longitude, 1e-6);
  QVDRV_DateTime_t t;
  SecsToDate(sent.seconds, t);
  EXPECT_EQ(DateToSecs(got.Time), sent.seconds);
  EXPECT_EQ(got.Altitude, (sent.altitudeWord & 0x2000) ? -(sent.altitudeWord & 0x1FFF) : sent.altitudeWord);
  EXPECT_EQ(got.Course, sent.courseHalf * 2);
  EXPECT_EQ(got.Speed, sent.speed);
  EXPECT_EQ(got.Counter1, sent.counters[0]);
  EXPECT_EQ(got.Counter2, form.counters23 ? sent.counters[1] : 0u);
  EXPECT_EQ(got.Counter3, form.counters23 ? sent.counters[2] : 0u);
  EXPECT_EQ(got.An1, sent.an1);
  EXPECT_EQ(got.An2, sent.an2);
  EXPECT_EQ(got.An3, sent.an3);
  // The five output bits sit in bits 5 to 9 of Flags: outputs 0x81 gives 0x20, and its bit 7 is
  // checked apart as the SIM state.
  EXPECT_EQ(got.Flags & kPointOutputs, uint32_t(sent.outputs & 0x1F) << 5);
  EXPECT_EQ((got.Flags & kPointSimState) != 0, (sent.outputs & 0x80) != 0);
  EXPECT_EQ(got.Flags & kPointInputs, sent.inputs & 0x1Fu);
  EXPECT_EQ(got.Lls2, form.v0 ? 0 : sent.lls2);
  if (form.cardWidth == 5) {
    EXPECT_EQ(got.CardState, 3);
    EXPECT_EQ(got.CardLength, 4);
    EXPECT_EQ(got.CardCode[3], sent.card[4]);
  } else if (form.cardWidth == 16) {
    EXPECT_EQ(got.CardState, 3);
    EXPECT_EQ(got.CardLength, 4);
    EXPECT_EQ(got.CardCode[3], sent.card[8]);
  } else {
    EXPECT_EQ(got.CardLength, 0);
  }
}

// The page form is worked out once, in the constructor, so the configuration needs its final point
// coding before it is passed in.
struct PointsLink {
  EmulatorLink link;
  emu::PageForm form;
  explicit PointsLink(const emu::EmulatorConfig& config) : link(config), form(emu::PageFormFor(config)) {}

  // Reads pages from the ring's read position and acknowledges each; the
  // points read, in order.
  std::vector<QVDRV_Point_t> ReadAll(uint16_t wanted, int& pages) {
    std::vector<QVDRV_Point_t> read;
    QVDRV_CmdParams_t& prm = link.ctx->Params;
    uint32_t from = link.controller->Ring().Read();
    // The cap ends the loop should the ring never run empty. The break on an empty page comes
    // before the increment, so pages counts only those that held points.
    for (pages = 0; pages < 100; ++pages) {
      prm.PointSet = 0;
      prm.PointFrom = from;
      prm.PointCount = wanted;
      EXPECT_EQ(link.Exchange(kGetPoints), kGetPoints) << link.log;
      const QVDRV_PointArea_t& area = link.Device().Points;
      EXPECT_EQ(area.PageFrom, from);
      EXPECT_EQ(area.PageCrcError, 0);
      EXPECT_EQ(area.RawLength, 0);
      if (area.PageCount == 0) break;
      // Copied out now, since the next page is read into the same area.
      read.insert(read.end(), area.PointList, area.PointList + area.PageCount);
      prm.PointSet = area.PageFrom;
      prm.AckCount = area.PageCount;
      prm.AckTail = 0;
      EXPECT_EQ(link.Exchange(kAckPoints), 0u);  // no answer
      // The engine's own pointer step, wrap included, has to land where the controller moved its
      // read position; with no answer to check, this is the proof that the acknowledgement
      // arrived.
      from = AdvancePtr(from, area.PageCount, link.ctx->DevType, link.Device());
      EXPECT_EQ(link.controller->Ring().Read(), from);
    }
    return read;
  }
};

TEST(EmulatorPoints, PagesAreReadAndAcknowledgedUntilTheRingIsEmpty) {
  std::map<int, int> rawPages;  // by model: coded pages carry more points
  // Raw has to come first: the compressed pass compares its page count with the raw one stored for
  // the same row.
  for (const PointCoding coding : {PointCoding::Raw, PointCoding::Compressed}) {
    for (const PageModel& m : kModels) {
      const int index = int(&m - kModels);
      SCOPED_TRACE(std::to_string(m.devType) + "/" + std::to_string(m.fw) + (coding == PointCoding::Raw ? " raw" : ""));
      emu::EmulatorConfig config = Model(m.devType, m.fw, m.variant);
      config.pointCoding = coding;
      PointsLink p(config);
      ASSERT_TRUE(p.link.Connect());
      p.link.controller->ChangeProfile([](QVDRV_Profile_t& held) { held.RptFieldSet = 0; });  // every field
      const int count = 230;
      const uint32_t capacity = p.link.controller->Ring().Capacity();
      p.link.controller->Ring().Restart(capacity - 100);  // the pages run over the end of the ring
      std::vector<emu::EmuPoint> sent;
      for (int i = 0; i < count; ++i) {
        sent.push_back(MakePoint(i, p.form.cardWidth));
        p.link.controller->RecordPoint(sent.back());
      }
      int pages = 0;
      const std::vector<QVDRV_Point_t> read = p.ReadAll(m.wanted, pages);
      // Stops the test on a mismatch, because the loop below indexes both vectors with the same i.
      ASSERT_EQ(read.size(), sent.size());
      EXPECT_GT(pages, 1);
      if (coding == PointCoding::Raw)
        rawPages[index] = pages;
      else
        EXPECT_LT(pages, rawPages[index]);
      for (int i = 0; i < count; ++i) ExpectPoint(read[i], sent[i], p.form, i);
      EXPECT_EQ(p.link.controller->Ring().Unread(), 0u);
      ASSERT_EQ(p.link.Exchange(kGetHwInfo), kGetHwInfo);
      EXPECT_EQ(p.link.Device().HwInfo.UnreadCount, 0);
      // With a capacity above 130 this is 130: 100 points fill the ring up to its end and the
      // other 130 go in from position 0.
      EXPECT_EQ(p.link.Device().HwInfo.RingWrite, (capacity - 100 + count) % capacity);
    }
  }
}

TEST(EmulatorPoints, TheProfilesFieldSetLeavesColumnsOut) {
  emu::EmulatorConfig config = Model(5, 104);
  PointsLink p(config);
  ASSERT_TRUE(p.link.Connect());
  // No altitude, counter 1, card.
  p.link.controller->ChangeProfile([](QVDRV_Profile_t& held) { held.RptFieldSet = 1u << 0 | 1u << 2 | 1u << 11; });
  for (int i = 0; i < 20; ++i) p.link.controller->RecordPoint(MakePoint(i, 5));
  int pages = 0;
  const std::vector<QVDRV_Point_t> read = p.ReadAll(512, pages);
  ASSERT_EQ(read.size(), 20u);
  const QVDRV_RptFields_t& fields = p.link.Device().Points.PageFields;
  EXPECT_TRUE(fields.NoAltitude && fields.NoIn1Counter && fields.NoRfid);
  EXPECT_FALSE(fields.NoCourse);
  for (const QVDRV_Point_t& pt : read) {
    EXPECT_EQ(pt.Altitude, 0);
    EXPECT_EQ(pt.Counter1, 0u);
    EXPECT_EQ(pt.CardLength, 0);
  }
  // Counter 1 is left out but counter 2 still decodes, so a dropped column does not shift the ones
  // that are kept.
  EXPECT_EQ(read[5].Counter2, 77u);
}

// A raw packet waiting in the controller is handed over once in place of a page and uses up no
// points: the same request repeated returns all five.
TEST(EmulatorPoints, AForeignPacketComesInsteadOfPoints) {
  PointsLink p(Model(5, 104));
  ASSERT_TRUE(p.link.Connect());
  for (int i = 0; i < 5; ++i) p.link.controller->RecordPoint(MakePoint(i, 5));
  p.link.controller->SendRawPacket({'#', 'D', '#', '1', ';', '2', '\r', '\n'});
  p.link.ctx->Params.PointFrom = 0;
  p.link.ctx->Params.PointCount = 512;
  ASSERT_EQ(p.link.Exchange(kGetPoints), kGetPoints);
  // A reference, so the checks after the second exchange see the new page.
  const QVDRV_PointArea_t& area = p.link.Device().Points;
  EXPECT_EQ(area.RawLength, 8);
  EXPECT_EQ(area.RawPacket[4], ';');
  EXPECT_EQ(p.link.Device().HwInfo.UnreadCount, 5);
  EXPECT_NE(p.link.log.find("\n *** Wialon in Drovik rx"), std::string::npos);

  ASSERT_EQ(p.link.Exchange(kGetPoints), kGetPoints);  // the points again
  EXPECT_EQ(area.RawLength, 0);
  EXPECT_EQ(area.PageCount, 5);
}

}  // namespace
}  // namespace qv
