// The answer walk: which items set which bits, where the walk ends, and
// that one call takes one packet.
#include <gtest/gtest.h>

#include "engine/commands.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

struct ParseCmd : ParseFixture {};

// Device type 8: a length byte, two spare bytes, version 1.2, build date, one state byte.
Wire Type8HwInfo() {
  Wire w;
  // 0x84 is the item's code byte: bit 7 marks an item and the low five bits hold code 4. The 9
  // behind it counts the rest of the item.
  w.U8(0x84).U8(9).U8(0).U8(0).U8(0x12).U8(0x34).Be32(86400).U8(0x55);
  return w;
}

TEST_F(ParseCmd, HardwareInformationItemSetsItsBitAndIsLogged) {
  Model(8, 0);
  ctx->DeviceId = 1234;
  Wire w = Type8HwInfo();
  // The bytes behind the end mark must be dropped with the packet, which the check for Held being
  // 0 confirms.
  w.U8(0xFF).Fill(5, 0xA5);
  Parse(w);
  EXPECT_EQ(device.AnsweredMask, 0x80u);
  EXPECT_EQ(hw.FwVersion, 102u);
  EXPECT_EQ(hw.StateBytes[0], 0x55);
  EXPECT_EQ(hw.BuildDate.Day, 29);
  EXPECT_EQ(ctx->Answer.Held, 0u);
  EXPECT_EQ(log.rfind("--- Parse_Cmd --- [", 0), 0u) << log;
  EXPECT_NE(log.find("]\n        : 04D2 p:GetHwInfo \n"), std::string::npos) << log;
}

TEST_F(ParseCmd, EndMarkOrAClearBitSevenEndsTheWalk) {
  Parse(Wire().U8(0xFF).U8(0x9C));
  EXPECT_EQ(device.AnsweredMask, 0u);
  Parse(Wire().U8(0x9C).U8(0x1C).U8(0x99));
  EXPECT_EQ(device.AnsweredMask, 0x2000000u);
  EXPECT_EQ(ctx->Answer.Held, 0u);
  Parse();  // nothing held: nothing logged
  EXPECT_EQ(log, "");
}

TEST_F(ParseCmd, ConfirmationsAreTheCodeByteAlone) {
  const uint8_t codes[] = {SetProfil1, SetProfil2, SetTlmetry, SetUpdBlk, SetKey,     SetHwId, BatteryOn,
                           BatteryOff, PlayTstMly, ClrStat,    GprsClose, GprsFreeze, SetIp,   Qry};
  Wire w;
  uint32_t expected = 0;
  for (uint8_t c : codes) {
    w.U8(0x80 | c);
    expected |= CmdBit(c);
  }
  w.U8(0xFF);
  Parse(w);
  EXPECT_EQ(device.AnsweredMask, expected);
  // The literal pins the mapping itself, since the sum above would follow a changed CmdBit. It has
  // fourteen bits set for fourteen codes, so no two codes share one.
  EXPECT_EQ(expected, 0x02CD790Du);
}

TEST_F(ParseCmd, BitsFiveAndSixOfTheCodeByteAreIgnored) {
  // 0xDC is 0x9C with bit 6 added, and 0xB6 is 0x96 with bit 5 added; masking with 0x1F leaves
  // codes 0x1C and 0x16.
  Parse(Wire().U8(0xDC).U8(0xB6).U8(0xFF));  // Qry, GprsClose
  EXPECT_EQ(device.AnsweredMask, 0x2000001u);
}

TEST_F(ParseCmd, CodesThatEndThePacketSetNothing) {
  const uint8_t enders[] = {0x8D, 0x98, 0x9D, 0x9F};  // AckPoints, SmsTxtRpt, Null, unknown
  for (uint8_t e : enders) {
    device.AnsweredMask = 0;
    Hold(Wire().U8(e).U8(0x9C).bytes);
    Hold(Wire().U8(0x96).bytes);
    Parse();
    EXPECT_EQ(device.AnsweredMask, 0u) << int(e);
    // The waiting packet takes three bytes: its single item byte and two bytes of packet framing.
    EXPECT_EQ(ctx->Answer.Held, 3u) << int(e);  // the next packet waits
    Parse();
    EXPECT_EQ(device.AnsweredMask, 0x1u) << int(e);
  }
  EXPECT_NE(log.find("p:GprsClose \n"), std::string::npos);
}

