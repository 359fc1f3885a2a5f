/*
 * Pins the binary layout of the engine's records and the 72-byte server form of the command
 * parameters. The packing test compares PackCmdParams with a hand-written image, then unpacks and
 * packs again to show which bits survive. A last test checks how hardware variant flags replace a
 * device type.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/cmd_params.h"
#include "engine/context.h"
#include "engine/device.h"

namespace qv {
namespace {

// A member added, removed or resized in these records usually shows up here first. The command
// parameters take 92 bytes in memory but 72 when packed, so the two forms cannot be copied onto
// each other.
TEST(Records, SizesOfTheWireRecords) {
  EXPECT_EQ(sizeof(QVDRV_Device_t), 46400u);
  EXPECT_EQ(sizeof(QVDRV_HwInfo_t), 1720u);
  EXPECT_EQ(sizeof(QVDRV_CmdParams_t), 92u);
  EXPECT_EQ(sizeof(QVDRV_Stat_t), 60u);
  EXPECT_EQ(sizeof(QVDRV_Profile_t), 1108u);
  EXPECT_EQ(kPackedCmdParamsSize, 72u);
  EXPECT_EQ(kServerRecordSize, 8312u);
  EXPECT_EQ(sizeof(QVDRV_CallRec_t), 20u);
  EXPECT_EQ(QVDRV_HdlcLog_t::kRoom, 256);
  EXPECT_EQ(QVDRV_GsmLog_t::kRoom, 411);
}

// The packed server form, laid out byte by byte by hand.
TEST(Records, PackedCommandParametersByteByByte) {
  QVDRV_CmdParams_t p{};
  p.PointSet = 0x11223344;
  p.PointFrom = 0x55667788;
  p.AckCount = 0x99AA;
  p.PointCount = 0xBBCC;
  p.AckTail = 0xDD;
  p.CallNumber = 0xFFFFFFFF;  // not carried
  p.TlmFlags = 0xA5;          // low nibble 5 carried
  p.TlmB = 0x77;              // not carried
  p.TlmC = 0x3C;
  p.TlmD = 0xFE;  // bits 0-1 = 2
  for (int i = 0; i < 16; ++i) p.NewKey[i] = uint8_t('a' + i);
  p.NewId = 0x01020304;
  p.Melody = 7;
  p.Volume = 8;
  p.ClrStatMask = 0x0A0B0C0D;
  p.TechPrmReq = 0x70;
  p.TechPrmArg = 0x00C0FFEE;
  p.TechPrmBytes[0] = 0x61, p.TechPrmBytes[1] = 0x62, p.TechPrmBytes[2] = 0x63;
  p.TechPrmTime = {2024, 5, 6, 7, 8, 9, 0xEE};
  p.TechPrmOffset = 0x00123456;
  p.TechPrmTime2 = {2030, 1, 1, 1, 1, 1, 1};  // not carried
  p.TechPrmWord = 0xCAFEBABE;
  p.ProfilePtr = 0xFFFFFFFF;  // not carried

  const uint8_t expect[72] = {
      0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0xAA, 0x99, 0xCC, 0xBB, 0xDD,
      0xC5,  // TlmFlags bits 0-3 | TlmC bits 0-3 << 4
      0x23,  // TlmC bits 4-7 | TlmD bits 0-1 << 4
      'a',  'b',  'c',  'd',  'e',  'f',  'g',  'h',  'i',  'j',  'k',  'l',  'm',  'n', 'o', 'p', 0,
      0x04, 0x03, 0x02, 0x01, 7,    8,    0,    0,    0x0D, 0x0C, 0x0B, 0x0A, 0x70, 0,   0,   0,   0xEE,
      0xFF, 0xC0, 0x00, 0x61, 0x62, 0x63, 0,    0xE8, 0x07, 5,    6,    7,    8,    9,   0,  // 2024 little-endian, no spare byte
      0x56, 0x34, 0x12, 0x00, 0xBE, 0xBA, 0xFE, 0xCA,
  };
  // The buffer starts uninitialised, so PackCmdParams must also write the zero bytes, such as 31,
  // 38, 39 and 63.
  uint8_t out[72];
  PackCmdParams(p, out);
  for (int i = 0; i < 72; ++i) EXPECT_EQ(out[i], expect[i]) << "byte " << i;

  QVDRV_CmdParams_t back{};
  UnpackCmdParams(out, back);
  EXPECT_EQ(back.PointSet, p.PointSet);
  // Only the low nibble of 0xA5 was packed, so 5 comes back.
  EXPECT_EQ(back.TlmFlags, 0x05);
  EXPECT_EQ(back.TlmC, 0x3C);
  EXPECT_EQ(back.TlmD, 0x02);
  EXPECT_EQ(back.TlmB, 0);
  EXPECT_EQ(back.CallNumber, 0u);
  EXPECT_EQ(back.ProfilePtr, 0u);
  EXPECT_EQ(back.TechPrmTime.Year, 2024);
  EXPECT_EQ(back.TechPrmTime.Second, 9);
  EXPECT_EQ(back.TechPrmTime.Spare, 0);
  EXPECT_EQ(back.TechPrmWord, p.TechPrmWord);
  uint8_t again[72];
  PackCmdParams(back, again);
  // Fields dropped by the first packing do not affect the second, so the packed form is stable.
  EXPECT_EQ(std::memcmp(again, out, 72), 0);
}

// Only type 5 is replaced in these cases, by 9 or 10 according to the flag; types 4 and 7 pass
// through with a flag set.
TEST(Records, EffectiveDeviceTypeFollowsTheVariantFlags) {
  QVDRV_HwInfo_t hw{};
  EXPECT_EQ(EffectiveDevType(5, hw), 5);
  hw.Variant9 = 1;
  EXPECT_EQ(EffectiveDevType(5, hw), 9);
  EXPECT_EQ(EffectiveDevType(4, hw), 4);
  hw.Variant9 = 0;
  hw.Variant10 = 1;
  EXPECT_EQ(EffectiveDevType(5, hw), 10);
  EXPECT_EQ(EffectiveDevType(7, hw), 7);
}

}  // namespace
}  // namespace qv
