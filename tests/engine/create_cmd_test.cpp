/*
 * Checks how CreateCmd turns a command mask and the parameters in the context into the bytes of
 * one command packet, and the helpers for room, numbers, addresses and packed words behind it. A
 * test sets the model and the parameters, calls Build and compares the packet; the return value
 * holds the bits that were not dealt with and stay pending. Items stand in priority order, each a
 * code byte followed by its arguments, with numbers high byte first. Model type and firmware
 * decide field widths and which requests exist. Some builders write back into the parameters, so
 * tests that go through several models mostly make a new context for each.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/context.h"
#include "engine/create_cmd.h"
#include "engine/device_time.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

// make_unique value-initialises the context, so parameters that a test does not set are zero, and
// the expected packets rely on that.
struct CreateCmdFixture : ::testing::Test {
  std::unique_ptr<QVDRV_Context_t> ctx = std::make_unique<QVDRV_Context_t>();
  size_t length = 0;

  void Model(uint8_t devType, uint32_t fw) {
    ctx->DevType = devType;
    ctx->Device.HwInfo.FwVersion = fw;
  }
  // Returns the mask bits still pending and leaves the packet's size in length, which Packet
  // needs; Build therefore comes first.
  uint32_t Build(uint32_t mask) { return CreateCmd(*ctx, mask, length); }
  Bytes Packet() const { return Bytes(ctx->Output.Items, ctx->Output.Items + length); }
};

TEST_F(CreateCmdFixture, EmptyMaskBuildsNothingAndLogsNothing) {
  Model(5, 104);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Build(0), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(length, 0u);
}

TEST_F(CreateCmdFixture, ReadProfileMaskGivesBothRequests) {
  Model(5, 104);
  ctx->DeviceId = 0x4D2;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Build(0x30), 0u);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Packet(), (Bytes{0x02, 0x03}));
  // The text between the brackets is not compared: the first check fixes the start of the heading,
  // the second one its end and the command lines. The identifier is printed with four hex digits.
  EXPECT_EQ(log.rfind("--- CreateCmd --- [", 0), 0u) << log;
  EXPECT_NE(log.find("]\n        : 04D2 c:GetProfil1\n        : 04D2 c:GetProfil2\n"), std::string::npos) << log;
}

TEST_F(CreateCmdFixture, CommandsWithoutArgumentsInPriorityOrder) {
  Model(3, 111);
  // GprsClose, GetHwInfo, BatteryOff, GetStat, GetIp, Qry, Null, GprsFreeze
  EXPECT_EQ(Build(0x1 | 0x80 | 0x4000 | 0x8000 | 0x1000000 | 0x2000000 | 0x4000000 | 0x400000), 0u);
  // The expected order is that of priority: 22 leads although it is a high code, and 25 comes last
  // although 29 stands before it.
  EXPECT_EQ(Packet(), (Bytes{22, 4, 15, 18, 27, 28, 29, 25}));
}

// The short form sends the low 16 bits of PointSet and PointFrom, the long one all 32. 300 is
// 0x012C, so a one-byte count keeps only 0x2C. The long form applies to type 5 from firmware 104,
// to type 7, and to Variant10 even with firmware 103.
TEST_F(CreateCmdFixture, ReportPointRequestsPerModel) {
  struct Case {
    uint8_t devType;
    uint32_t fw;
    uint8_t variant10;
    Bytes expect;
  } cases[] = {
      {0, 100, 0, {0x08, 0x12, 0x34, 0x01, 0x02, 0x2C}},        // count's low byte
      {3, 111, 0, {0x08, 0x12, 0x34, 0x01, 0x02, 0x01, 0x2C}},  // 16-bit count
      {5, 103, 0, {0x08, 0x12, 0x34, 0x01, 0x02, 0x01, 0x2C}},
      {5, 104, 0, {0x08, 0xAB, 0xCD, 0x12, 0x34, 0x00, 0x00, 0x01, 0x02, 0x01, 0x2C}},
      {5, 103, 1, {0x08, 0xAB, 0xCD, 0x12, 0x34, 0x00, 0x00, 0x01, 0x02, 0x01, 0x2C}},
      {7, 100, 0, {0x08, 0xAB, 0xCD, 0x12, 0x34, 0x00, 0x00, 0x01, 0x02, 0x01, 0x2C}},
  };
  for (const Case& c : cases) {
    ctx = std::make_unique<QVDRV_Context_t>();
    Model(c.devType, c.fw);
    ctx->Device.HwInfo.Variant10 = c.variant10;
    ctx->Device.HwInfo.SectorSize = 65536;
    // The ring has 57900 points here, so PointFrom 258 lies inside it and is sent uncorrected.
    ctx->Device.HwInfo.RingFactor = 100;  // code 10: 579 x 100 points
    ctx->Params.PointSet = 0xABCD1234;
    ctx->Params.PointFrom = 0x0102;
    ctx->Params.PointCount = 300;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Build(0x200), 0u);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Packet(), c.expect) << int(c.devType) << "/" << c.fw;
    // Eleven bytes, 1 + 4 + 4 + 2, mark the long form, which has its own log line.
    if (c.expect.size() == 11)
      EXPECT_NE(log.find(" P32:Set=abcd1234 From=258 Rm=12c\n"), std::string::npos) << log;
    else
      EXPECT_NE(log.find(" P16:Set=abcd1234 From=258 Rm=12c DevId=" + std::to_string(c.devType) + "\n"),
                std::string::npos)
          << log;
  }
}

TEST_F(CreateCmdFixture, FirstPointIsCorrectedIntoTheRingAndKept) {
  Model(6, 100);  // small flash: 30720 points
  ctx->Params.PointFrom = 30725;
  testing::internal::CaptureStdout();
  Build(0x200);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ctx->Params.PointFrom, 5u);
  // Byte 8 is the low byte of the 32-bit first point, after the code and the four bytes of
  // PointSet.
  EXPECT_EQ(Packet()[8], 0x05);
  EXPECT_NE(log.find(" CORRECT_PTR: 30725 -> 5 (max = 30720)\n"), std::string::npos) << log;
}

// An ordinary pointer is sent advanced by AckCount and wrapped at the ring's end: 29100 + 50 =
// 29150 goes out as 26, while 1000 + 24 goes out as 0x0400. Types 0 and 4 send 16 bits; the type 5
// case sends 16 bits and the tail byte, types 6 and 7 send 32 bits and the tail byte.
TEST_F(CreateCmdFixture, AcknowledgedPointerForms) {
  struct Case {
    uint8_t devType;
    uint32_t fw;
    uint32_t set;
    uint16_t count;
    Bytes expect;
  } cases[] = {
      {0, 100, 29100, 50, {0x0D, 0x00, 0x1A}},      // advanced past the ring's end: 26
      {4, 110, 0x12345678, 9, {0x0D, 0x56, 0x78}},  // a command value goes unchanged
      {4, 110, 0xFFFFFFFF, 9, {0x0D, 0xFF, 0xFF}},
      {5, 103, 100, 5, {0x0D, 0x00, 0x69, 0xEE}},  // with the tail byte
      {6, 100, 0x12345600, 1, {0x0D, 0x12, 0x34, 0x56, 0x00, 0xEE}},
      {7, 100, 1000, 24, {0x0D, 0x00, 0x00, 0x04, 0x00, 0xEE}},
  };
  for (const Case& c : cases) {
    ctx = std::make_unique<QVDRV_Context_t>();
    Model(c.devType, c.fw);
    ctx->Params.PointSet = c.set;
    ctx->Params.AckCount = c.count;
    ctx->Params.AckTail = 0xEE;
    EXPECT_EQ(Build(0x2), 0u);
    EXPECT_EQ(Packet(), c.expect) << int(c.devType);
    // The advance affects only the packet, so building it again does not add AckCount twice.
    EXPECT_EQ(ctx->Params.PointSet, c.set);
  }
}

TEST_F(CreateCmdFixture, NewIdentifierIs32BitOnTypes5And6Only) {
  for (uint8_t type : {0, 3, 4, 7}) {
    Model(type, 110);
    ctx->Params.NewId = 0x00012345;
    Build(0x1000);
    EXPECT_EQ(Packet(), (Bytes{0x0C, 0x23, 0x45})) << int(type);
  }
  // NewId is still set from the loop above, as the context is the same. Type 7 belongs to the
  // 16-bit group here although its point requests are 32 bits wide.
  for (uint8_t type : {5, 6}) {
    Model(type, 110);
    Build(0x1000);
    EXPECT_EQ(Packet(), (Bytes{0x0C, 0x00, 0x01, 0x23, 0x45})) << int(type);
  }
}

TEST_F(CreateCmdFixture, KeyMelodyStatisticsAndLogRequests) {
  Model(5, 104);
  std::memcpy(ctx->Params.NewKey, "0123456789ABCDEF", 16);
  ctx->Params.Melody = 3;
  ctx->Params.Volume = 9;
  ctx->Params.ClrStatMask = 0x00010203;
  ctx->HdlcLog.ReadPos = 0x11223344;
  ctx->GsmLog.ReadPos = 0x55667788;
  ctx->CallHist.Request = 0x42;
  EXPECT_EQ(Build(0x800 | 0x10000 | 0x20000 | 0x10000000 | 0x20000000 | 0x80000), 0u);
  Bytes expect = {0x0B};
  for (char c : std::string("0123456789ABCDEF")) expect.push_back(uint8_t(c));
  const Bytes rest = {0x13, 0x00, 0x01, 0x02, 0x03,  // ClrStat
                      0x17, 0x42,                    // GetCallHst
                      0x14, 0x11, 0x22, 0x33, 0x44,  // GetHdlcLog
                      0x15, 0x55, 0x66, 0x77, 0x88,  // GetGsmLog
                      0x11, 0x03, 0x09};             // PlayTstMly
  expect.insert(expect.end(), rest.begin(), rest.end());
  EXPECT_EQ(Packet(), expect);
  // The key is remembered when the item is built, for the key search of a later authorisation
  // request.
  EXPECT_EQ(std::memcmp(ctx->Security.LastKey, "0123456789ABCDEF", 16), 0);
  // The mask is used up by being sent; a further ClrStat needs it set again.
  EXPECT_EQ(ctx->Params.ClrStatMask, 0u);
}

TEST_F(CreateCmdFixture, VoiceCallNumberOrZeros) {
  Model(4, 110);
  const char* good = "79161234567";
  ctx->ParamPointers.CallNumber = good;
  ctx->Params.CallNumber = 1;
  ctx->Params.TlmFlags = 0x01;
  Build(0x40);
  // The eleven digits stand at the right of eight bytes, two to a byte, and the free places are
  // filled with F: FF FF F7 91 61 23 45 67. Bit 0 of TlmFlags becomes bit 7 of the byte before
  // them.
  EXPECT_EQ(Packet(), (Bytes{0x06, 0x80, 0xFF, 0xFF, 0xF7, 0x91, 0x61, 0x23, 0x45, 0x67}));
  EXPECT_EQ(ctx->ParamPointers.CallNumber, good);

  // Seven characters, but not all digits. The item still goes out, with zeros for the number, and
  // both the pointer and Params.CallNumber are cleared so that the bad number is not used again.
  ctx->ParamPointers.CallNumber = "12ab567";
  ctx->Params.TlmFlags = 0xFE;
  EXPECT_EQ(Build(0x40), 0u);
  EXPECT_EQ(Packet(), (Bytes{0x06, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ctx->ParamPointers.CallNumber, nullptr);
  EXPECT_EQ(ctx->Params.CallNumber, 0u);

  EXPECT_EQ(Build(0x40), 0u);  // a null number is sent as zeros too
  EXPECT_EQ(Packet().size(), 10u);
}

TEST_F(CreateCmdFixture, SmsTextReportItem) {
  Model(3, 111);
  EXPECT_EQ(Build(0x200000), 0u);
  EXPECT_EQ(Packet(), (Bytes{0x18, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CreateCmdFixture, ServerAddressFromTheProfile) {
  Model(5, 104);
  auto profile = std::make_unique<QVDRV_Profile_t>();
  // The fill pattern would show in the packet if bytes behind the end of the address text were
  // copied.
  std::memset(profile.get(), 0xCC, sizeof(QVDRV_Profile_t));
  uint8_t* raw = reinterpret_cast<uint8_t*>(profile.get());
  raw[0] = 0x50;  // port 20560, little-endian in the record
  raw[1] = 0x50;
  std::memcpy(raw + 4, "gps.example\0", 12);
  raw[192] = 2;
  ctx->ParamPointers.Profile = profile.get();
  EXPECT_EQ(Build(0x800000), 0u);
  Bytes expect = {0x1A, 0x02};
  for (char c : std::string("gps.example")) expect.push_back(uint8_t(c));
  // The address takes a fixed field of 20 bytes, filled up with zeros, after the code and the byte
  // from offset 192; the port follows.
  expect.resize(2 + 20, 0);
  expect.push_back(0x50);
  expect.push_back(0x50);
  EXPECT_EQ(Packet(), expect);
}

TEST_F(CreateCmdFixture, NullProfileLeavesItsCommandsPending) {
  Model(5, 104);
  ctx->ParamPointers.Profile = nullptr;
  // An item that cannot be built ends the packet, and everything from there on stays in the
  // returned mask, even commands that need no profile.
  EXPECT_EQ(Build(0x0C | 0x80), 0x0Cu | 0x80u);  // SetProfil1 ends the packet before GetHwInfo
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(Build(0x800000 | 0x80), 0x800000u);  // GetHwInfo ranks before SetIp
  EXPECT_EQ(Packet(), (Bytes{0x04}));
}

TEST_F(CreateCmdFixture, CommandsThatNeverGoOut) {
  Model(5, 104);
  // The bit comes back in the result, so the caller sees that the command was not sent.
  EXPECT_EQ(Build(0x100000), 0x100000u);  // AnsSmsRpt is never picked
  EXPECT_EQ(length, 0u);
}

TEST_F(CreateCmdFixture, TechnologicalParameterRequests) {
  // Times are sent as seconds, with 2001-07-28 as day 0. Kind 0x40 takes only the date of this
  // value and gives 86400; kind 0x70 adds the time of day, 37230 seconds.
  QVDRV_DateTime_t day{2001, 7, 29, 10, 20, 30, 0};
  struct Case {
    uint8_t devType;
    uint32_t fw;
    uint8_t kind;
    Bytes expect;
    uint8_t kindAfter;
  } cases[] = {
      {5, 103, 0x00, {0x10, 0x00, 0xC0, 0xFF, 0xEE, 0x62, 0x61}, 0x00},
      {5, 103, 0x50, {0x10, 0x50, 0, 0, 0, 0, 0}, 0x50},
      {4, 110, 0x20, {0x10, 0x20, 0, 0, 0, 0, 0}, 0x20},
      {4, 110, 0x70, {0x10, 0x00, 0xC0, 0xFF, 0xEE, 0x62, 0x61}, 0x00},  // only type 5 from 103
      {5, 103, 0x30, {0x10, 0x30, 0x07, 0xD1, 0, 0, 0}, 0x30},
      // 2001-07-29 00:00:00 = 86400 = 0x00015180
      {5, 103, 0x40, {0x10, 0x40, 0x63, 0x00, 0x01, 0x51, 0x80}, 0x40},
      // 86400 + 10:20:30 = 123630 = 0x0001E2EE, then the offset 0x123456
      {5, 103, 0x70, {0x10, 0x70, 0x63, 0x00, 0x01, 0xE2, 0xEE, 0x12, 0x34, 0x56}, 0x70},
      {5, 211, 0x90, {0x10, 0x90, 0xCA, 0xFE, 0xBA, 0xBE, 0x00}, 0x90},
      {5, 213, 0xA0, {0x10, 0xA0, 0x00, 0x00, 0x00, 0x3C, 0x00}, 0xA0},  // day 0, 00:01:00
      {5, 210, 0x90, {}, 0x90},                                          // dropped
      {5, 212, 0xA0, {}, 0xA0},
  };
  for (const Case& c : cases) {
    ctx = std::make_unique<QVDRV_Context_t>();
    Model(c.devType, c.fw);
    QVDRV_CmdParams_t& p = ctx->Params;
    p.TechPrmReq = c.kind;
    p.TechPrmArg = 0x00C0FFEE;
    // Kind 0 sends the low 24 bits of TechPrmArg, then bytes 1 and 0 in that order; byte 2 leads
    // the arguments of kinds 0x40 and 0x70.
    p.TechPrmBytes[0] = 0x61, p.TechPrmBytes[1] = 0x62, p.TechPrmBytes[2] = 0x63;
    p.TechPrmTime = day;
    // Kind 0x70 has room for three bytes of the offset, so the 0xFF on top must not appear in the
    // packet.
    p.TechPrmOffset = 0xFF123456;
    p.TechPrmTime2 = {2001, 7, 28, 0, 1, 0, 0};
    p.TechPrmWord = 0xCAFEBABE;
    // A kind the model does not support also returns 0: it is dropped with an empty packet instead
    // of staying pending.
    EXPECT_EQ(Build(0x8000000), 0u) << std::hex << int(c.kind);
    EXPECT_EQ(Packet(), c.expect) << int(c.devType) << "/" << c.fw << " kind " << std::hex << int(c.kind);
    // When kind 0x70 is replaced by kind 0, the replacement is written back to the parameters; a
    // dropped kind is left as it was.
    EXPECT_EQ(p.TechPrmReq, c.kindAfter);
  }
}

// With Variant10 the requested kind 0x70 is not sent: from firmware 301 kind 0x10 takes its place,
// before that kind 0 with 4 in the last byte.
TEST_F(CreateCmdFixture, TechnologicalParametersOfCode10) {
  for (uint32_t fw : {300u, 301u}) {
    ctx = std::make_unique<QVDRV_Context_t>();
    Model(5, fw);
    ctx->Device.HwInfo.Variant10 = 1;
    ctx->Params.TechPrmReq = 0x70;
    Build(0x8000000);
    EXPECT_EQ(Packet(), fw >= 301 ? (Bytes{0x10, 0x10, 0, 0, 0, 0, 0}) : (Bytes{0x10, 0, 0, 0, 0, 0, 4}));
  }
}

// With all fields full the result shows which bits can be set at all: 24 bits on type 7, and
// 0x73FF on type 4, where bits 10, 11 and 15 stay clear.
TEST_F(CreateCmdFixture, TelemetryWordIs32BitOnTheStModel) {
  ctx->Params.TlmFlags = 0xFF;
  ctx->Params.TlmB = 0xFF;
  ctx->Params.TlmC = 0xFF;
  ctx->Params.TlmD = 0xFF;
  Model(7, 100);
  Build(0x100);
  EXPECT_EQ(Packet(), (Bytes{0x05, 0x00, 0xFF, 0xFF, 0xFF}));
  Model(4, 110);
  Build(0x100);
  EXPECT_EQ(Packet(), (Bytes{0x05, 0x73, 0xFF}));
}

// The cases set single bits or bit groups, so a misplaced one shows. C goes in pairs in reverse
// order. The place of A depends on the model: A = 0x06 lands on bits 12-13 of type 4's 16-bit
// word, while type 7 puts the same bits at 16 and up, since B fills 10-15 there.
TEST(TelemetryWord, FieldsMoveToTheirBits) {
  struct Case {
    uint8_t a, b, c, d, devType;
    uint32_t word;
  } cases[] = {
      {0, 0, 0, 0x03, 4, 0x0003},     // D bits 0-1
      {0, 0, 0xC0, 0, 4, 0x000C},     // C bits 6-7 -> 2-3
      {0, 0, 0x30, 0, 4, 0x0030},     // C bits 4-5 -> 4-5
      {0, 0, 0x0C, 0, 4, 0x00C0},     // C bits 2-3 -> 6-7
      {0, 0, 0x03, 0, 4, 0x0300},     // C bits 0-1 -> 8-9
      {0x06, 0, 0, 0, 4, 0x3000},     // A bits 1-2 -> 12-13
      {0x08, 0, 0, 0, 4, 0x4000},     // A bit 3 -> 14
      {0xF1, 0xFF, 0, 0, 4, 0x0000},  // A bits 0 and 4-7, B are not in the 16-bit word
      {0, 0x60, 0, 0, 7, 0x0C00},     // B bits 5-6 -> 10-11
      {0, 0x18, 0, 0, 7, 0x3000},     // B bits 3-4 -> 12-13
      {0, 0x02, 0, 0, 7, 0x4000},     // B bit 1 -> 14
      {0, 0x04, 0, 0, 7, 0x8000},     // B bit 2 -> 15
      {0xFE, 0, 0, 0, 7, 0x7F0000},   // A bits 1-7 -> 16-22
      {0, 0x01, 0, 0, 7, 0x800000},   // B bit 0 -> 23
  };
  for (const Case& c : cases) {
    QVDRV_CmdParams_t p{};
    p.TlmFlags = c.a, p.TlmB = c.b, p.TlmC = c.c, p.TlmD = c.d;
    EXPECT_EQ(TlmetryFlags(p, c.devType), c.word) << std::hex << c.word;
  }
}

// Room is the frame limit less a fixed overhead: 12 bytes on type 0 (1000 - 12 = 988), 4 on the
// others (928 - 4 = 924). The large limit starts with firmware 111 on type 3 and 105 on type 4.
TEST(PacketRoom, LimitsPerModel) {
  struct Case {
    uint8_t devType;
    uint32_t fw;
    size_t limit, roomFor;
  } cases[] = {
      {0, 100, 1000, 988}, {3, 110, 400, 396}, {3, 111, 928, 924}, {4, 104, 400, 396},
      {4, 105, 928, 924},  {5, 100, 928, 924}, {7, 100, 928, 924}, {255, 0, 928, 924},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CmdFrameLimit(c.devType, c.fw), c.limit);
    EXPECT_EQ(CmdRoomFor(0, c.devType, c.fw), c.roomFor);
    EXPECT_TRUE(CmdRoom(0, c.roomFor, c.devType, c.fw));
    EXPECT_FALSE(CmdRoom(0, c.roomFor + 1, c.devType, c.fw));
    EXPECT_EQ(CmdRoomFor(c.roomFor - 10, c.devType, c.fw), 10u);
    // More bytes in use than there is room for gives 0; an unsigned subtraction left unchecked
    // would wrap to a huge value.
    EXPECT_EQ(CmdRoomFor(c.roomFor + 50, c.devType, c.fw), 0u);
  }
  // Type 0: 101 + 63 item bytes of both profile parts fit the 1000-byte limit.
  EXPECT_TRUE(CmdRoom(101, 63, 0, 100));
}

// At most 16 digits fit the eight bytes, and at least 7 must remain after leading zeros. The zeros
// are still sent: 0001234567 is accepted and keeps its three zeros, 0000123456 has only six
// significant digits and fails.
TEST(TextParsers, BcdNumbers) {
  struct Case {
    const char* text;
    bool ok;
    uint8_t bytes[8];
  } cases[] = {
      {"1234567", true, {0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0x23, 0x45, 0x67}},
      {"0001234567", true, {0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x23, 0x45, 0x67}},
      {"1234567890123456", true, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}},
      {"0000123456", false, {}},  // 6 significant digits
      {"123456", false, {}},
      {"12345678901234567", false, {}},
      {"0000000", false, {}},
      {"12345a7", false, {}},
      {"+79161234567", false, {}},
  };
  for (const Case& c : cases) {
    uint8_t out[8];
    // The pattern makes visible whether a refused text has touched the output.
    std::memset(out, 0xAB, 8);
    EXPECT_EQ(ParseBcdNumber(c.text, out), c.ok) << c.text;
    if (c.ok)
      EXPECT_EQ(std::memcmp(out, c.bytes, 8), 0) << c.text;
    else
      EXPECT_EQ(out[0], 0xAB) << c.text;  // nothing written on failure
  }
  uint8_t out[8];
  EXPECT_FALSE(ParseBcdNumber(nullptr, out));
}

// Each of four parts has up to three characters and a value up to 255; blanks are allowed around
// the digits, but a part needs at least one digit. A dot after the fourth part ends the reading,
// so 1.2.3.4.5 gives 1.2.3.4.
TEST(TextParsers, DottedAddresses) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t value;
  } cases[] = {
      {"192.168.0.1", true, 0xC0A80001},
      {"1.2.3.4.5", true, 0x01020304},
      {"256.1.1.1", false, 0},
      {"1.2.3", false, 0},
      {" 10. 0 .0.1", true, 0x0A000001},
      {"1.2.3.4444", false, 0},
      {"1..2.3.4", false, 0},
      {"a.b.c.d.e", false, 0},
      {"255.255.255.255", true, 0xFFFFFFFF},
      {"1.2.3.    ", false, 0},
      {"1234.1.1.1", false, 0},
  };
  for (const Case& c : cases) {
    // Preset to a value other than 0, because a refused text must set the result to 0 and not
    // leave it alone.
    uint32_t value = 0xDEAD;
    EXPECT_EQ(ParseIpText(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ConfigWordT0, PacksAndUnpacksItsFields) {
  auto profile = std::make_unique<QVDRV_Profile_t>();
  std::memset(profile.get(), 0, sizeof(QVDRV_Profile_t));
  uint8_t* raw = reinterpret_cast<uint8_t*>(profile.get());
  // The largest value of each field, 3 + 3 + 4 + 3 + 3 + 3 + 2 = 21 bits, so the packed word must
  // be 21 ones.
  const uint8_t full[7] = {7, 7, 15, 7, 7, 7, 3};
  std::memcpy(raw + 184, full, 7);
  EXPECT_EQ(PackCfgWordT0(*profile), 0x1FFFFFu);
  raw[185] = 12;  // taken modulo 11 first: 1
  EXPECT_EQ(PackCfgWordT0(*profile) >> 3 & 7, 1u);

  // None of the expected values is 0xEE, so a field that unpacking fails to write is noticed.
  std::memset(raw + 184, 0xEE, 7);
  UnpackCfgWordT0((5u << 0) | (2u << 3) | (9u << 6) | (1u << 10) | (6u << 13) | (3u << 16) | (2u << 19), *profile);
  const uint8_t expect[7] = {5, 2, 9, 1, 6, 3, 2};
  EXPECT_EQ(std::memcmp(raw + 184, expect, 7), 0);
}

}  // namespace
}  // namespace qv