TEST_F(ParseCmd, UnknownCodeIsLoggedAsQuestionMarks) {
  Parse(Wire().U8(0xFF - 0x60));  // 0x9F: code 31
  EXPECT_NE(log.find(" p:???\n"), std::string::npos) << log;
}

TEST_F(ParseCmd, ShortItemEndsTheWalkAndKeepsWhatCameBefore) {
  // Qry has already set its bit when the walk fails. The rest of the packet is still discarded, so
  // the bad item is not met again on the next call.
  Parse(Wire().U8(0x9C).U8(0x86));  // SetVcCall without its byte
  EXPECT_EQ(device.AnsweredMask, 0x2000000u);
  EXPECT_EQ(ctx->Answer.Held, 0u);
}

TEST_F(ParseCmd, VoiceCallAnswerSetsOrClearsItsLinkFlag) {
  Parse(Wire().U8(0x86).U8(0x05).U8(0xFF));
  EXPECT_EQ(device.LinkFlags, kLinkVcCallNonZero);
  EXPECT_EQ(device.AnsweredMask, 0x40u);
  // A second flag is set by hand to show that a zero answer clears the voice call flag alone.
  device.LinkFlags |= kLinkDecryptFailed;
  Parse(Wire().U8(0x86).U8(0x00));
  EXPECT_EQ(device.LinkFlags, kLinkDecryptFailed);
}

TEST_F(ParseCmd, RefusedStatisticsConsumeTheAnnouncedLength) {
  Model(3, 110);
  Wire w;
  // The bytes behind the code are status 2, length 10 and ten bytes to skip. Status 2 refuses
  // here, while the hardware information item accepts it.
  w.U8(0x92).U8(2).U8(10).Fill(10, 0x77).U8(0x9C);
  Parse(w);
  EXPECT_EQ(device.RefusedMask, 0x8000u);
  EXPECT_EQ(device.AnsweredMask, 0x8000u | 0x2000000u);  // Qry read right behind the 12 bytes
}

TEST_F(ParseCmd, OnePacketPerCall) {
  Hold(Wire().U8(0x9C).bytes);
  Hold(Wire().U8(0x96).bytes);
  Parse();
  EXPECT_EQ(device.AnsweredMask, 0x2000000u);
  EXPECT_EQ(ctx->Answer.Held, 3u);
  Parse();
  EXPECT_EQ(device.AnsweredMask, 0x2000001u);
  EXPECT_EQ(ctx->Answer.Held, 0u);
}

TEST_F(ParseCmd, ThePacketLengthBoundsTheWalk) {
  // The packet announces 2 bytes; the Qry behind them belongs to no packet.
  Hold(Wire().U8(0x96).U8(0x86).bytes);
  // Appended without packet framing. If the walk ran on to Held, 0x86 would take this byte as its
  // argument and set bit 0x40.
  ctx->Answer.Packets[ctx->Answer.Held++] = 0x9C;
  Parse();
  EXPECT_EQ(device.AnsweredMask, 0x1u);
}

TEST_F(ParseCmd, ProfileAndHardwareItemsInOnePacket) {
  Model(8, 100);
  // The hardware item finds its own end here, ten bytes behind its code, and the two profile parts
  // of 16 bytes each follow directly. Word1088 is the last word of the second part, so it is right
  // only if no step was off by a byte.
  Wire w = Type8HwInfo();
  w.U8(0x82).Be32(0x11111111).Be32(0x22222222).Be32(0x33333333).Be32(0x44444444);  // P-8
  w.U8(0x83).Be32(0x55555555).Be32(0x66666666).Be32(0x77777777).Be32(0x88888888);
  w.U8(0xFF);
  Parse(w);
  EXPECT_EQ(device.AnsweredMask, 0x80u | 0x10u | 0x20u);
  EXPECT_EQ(device.Profile.Word1088, 0x88888888u);
}

}  // namespace
}  // namespace qv
