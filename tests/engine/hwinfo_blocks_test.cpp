/*
 * Feeds hand-built byte sequences to the decoders of the hardware information answer and compares
 * the values and texts they leave in a QVDRV_HwInfo_t. Most tests write the bytes with Wire, read
 * them through a ByteCursor and then check that nothing is left, since a block that reads too much
 * or too little would shift the blocks behind it. Type and firmware select the layout, so
 * FwVersion has to be set before the decoders that depend on it. Expected texts are in
 * Windows-1251 and therefore written as byte escapes.
 */
#include "engine/hwinfo_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/hwinfo_texts.h"
#include "engine/point_columns.h"
#include "engine/win1251_text.h"
#include "wire_bytes.h"

namespace qv {
namespace {

using wire_test::Wire;

struct HwInfoBlocks : ::testing::Test {
  // The record must be declared before hw, because members are initialised in this order and hw
  // refers to the object that record owns.
  std::unique_ptr<QVDRV_HwInfo_t> record = std::make_unique<QVDRV_HwInfo_t>();
  QVDRV_HwInfo_t& hw = *record;
};

TEST(HwInfoWin1251, LiteralsBecomeWindows1251Bytes) {
  // The literal is given in the source's own encoding and converted; ASCII characters pass
  // unchanged. The letters tried are the ends of both alphabet ranges and those that lie outside
  // them.
  EXPECT_STREQ(W1251<"АЯаяЁё№ ok">(), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9 ok");
  EXPECT_STREQ(W1251<"Карта: ">(), "\xCA\xE0\xF0\xF2\xE0: ");
}

TEST(HwInfoSignal, LevelAndBitErrorCodes) {
  // The level counts in steps of 2 dB, shown without the minus sign: 113 - 2 * 31 = 51. From 32 on
  // there is no valid level and 255 stands for unknown.
  EXPECT_EQ(SignalFromLevel(0), 113);
  EXPECT_EQ(SignalFromLevel(31), 51);
  EXPECT_EQ(SignalFromLevel(32), 255);
  EXPECT_FLOAT_EQ(BitErrorRateFromCode(0), 0.14f);
  EXPECT_FLOAT_EQ(BitErrorRateFromCode(7), 18.1f);
  // Codes 0 to 7 name an error rate; 8 is the first beyond them and gives 255.
  EXPECT_FLOAT_EQ(BitErrorRateFromCode(8), 255.0f);
}

TEST(HwInfoNumbers, DigitsLongNumbersAndFixedPoint) {
  char out[24];
  EXPECT_EQ(FormatDigits(42, out, 5), out + 5);
  EXPECT_EQ(std::string(out, 5), "00042");

  // 15 digits: one 9-digit group, then 6 digits from a 24-bit number.
  Wire imei;
  // The first byte is the digit count. The last number is filled up with zeros on the left, so
  // 12345 becomes "012345"; without that the digits behind the first group would be one short.
  imei.U8(15).Be32(123456789).Be24(12345);
  LongNumberText(out, sizeof out, imei.Data(), imei.Size(), 3);
  EXPECT_STREQ(out, "123456789012345");

  // 20 digits in form 2: two groups and 2 digits from a 16-bit number.
  Wire iccid;
  // The middle group has only 8 digits of its own and gets a leading zero: 897010203, 040506070
  // and 12.
  iccid.U8(20).Be32(897010203).Be32(40506070).Be16(12);
  LongNumberText(out, sizeof out, iccid.Data(), iccid.Size(), 2);
  EXPECT_STREQ(out, "89701020304050607012");

  // A digit count beyond the room is cut to it; reads stop at the data's end.
  Wire huge;
  huge.U8(255).Be32(111111111).Be32(222222222).Be24(333);
  LongNumberText(out, sizeof out, huge.Data(), huge.Size(), 3);
  // The buffer of 24 has room for 23 digits and the terminator: 9 + 9 + 5, so 333 is written as
  // "00333".
  EXPECT_STREQ(out, "11111111122222222200333");
  // Six bytes hold the count, one full group and a single byte of the next. The incomplete group
  // is left out rather than read past the end.
  LongNumberText(out, sizeof out, huge.Data(), 6, 3);
  EXPECT_STREQ(out, "111111111");

  char version[8];
  // The value is in hundredths, 31339 giving 313.39. The four bits set above it must not take
  // part.
  FixedPointText(version, sizeof version, 0xF00000 | 31339);
  EXPECT_STREQ(version, "313.39");
}

TEST(HwInfoNumbers, CoordinatesInSignAndMagnitude) {
  // The number is made of degrees, two digits of minutes and five decimals of a minute: 803000000
  // is 80 degrees and 30.00000 minutes, 80 + 30 / 60 = 80.5. Bit 31 is the sign and does not
  // belong to the magnitude.
  EXPECT_DOUBLE_EQ(CoordToDegrees(803000000), 80.5);
  EXPECT_DOUBLE_EQ(CoordToDegrees(0x80000000u | 803000000), -80.5);
  // 55 degrees and 45.12345 minutes: 45.12345 / 60 = 0.7520575.
  EXPECT_NEAR(CoordToDegrees(554512345), 55.7520575, 1e-12);
  EXPECT_EQ(CoordToDegrees(0x80000000u), 0.0);
}

TEST_F(HwInfoBlocks, NavigationFixAltitudeFlagsAndSatellites) {
  struct Case {
    uint8_t alt0, alt1;
    int16_t altitude;
  } cases[] = {{0x21, 0x00, -256}, {0x1F, 0xFF, 8191}, {0x00, 0x05, 5}};
  for (const Case& c : cases) {
    Wire w;
    w.Be32(86400).U8(0x9F).Be32(803000000).Be32(0x80000000u | 554512345).U8(c.alt0).U8(c.alt1).U8(90).U8(60).U8(0x5A);
    DecodeNavFix(w.Data(), hw, NavForm{14, true, true});
    EXPECT_EQ(hw.NavAltitude, c.altitude);
  }
  // One day, 86400 seconds, gives the 29th, so the count starts at midnight on the 28th. The
  // fields checked from here on are the same in all three cases.
  EXPECT_EQ(hw.NavTime.Day, 29);
  EXPECT_EQ(hw.NavFlagsHigh, 0x9);
  // bit 0 fix present, bit 1 = F bit 2, bits 2-3 = F bits 0-1, bit 4 = F bit 3
  EXPECT_EQ(hw.NavFlags, 0x01 | 0x02 | 0x0C | 0x10);
  EXPECT_DOUBLE_EQ(hw.Latitude, 80.5);
  EXPECT_NEAR(hw.Longitude, -55.7520575, 1e-12);
  // The course is sent in steps of two degrees, so the byte 90 means 180, while the speed byte is
  // taken as it is.
  EXPECT_EQ(hw.NavCourse, 180);
  EXPECT_EQ(hw.NavSpeed, 60);
  EXPECT_EQ(hw.NavSatsA, 5);
  EXPECT_EQ(hw.NavSatsB, 0xA);

  Wire none;
  none.Be32(0).Fill(17, 0xFF);
  DecodeNavFix(none.Data(), hw, NavForm{14, false, false});
  EXPECT_EQ(hw.NavFlags & 0x01, 0);
  // The bytes are all 0xFF, yet the count stays 0, because this form carries no satellite numbers.
  EXPECT_EQ(hw.NavSatsA, 0);
  DecodeNavFix(none.Data(), hw, NavForm{0, false, false});  // codes 9 and 10 always have a fix
  EXPECT_EQ(hw.NavFlags & 0x01, 1);
}

TEST_F(HwInfoBlocks, TemperaturesWithSixteenthsTakeTheSignOfTheDegrees) {
  Wire w;
  // The first eight bytes are whole degrees with a sign, and the 32-bit word behind them holds one
  // four-bit count of sixteenths for each, the first in the highest bits. 0xFD with 8 is -3 - 8/16
  // = -3.5: the fraction goes away from zero.
  w.Raw({0xFD, 0x02, 0x00, 0x7F, 0x80, 0x00, 0x00, 0x00}).Be32(0x84100000);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(UnpackTemperatures(cur, hw, TempForm::WithSixteenths));
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -3.5f);
  EXPECT_FLOAT_EQ(hw.Temperatures[1], 2.25f);
  EXPECT_FLOAT_EQ(hw.Temperatures[2], 0.0625f);
  EXPECT_FLOAT_EQ(hw.Temperatures[3], 127.0f);
  EXPECT_FLOAT_EQ(hw.Temperatures[4], -128.0f);
  EXPECT_EQ(cur.Left(), 0u);

  ByteCursor whole(w.Data(), w.Size());
  ASSERT_TRUE(UnpackTemperatures(whole, hw, TempForm::Whole));
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -3.0f);
  // The short form reads only the eight whole degrees and leaves the four bytes of sixteenths to
  // whatever comes next.
  EXPECT_EQ(whole.Left(), 4u);
}

TEST_F(HwInfoBlocks, ExtensionBlockOrderAndItsOwnLength) {
  Wire w;
  w.U8(1).U8(40);  // present, 40 bytes follow
  for (uint32_t i = 1; i <= 8; ++i) w.Le32(i);
  // The known fields take 8 * 4 + 2 + 1 = 35 bytes, so five unknown ones follow. They must be
  // skipped by the announced length, which lets a longer block pass without upsetting the next
  // one.
  w.Le16(0xBEEF).U8(0x77).Fill(40 - 35, 0xEE).U8(0x42);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(UnpackExtBlock(cur, hw, 8));
  // The fifth number on the wire goes to index 1, and the second to fourth move back by one place.
  const uint32_t expected[8] = {1, 5, 2, 3, 4, 6, 7, 8};  // wire order 444, 452, 456, 460, 448, 464..472
  for (int i = 0; i < 8; ++i) EXPECT_EQ(hw.ExtValues[i], expected[i]) << i;
  EXPECT_EQ(hw.ExtWord, 0xBEEF);
  EXPECT_EQ(hw.ExtByte, 0x77);
  EXPECT_EQ(hw.ExtPresent & 1, 1);
  EXPECT_EQ(cur.U8(), 0x42);  // the next block starts behind the announced 40 bytes
}

TEST_F(HwInfoBlocks, ReceiverCodesAndNames) {
  // The receiver code sits above the five low bits of the word. A one-byte word has room for codes
  // up to 7 only; codes such as 8 and 12 need the two-byte form. The same code can have another
  // name on another type, as code 3 shows.
  struct Case {
    uint8_t devType;
    uint32_t fw;
    uint16_t word;
    size_t wordBytes;
    uint8_t rcvClass;
    const char* name;
  } cases[] = {
      {3, 110, 2 << 5, 1, 2, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (CH4706) "},
      {3, 102, 3 << 5, 1, 0, "\xED\xE5 \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED"},  // code 3 counts as 0 here
      {3, 103, 3 << 5, 1, 1, "GPS (Quectel L10)    "},
      {5, 207, 3 << 5, 2, 1, "GPS (QTL_L10)    "},
      {5, 207, 8 << 5, 2, 2, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (QTL_L86)"},
      {7, 100, 7 << 5, 1, 2, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (ML8088S)"},
      {5, 207, 12 << 5, 2, 12, "\xED\xE5 \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED"},
  };
  for (const Case& c : cases) {
    hw.FwVersion = c.fw;
    Wire w;
    // 0x11 is passed on as RcvByte. The next byte carries the status in bit 7 and the level below
    // it, so 0x85 means status set and level 5.
    w.U8(0x11).U8(0x85);
    if (c.wordBytes == 2)
      w.Be16(c.word | 0x05);
    else
      w.U8(c.word | 0x05);
    ByteCursor cur(w.Data(), w.Size());
    ASSERT_TRUE(UnpackReceiver(cur, hw, c.devType, c.wordBytes));
    EXPECT_EQ(hw.RcvClass, c.rcvClass) << int(c.devType) << " " << c.word;
    EXPECT_STREQ(hw.RcvName, c.name);
    EXPECT_EQ(hw.RcvByte, 0x11);
    EXPECT_EQ(hw.RcvLevel, 0x05);
    EXPECT_EQ(hw.RcvBits & 0x07, 0x01 | 0x02);  // status bit, mode bits 0-1 of the word (01)
    EXPECT_EQ(hw.RcvBitsInv & 0x07, 0x06);      // word bits 2-4 (001) inverted
  }

  // Type 6: bit 15 of the word goes to WifiSuffix, the name still comes from bits 5-8.
  hw.FwVersion = 108;
  Wire w;
  // Code 9 shifted by 5 is 0x120 and reaches bit 8, which shows that bit 15 is kept apart from the
  // code.
  w.U8(0).U8(0).Be16(0x8000 | 9 << 5);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(UnpackReceiver(cur, hw, 6, 2));
  EXPECT_EQ(hw.WifiSuffix, 1);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (NEO G7A)");
}

TEST_F(HwInfoBlocks, GsmModuleFormBWithoutTheModuleBitReadsQuestionMarks) {
  Wire w;
  // The third byte has no module bit, so the 24 bytes behind it say nothing about a module. They
  // still have to be read for the cursor to reach the next block.
  w.U8(31).U8(7).U8(0x00).Fill(24, 0);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(GsmModuleText(cur, hw, 0));
  EXPECT_EQ(cur.Left(), 0u);
  EXPECT_STREQ(hw.ModuleNumber, "?");
  EXPECT_STREQ(hw.ModuleNumber2, "?");
  EXPECT_STREQ(hw.ModuleName, "?");
  EXPECT_EQ(hw.Signal, 51);
  EXPECT_FLOAT_EQ(hw.BitErrorRate, 18.1f);
}

TEST_F(HwInfoBlocks, GsmModuleFormANamesAndNumbers) {
  hw.FwVersion = 211;
  Wire w;
  // The two 15s mean different things: the first is the module code, the second the digit count of
  // the number that follows. The level 10 gives 113 - 20 = 93.
  w.U8(10).U8(8).U8(15).U8(15).Be32(123456789).Be24(12345).Be16(0x01FF);
  // These seven bytes belong to the longer layout; the 13 before them are all that type 7 reads
  // further down.
  w.Be16(0x1111).U8(0x22).Be16(0x3333).Be16(0x4444);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(GsmModuleText(cur, hw, 5));
  EXPECT_EQ(cur.Left(), 0u);  // 20 bytes on type 5 from firmware 211
  EXPECT_EQ(hw.Signal, 93);
  EXPECT_FLOAT_EQ(hw.BitErrorRate, 255.0f);
  EXPECT_STREQ(hw.ModuleName, "M95FAR02A08");
  EXPECT_STREQ(hw.ModuleNumber, "123456789012345");
  EXPECT_EQ(hw.GsmBits1, 0xFF);
  EXPECT_EQ(hw.GsmBits2 & 0x1F, 0x19);
  EXPECT_EQ(hw.GsmValue1, 0x1111);
  EXPECT_EQ(hw.GsmValue4, 0x4444);

  Wire other;
  // Code 16 lies behind the known modules and gives a fixed text, and a digit count of 0 gives an
  // empty number.
  other.U8(40).U8(0).U8(16).U8(0).Fill(9, 0);
  ByteCursor cur7(other.Data(), other.Size());
  ASSERT_TRUE(GsmModuleText(cur7, hw, 7));
  EXPECT_EQ(cur7.Left(), 0u);
  EXPECT_STREQ(hw.ModuleName, "Unsupported!");
  EXPECT_STREQ(hw.ModuleNumber, "");
}

TEST_F(HwInfoBlocks, RfidForms) {
  // State 2 adds a remark in brackets to the card number. State 4 has a meaning of its own in form
  // A only and counts as unknown in form B. Form C has no byte count: a card number of 0 means
  // there is no card, and any other one has 4 bytes.
  struct Case {
    int form;
    uint8_t countByte, state;
    uint32_t card;
    const char* text;
    uint8_t length;
  } cases[] = {
      {'A', 0x03, 1, 0, "\xCA\xE0\xF0\xF2\xE0: 0102AB", 3},
      {'B', 0x03, 2, 0, "\xCA\xE0\xF0\xF2\xE0: 0102AB (\xF3\xE1\xF0\xE0\xED\xE0)", 3},
      {'B', 0x03, 3, 0, "\xCA\xE0\xF0\xF2\xE0: 0102AB", 3},
      {'A', 0x00, 4, 0, "\xEE\xF8\xE8\xE1\xEA\xE0 CRC", 0},
      {'B', 0x00, 4, 0, "\xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xEE\xE5 \xF1\xEE\xF1\xF2\xEE\xFF\xED\xE8\xE5", 0},
      {'A', 0x00, 1, 0, "\xD1\xF7\xE8\xF2\xFB\xE2\xE0\xF2\xE5\xEB\xFC \xEE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED", 0},
      {'C', 0, 2, 0, "\xCA\xE0\xF0\xF2\xE0 \xED\xE5 \xEE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0", 0},
      {'C', 0, 2, 0x0A0B0C0D, "\xCA\xE0\xF0\xF2\xE0: 0A0B0C0D (\xF3\xE1\xF0\xE0\xED\xE0)", 4},
      {'C', 0, 3, 0x0A0B0C0D, "\xCA\xE0\xF0\xF2\xE0: 0A0B0C0D", 4},
      {'C', 0, 9, 0, "\xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xEE\xE5 \xF1\xEE\xF1\xF2\xEE\xFF\xED\xE8\xE5", 0},
  };
  for (const Case& c : cases) {
    Wire w;
    if (c.form == 'C')
      w.U8(c.state).Be32(c.card);
    else
      w.U8(c.countByte).U8(c.state).Fill(3, 0).Raw({0x01, 0x02, 0xAB}).Fill(8, 0);
    ByteCursor cur(w.Data(), w.Size());
    const bool ok = c.form == 'A'   ? RfidStateText(cur, hw)
                    : c.form == 'B' ? RfidStateTextB(cur, hw)
                                    : RfidStateTextC(cur, hw);
    ASSERT_TRUE(ok);
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_STREQ(hw.RfidText, c.text) << char(c.form) << int(c.state);
    EXPECT_EQ(hw.RfidCardLen, c.length);
    EXPECT_EQ(hw.RfidState, c.state);
  }

  // A card byte count of 15 is cut to the 10 card bytes.
  Wire w;
  w.U8(0x0F).U8(1).Fill(3, 0).Fill(10, 0xAA).U8(0);
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(RfidStateText(cur, hw));
  EXPECT_EQ(hw.RfidCardLen, 10);
  EXPECT_STREQ(hw.RfidText, "\xCA\xE0\xF0\xF2\xE0: AAAAAAAAAAAAAAAAAAAA");
}

// Builds a whole WiFi answer. All eight network slots of 40 bytes are present whatever count says,
// so the fields behind them stay at the same place. Each slot gets its own letter, address, level
// and channel, which makes a mix-up between slots visible.
Wire WifiAnswer(uint8_t flags, uint8_t net, uint8_t level, uint16_t seconds, uint8_t count) {
  Wire w;
  w.U8(5).Raw({1, 2, 3, 4, 5, 6}).U8(count);
  for (int i = 0; i < 8; ++i) w.Fill(32, uint8_t('a' + i)).Fill(6, uint8_t(i)).U8(uint8_t(40 + i)).U8(uint8_t(i + 1));
  w.U8(0xEE).U8(flags).U8(net).U8(level).Be16(seconds);
  return w;
}

TEST_F(HwInfoBlocks, WifiModuleTexts) {
  // Levels 80 and 81 lie on either side of the limit between two signal texts. Networks are shown
  // counting from 1, so net 0 reads N1. The time is minutes and seconds, 65 giving 1:05, while
  // 1001 is shown as 0:00.
  struct Case {
    uint8_t flags, net, level;
    uint16_t seconds;
    const char* link;
    const char* signal;
    const char* conn;
  } cases[] = {
      {0x11, 242, 75, 0, "\xC4\xE0. \xD1\xE5\xF2\xFC: \xD2\xC4 1", " -75 dBm (\xF1\xEB\xE0\xE1\xFB\xE9)",
       "\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE                 "},
      {0x01, 10, 80, 0, "\xC4\xE0. \xD1\xE5\xF2\xFC: N3", " -80 dBm (\xF1\xEB\xE0\xE1\xFB\xE9)",
       "\xCD\xE5 \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE"},
      {0x01, 0, 81, 0, "\xC4\xE0. \xD1\xE5\xF2\xFC: N1", " -81 dBm (\xEE\xF7\xE5\xED\xFC \xF1\xEB\xE0\xE1\xFB\xE9)",
       "\xCD\xE5 \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE"},
      // not connected: the level is taken as 0
      {0x04, 2, 50, 65, "\xD1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xE5 \xF1 \xF1\xE5\xF2\xFC\xFE N3", " - - -",
       "\xCE\xF8\xE8\xE1\xEA\xE0 \xF1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xFF (1:05)"},
      {0x08, 240, 0, 1001, "\xCD\xE5 \xEE\xF1\xF3\xF9\xE5\xF1\xF2\xE2\xEB\xFF\xE5\xF2\xF1\xFF", " - - -",
       "\xD1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xE5...(0:00)"},
  };
  for (const Case& c : cases) {
    hw.FwVersion = 108;
    hw.WifiSuffix = 1;
    Wire w = WifiAnswer(c.flags, c.net, c.level, c.seconds, 200);
    ByteCursor cur(w.Data(), w.Size());
    ASSERT_TRUE(WifiModuleText(cur, hw));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_STREQ(hw.WifiLinkText, c.link);
    EXPECT_STREQ(hw.WifiSignalText, c.signal);
    EXPECT_STREQ(hw.WifiConnText, c.conn);
  }
  EXPECT_STREQ(hw.ModuleName, "ESP_A1200_S1541_1");
  EXPECT_EQ(hw.WifiCount, 8);  // 200 networks announced, 8 kept
  EXPECT_EQ(hw.WifiMac[5], 6);
  // The name fills all 32 bytes on the wire; 31 are kept so that the last place can hold the
  // terminator.
  EXPECT_EQ(std::string(hw.WifiSsids[2]), std::string(31, 'c'));
  EXPECT_EQ(hw.WifiBssids[7][0], 7);
  EXPECT_EQ(hw.WifiLevels[3], 43);
  EXPECT_EQ(hw.WifiChannels[3], 4);
}

TEST_F(HwInfoBlocks, SdCardTexts) {
  hw.FwVersion = 102;
  // The empty cursor proves the point: on models without this block the decoder must succeed
  // without reading a byte, and it sets the text and state 2 by itself.
  ByteCursor empty(nullptr, 0);
  ASSERT_TRUE(CameraSdText(empty, hw, 4));
  EXPECT_STREQ(hw.SdResultText,
               "\xC0\xEF\xEF\xE0\xF0\xE0\xF2\xED\xEE \xED\xE5 "
               "\xEF\xEE\xE4\xE4\xE5\xF0\xE6\xE8\xE2\xE0\xE5\xF2\xF1\xFF");
  EXPECT_EQ(hw.SdState, 2);
  ASSERT_TRUE(CameraSdText(empty, hw, 5));  // type 5 below 103: nothing read either
  EXPECT_EQ(hw.SdState, 2);

  // Only result 0 gives state 1. Result 17 has a text of its own, while 22 falls to the general
  // error text with the number behind it.
  struct Case {
    uint8_t result;
    uint8_t state;
    const char* text;
  } cases[] = {{0, 1, "OK"}, {17, 0, "\xCD\xC5\xD2 \xCF\xC0\xCC\xDF\xD2\xC8"}, {22, 0, "\xCE\xD8\xC8\xC1\xCA\xC0 22"}};
  for (const Case& c : cases) {
    Wire w;
    // These 24-bit values lose their two lowest bits: 0x401 >> 2 = 0x100, 0x800 >> 2 = 0x200, and
    // 0xFFFFFF becomes 0x3FFFFF.
    w.U8(c.result).U8(9).Be24(0x000401).U8(0).Be24(0x000800).U8(0);
    for (int i = 1; i <= 8; ++i) w.Be16(uint16_t(i));
    for (int i = 0; i < 4; ++i) w.Be24(0xFFFFFF).U8(0);
    w.U8(0x11).Be32(86400 + 3661).Be32(50).Be32(200);  // CurPic2, 29.07.2001 01:01:01, 50 of 200
    // The first queue entry is one day after the start of the count, and an entry of 0 is an empty
    // place, shown as "---".
    w.Be32(86400).Be32(0).Be32(0).Be32(0);
    ASSERT_EQ(w.Size(), 71u);
    ByteCursor cur(w.Data(), w.Size());
    ASSERT_TRUE(CameraSdText(cur, hw, 6));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_STREQ(hw.SdResultText, c.text);
    EXPECT_EQ(hw.SdState, c.state);
  }
  EXPECT_EQ(hw.SdValue0, 0x100);
  EXPECT_EQ(hw.SdValues[0], 0x200);
  EXPECT_EQ(hw.SdValues[8], 8);
  EXPECT_EQ(hw.SdSizes[3], 0x3FFFFFu);
  EXPECT_EQ(hw.SdByte, 9u);
  EXPECT_STREQ(hw.PhotoTransferText,
               "\"...\\CurPic2\\290701\\010101.jpg\" \xEF\xE5\xF0\xE5\xE4\xE0\xED\xEE 50 \xE8\xE7 200 "
               "\xE1\xE0\xE9\xF2 (25%)");
  EXPECT_STREQ(hw.PhotoQueue[0], "290701\\000000.jpg \xEE\xE6\xE8\xE4\xE0\xE5\xF2 \xEF\xE5\xF0\xE5\xE4\xE0\xF7\xE8...");
  EXPECT_STREQ(hw.PhotoQueue[1], "---");
}

TEST_F(HwInfoBlocks, CameraStatusTexts) {
  hw.FwVersion = 103;
  Wire w;
  for (int i = 0; i < 8; ++i) w.Be16(uint16_t(100 + i));
  // 3725 seconds are 1 h, 2 min and 5 s, shown as 01:02.05. 64800 seconds are exactly 18 hours,
  // from where only "more than 18" is shown.
  w.Be16(3725).Be16(64800).Be16(0).Be16(0);            // ages
  // Both 0 and 0xFFFFFFFF stand for a photo time that is not known.
  w.Be32(86400).Be32(86400).Be32(0).Be32(0xFFFFFFFF);  // photo times
  w.U8(12).U8(250).U8(10);  // camera 1 seen 12 s ago, camera 2 not seen, state "Снимок" of camera 1
  ByteCursor cur(w.Data(), w.Size());
  ASSERT_TRUE(CameraStatusText(cur, hw, 5));
  EXPECT_EQ(cur.Left(), 0u);
  EXPECT_EQ(hw.CameraCounters[7], 107u);
  EXPECT_STREQ(hw.Camera1Text,
               "\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 12\xF1 \xED\xE0\xE7\xE0\xE4. "
               "\xD1\xED\xE8\xEC\xEE\xEA");
  EXPECT_STREQ(hw.Camera2Text, "\xCD\xE5 \xEE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0");
  EXPECT_STREQ(hw.PhotoTexts[0], "290701\\000000.jpg    01:02.05");
  EXPECT_STREQ(hw.PhotoTexts[1], "290701\\000000.jpg  > 18\xF7 \xED\xE0\xE7\xE0\xE4");
  EXPECT_STREQ(hw.PhotoTexts[2], "\xCD\xE5 \xE8\xE7\xE2\xE5\xF1\xF2\xED\xEE");
  EXPECT_STREQ(hw.PhotoTexts[3], "\xCD\xE5 \xE8\xE7\xE2\xE5\xF1\xF2\xED\xEE");

  // The state belongs to camera 2 now.
  w[42] = 0x80 | 13;
  w[40] = 0;
  w[41] = 0;
  ByteCursor again(w.Data(), w.Size());
  ASSERT_TRUE(CameraStatusText(again, hw, 5));
  EXPECT_STREQ(hw.Camera1Text, "\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 0\xF1 \xED\xE0\xE7\xE0\xE4");
  EXPECT_STREQ(hw.Camera2Text, "\xD7\xF2\xE5\xED\xE8\xE5 \xF1\xED\xE8\xEC\xEA\xE0");

  ByteCursor none(nullptr, 0);
  ASSERT_TRUE(CameraStatusText(none, hw, 4));
  EXPECT_STREQ(hw.Camera1Text, "\xCD\xE5 \xEF\xEE\xE4\xE4\xE5\xF0\xE6\xE8\xE2\xE0\xE5\xF2\xF1\xFF");
  // Type 4 has no such block, and the counters filled by the calls above must be cleared, or old
  // numbers would appear beside the "not supported" text.
  EXPECT_EQ(hw.CameraCounters[0], 0u);
}

TEST(HwInfoCamera, StateNames) {
  EXPECT_STREQ(CameraStateName(0), "\xCE\xE6\xE8\xE4\xE0\xED\xE8\xE5");
  EXPECT_STREQ(CameraStateName(3), CameraStateName(1));
  // Bit 7 only chooses the camera and must be ignored when the name is looked up.
  EXPECT_STREQ(CameraStateName(0x80 | 14), "\xC7\xE0\xEF\xE8\xF1\xFC \xF1\xED\xE8\xEC\xEA\xE0");
  // 15 is the first number behind the named states.
  EXPECT_STREQ(CameraStateName(15), "???");
}

}  // namespace
}  // namespace qv
