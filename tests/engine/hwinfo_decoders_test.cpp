/*
 * Builds hardware-information answers byte by byte and checks what ParseHwInfo makes of them for
 * device types 0 and 3 to 8 and for two variants sent as type 5. Small helpers append the blocks
 * that several layouts share to a Wire; the fixture hands its size and bytes to the decoder, then
 * the tests compare the device's HwInfo fields and the returned pointer, which should stand right
 * behind the item. Fields carry no tags, so a helper has to append them in exactly the order the
 * decoder reads them. A test that parses twice reuses one device, so its later answers are decoded
 * over the earlier results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/hwinfo_parse.h"
#include "engine/report_ring.h"
#include "wire_bytes.h"

namespace qv {
namespace {

using wire_test::Wire;

constexpr uint32_t kDay = 86400;  // device seconds of 2001-07-29 00:00:00

// The blocks every later layout shares, written as the answers carry them.
void NavFix(Wire& w, bool satellites) {
  // Angles are packed as degrees * 10^7 plus minutes * 10^5, with the top bit as the sign.
  // 803000000 is 80 degrees 30 minutes, so 80.5; 554512345 is 55 degrees 45.12345 minutes, and
  // 45.12345 / 60 gives .7520575. The altitude 0x2100 is a sign in bit 13 over the magnitude
  // 0x100, hence -256. The course travels halved, so 45 stands for 90.
  w.Be32(2 * kDay).U8(0x0F).Be32(803000000).Be32(0x80000000u | 554512345).U8(0x21).U8(0x00).U8(45).U8(33);
  if (satellites) w.U8(0x79);
}

// The second byte counts what follows it: four bytes per value plus three for the closing word and
// byte, so 23 for five values and 35 for eight. Each value repeats its own wire position in all
// four bytes, which shows in the test where the decoder stored it.
void ExtBlock(Wire& w, int values) {
  w.U8(1).U8(uint8_t(values * 4 + 3));
  for (int i = 1; i <= values; ++i) w.Le32(uint32_t(i) * 0x01010101u);
  w.Le16(0xBEEF).U8(0x77);
}

// 0xE4 is 11 10 01 00 in binary. The mode of the first counter sits in the top two bits, so the
// modes unpack to 3, 2, 1, 0.
void Counters(Wire& w) { w.U8(0xE4).Be32(1000).Be32(2000).Be32(3000).Be32(4000); }

// The 15-digit number is split into a 32-bit part of nine digits and a 24-bit part of six. The
// second part needs its leading zero back: 123456789 and 12345 join to 123456789012345. The extra
// seven bytes belong to type 5 from firmware 211 on.
void GsmFormA(Wire& w, bool extra) {
  w.U8(31).U8(0).U8(8).U8(15).Be32(123456789).Be24(12345).Be16(0x0100);
  if (extra) w.Be16(0x1111).U8(0x22).Be16(0x3333).Be16(0x4444);
}

// 71 bytes in all. The leading 0 is the result code that reads as "OK", and the 9 behind it is
// expected in SdByte.
void SdCard(Wire& w) { w.U8(0).U8(9).Fill(40, 0).U8(0x00).Fill(12, 0).Fill(16, 0); }

void CameraStatus(Wire& w) { w.Fill(16, 0).Fill(8, 0).Fill(16, 0).U8(5).U8(250).U8(9); }

// Each test gets a new device, and the short-answer test counts on its FwVersion starting at 0.
// The reference hw is bound to the device's own HwInfo, so device has to stay declared before it.
struct HwInfoDecoders : ::testing::Test {
  std::unique_ptr<QVDRV_Device_t> device = std::make_unique<QVDRV_Device_t>();
  QVDRV_HwInfo_t& hw = device->HwInfo;

  // The size handed over is that of the whole Wire, so a test that wants a wrong size has to call
  // ParseHwInfo itself.
  const uint8_t* Parse(const Wire& w, uint8_t devType) { return ParseHwInfo(w.Size(), w.Data(), *device, devType); }

  // Counterpart of NavFix; the numbers here have to change together with the bytes there. Without
  // the satellite byte both counts must be 0. With it, 0x79 splits into 7 from the high half and 9
  // from the low half.
  void ExpectNavFix(bool satellites) {
    EXPECT_EQ(hw.NavTime.Day, 30);
    EXPECT_DOUBLE_EQ(hw.Latitude, 80.5);
    EXPECT_NEAR(hw.Longitude, -55.7520575, 1e-12);
    EXPECT_EQ(hw.NavAltitude, -256);
    EXPECT_EQ(hw.NavCourse, 90);
    EXPECT_EQ(hw.NavSpeed, 33);
    EXPECT_EQ(hw.NavSatsA, satellites ? 7 : 0);
    EXPECT_EQ(hw.NavSatsB, satellites ? 9 : 0);
  }
  void ExpectCounters() {
    EXPECT_EQ(hw.Counters[3], 4000u);
    const uint8_t modes[4] = {3, 2, 1, 0};
    EXPECT_EQ(0, std::memcmp(hw.CounterModes, modes, 4));
  }
};

// Device type 0: status, length, four version bytes, ... , GSM form B.
Wire Type0Answer() {
  Wire w;
  // In this layout each version part has its own byte, and FwVersion is major * 100 + minor, here
  // 104. Only bits 0 and 13 of the 24 state bits are set, so a swapped pair would show in
  // StateBitsA.
  w.U8(0).U8(0).Raw({1, 4, 3, 2}).Be32(kDay).Raw({10, 11, 12, 13, 14}).Be24(1 | 1 << 13).Be24(0x123456);
  w.Be16(0x1111).Be16(0x2222).Be16(0x3333);
  NavFix(w, false);
  w.Be16(100).Be16(40);                                // RingRead, RingWrite
  w.U8(0x11).U8(0x85).U8(2 << 5);                      // receiver
  // 0x7A6B is 31339, which the name shows as 313.39.
  w.U8(31).U8(0).U8(0xDC).U8(0x00).U8(0x7A).U8(0x6B);  // module byte: numbers, name "Q2686 v"
  w.U8(15).Be32(123456789).Be24(12345);
  // The second number has 20 digits in groups of nine, nine and two. The middle group 40506070 has
  // only eight digits and must be padded to 040506070, or the joined text comes out one digit
  // short.
  w.U8(20).Be32(897010203).Be32(40506070).Be16(12);
  w.Be16(0x0C81);
  w.U8(0x07).U8(0);  // hardware flags
  // The length leaves out the status and length bytes themselves: 80 - 2 = 78. It can only be set
  // once everything else has been appended.
  w[1] = uint8_t(w.Size() - 2);
  return w;
}

TEST_F(HwInfoDecoders, Type0CommonLayoutWithModuleFormB) {
  Wire w = Type0Answer();
  ASSERT_EQ(w.Size(), 80u);
  EXPECT_EQ(Parse(w, 0), w.Data() + w.Size());
  EXPECT_EQ(hw.FwMajor, 1);
  EXPECT_EQ(hw.FwMinor, 4);
  EXPECT_EQ(hw.VerPart3, 3);
  EXPECT_EQ(hw.VerPart4, 2);
  EXPECT_EQ(hw.FwVersion, 104u);
  EXPECT_EQ(hw.BuildDate.Day, 29);
  EXPECT_EQ(hw.StateBytes[4], 14);
  EXPECT_EQ(hw.StateBitsA, 0x09);  // f13 in bit 0, f0 in bit 3
  EXPECT_EQ(hw.StateBitsD & 0x07, 0x07);
  EXPECT_EQ(hw.Values24[0], 0x123456u);
  EXPECT_EQ(hw.Word1, 0x1111);
  EXPECT_EQ(hw.Word3, 0x3333);
  ExpectNavFix(false);
  EXPECT_EQ(hw.NavFlags & 0x1F, 0x0F);
  EXPECT_EQ(hw.RingRead, 100u);
  EXPECT_EQ(hw.RingWrite, 40u);
  EXPECT_EQ(hw.RingRead2, 40u);
  // The write pointer 40 is behind the read pointer 100, so the ring size is added: 40 - 100 +
  // 29124 = 29064.
  EXPECT_EQ(hw.UnreadCount, 29064);  // around the 29124-point ring
  EXPECT_EQ(hw.UnreadCount2, 0);
  EXPECT_EQ(hw.RcvClass, 2);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (CH4706) ");
  // The signal code 31 becomes 113 - 2 * 31 = 51, a level in dBm without its minus sign.
  EXPECT_EQ(hw.Signal, 51);
  EXPECT_STREQ(hw.ModuleName, "Q2686 v313.39");
  EXPECT_STREQ(hw.ModuleNumber, "123456789012345");
  EXPECT_STREQ(hw.ModuleNumber2, "89701020304050607012");
  EXPECT_EQ(hw.GsmBits2, 0x79);
  EXPECT_EQ(hw.HwFlagBit, 1);
  EXPECT_EQ(hw.ModelLimit, 0u);
  // -100 marks a temperature that the answer did not carry.
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -100.0f);
  EXPECT_EQ(hw.SdState, 2);
  EXPECT_STREQ(hw.Camera1Text, "\xCD\xE5 \xEF\xEE\xE4\xE4\xE5\xF0\xE6\xE8\xE2\xE0\xE5\xF2\xF1\xFF");
}

TEST_F(HwInfoDecoders, ShortAnswersGiveNothingAndKeepWhatWasDecoded) {
  Wire w = Type0Answer();
  // The length byte announces more than the item holds: nothing is decoded.
  EXPECT_EQ(ParseHwInfo(40, w.Data(), *device, 0), nullptr);
  EXPECT_EQ(hw.FwVersion, 0u);

  // A consistent length, but the answer ends inside the module block.
  w.bytes.resize(60);
  w[1] = 58;
  EXPECT_EQ(Parse(w, 0), nullptr);
  EXPECT_EQ(hw.FwVersion, 104u);
  EXPECT_EQ(hw.UnreadCount, 29064);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (CH4706) ");

  EXPECT_EQ(ParseHwInfo(0, w.Data(), *device, 0), nullptr);
  EXPECT_EQ(ParseHwInfo(1, w.Data(), *device, 5), nullptr);
  EXPECT_EQ(Parse(w, 9), nullptr);  // no layout
}

TEST_F(HwInfoDecoders, RefusingStatusSkipsTheItem) {
  Wire w;
  // The byte behind the five skipped ones must stay unread: the returned pointer is 2 + 5 = 7
  // bytes in, where the next item would start.
  w.U8(3).U8(5).Fill(5, 0xAA).U8(0x84);
  EXPECT_EQ(Parse(w, 3), w.Data() + 7);
  EXPECT_EQ(device->RefusedMask, 0x80u);
  w[0] = 2;  // accepted status, but far too short for the layout
  EXPECT_EQ(Parse(w, 3), nullptr);
}

// From this layout on the version is packed in half bytes: 0x27 is 2 * 100 + 7 = 207, and the high
// half of 0x10 gives VerPart3. The low half can exceed 9, as in 0x2B, which is 211.
TEST_F(HwInfoDecoders, Type4Firmware207WithExtensionTemperaturesAndCounters) {
  Wire w;
  w.U8(0).U8(0).U8(0xEE).U8(0xEE).U8(0x27).U8(0x10).Be32(kDay).Fill(5, 1).Be24(0).Be24(1).Be24(2).Be24(3);
  w.Be16(0x8001).Be16(2).Be16(0x8003);  // 15-bit values with their top bits
  w.Be16(4).Be16(5).Be16(6);
  ExtBlock(w, 5);
  w.Raw({1, 2, 3, 4, 5, 6, 7, 8});  // copied over the first two temperatures
  Counters(w);
  NavFix(w, true);
  w.Be16(10).Be16(30);
  w.U8(3).Be32(0x0A0B0C0D);  // RFID form C
  w.U8(0).U8(0).U8(1 << 5);
  GsmFormA(w, false);
  w.U8(0x08).U8(0);
  w[1] = uint8_t(w.Size() - 2);

  EXPECT_EQ(Parse(w, 4), w.Data() + w.Size());
  EXPECT_EQ(hw.FwVersion, 207u);
  EXPECT_EQ(hw.VerPart3, 1);
  EXPECT_EQ(hw.Values24[2], 3u);
  EXPECT_EQ(hw.Values15[0], 1u);
  EXPECT_EQ(hw.Values15[2], 3u);
  // The stripped top bits are collected with the first value in bit 0: set, clear, set gives 0x05.
  EXPECT_EQ(hw.Values15Top & 0x07, 0x05);
  EXPECT_EQ(hw.Word3, 6);
  EXPECT_EQ(hw.ExtValues[0], 0x01010101u);  // wire order 444, 452, 456, 460, 448
  EXPECT_EQ(hw.ExtValues[2], 0x02020202u);
  EXPECT_EQ(hw.ExtValues[1], 0x05050505u);
  EXPECT_EQ(hw.ExtWord, 0xBEEF);
  const uint8_t raw[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(0, std::memcmp(hw.Temperatures, raw, 8));
  // The eight raw bytes fill just two floats, so the third still holds the mark for no
  // temperature.
  EXPECT_FLOAT_EQ(hw.Temperatures[2], -100.0f);
  ExpectCounters();
  ExpectNavFix(true);
  EXPECT_EQ(hw.UnreadCount, 20);
  EXPECT_STREQ(hw.RfidText, "\xCA\xE0\xF0\xF2\xE0: 0A0B0C0D");
  EXPECT_STREQ(hw.RcvName, "GPS (uBlox)");
  EXPECT_STREQ(hw.ModuleName, "M95AR01A05");
  EXPECT_STREQ(hw.ModuleNumber, "123456789012345");
  EXPECT_EQ(hw.ModelLimit, 288u);
}

TEST_F(HwInfoDecoders, Type3ModelLimitAndRfidForms) {
  // Type 3 below firmware 103: no further values, the old RFID form.
  Wire w;
  w.U8(0).U8(0).U8(0).U8(0).U8(0x02).U8(0x00).Be32(kDay).Fill(5, 0).Be24(0).Be24(7).Be16(1).Be16(2).Be16(3);
  NavFix(w, false);
  w.Be16(0).Be16(5);
  // The old RFID block takes 16 bytes whatever the card length: 1 + 1 + 3 + 2 + 9. Only the two
  // card bytes may reach the text.
  w.U8(0x02).U8(1).Fill(3, 0).Raw({0xDE, 0xAD}).Fill(9, 0);  // 2 card bytes
  w.U8(0).U8(0).U8(3 << 5);
  GsmFormA(w, false);
  w.U8(0x08).U8(0);
  w[1] = uint8_t(w.Size() - 2);
  EXPECT_EQ(Parse(w, 3), w.Data() + w.Size());
  EXPECT_EQ(hw.FwVersion, 2u);
  EXPECT_EQ(hw.Values24[0], 7u);
  EXPECT_STREQ(hw.RfidText, "\xCA\xE0\xF0\xF2\xE0: DEAD");
  EXPECT_EQ(hw.RcvClass, 0);  // code 3 counts as none below firmware 103
  EXPECT_EQ(hw.ModelLimit, 200u);
  EXPECT_EQ(hw.UnreadCount, 5);
}

// The version byte and fw have to name the same firmware, as 0x2B and 211 do: the decoder goes by
// the byte, while fw picks the blocks written here. If they disagree, everything behind the first
// differing block is read from the wrong offset.
Wire Type5Answer(uint8_t version, uint32_t fw) {
  Wire w;
  w.U8(0)
      .U8(0xEE)
      .U8(0xEE)
      .U8(version)
      .U8(0x10)
      .Be32(kDay)
      .Fill(6, 6)
      .Be24(1u << 21 | 1u << 22)
      .Be24(1)
      .Be24(2)
      .Be24(3);
  w.Be16(1).Be16(2).Be16(3).Be16(4).Be16(5).Be16(6);
  ExtBlock(w, fw >= 104 ? 8 : 5);
  w.Raw({0xFD, 1, 2, 3, 4, 5, 6, 7});
  // One half byte per temperature, in sixteenths and with the first one on top. The 8 adds 8/16 to
  // the size of 0xFD, which is -3, so the result is -3.5 and not -2.5.
  if (fw >= 210) w.Be32(0x80000000);
  Counters(w);
  NavFix(w, true);
  if (fw >= 104)
    w.Be32(1000).Be32(500).Be32(1500);
  else if (fw == 103)
    w.Be16(1000).Be16(500).Be16(1500);
  else
    w.Be16(1000).Be16(1500);
  if (fw >= 211) w.Be32(0xCAFEBABE);
  if (fw >= 103)
    w.U8(2).Be32(0);
  else
    w.U8(0x00).U8(0).Fill(14, 0);
  w.U8(0x22).U8(0x8A);
  if (fw >= 207)
    w.Be16(8 << 5);
  else
    w.U8(1 << 5);
  GsmFormA(w, fw >= 211);
  w.U8(0x0F);
  if (fw >= 103) {
    SdCard(w);
    CameraStatus(w);
  }
  // 60 is far below the real size of these answers, yet the tests expect the end of the Wire back,
  // so the end comes from the layout and not from this byte.
  w[0] = 60;
  return w;
}

TEST_F(HwInfoDecoders, Type5LatestFirmwareReadsEveryBlock) {
  hw.FlashCode = 1;
  hw.SectorSize = 65536;
  hw.UpdateSize = 524288;
  // The write pointer 1500 is ahead of both read pointers, so the unread counts are plain
  // differences: 1500 - 1000 and 1500 - 500.
  Wire w = Type5Answer(0x2B, 211);
  EXPECT_EQ(Parse(w, 5), w.Data() + w.Size());
  EXPECT_EQ(hw.FwVersion, 211u);
  EXPECT_EQ(hw.StateBitsC & 0x20, 0x20);  // f21
  EXPECT_EQ(hw.ExtStateBits[0], 1);       // f22
  EXPECT_EQ(hw.ExtValues[7], 0x08080808u);
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -3.5f);
  EXPECT_FLOAT_EQ(hw.Temperatures[7], 7.0f);
  ExpectCounters();
  ExpectNavFix(true);
  EXPECT_EQ(hw.NavFlags & 0x10, 0x10);
  EXPECT_EQ(hw.RingRead, 1000u);
  EXPECT_EQ(hw.RingRead2, 500u);
  EXPECT_EQ(hw.RingWrite, 1500u);
  EXPECT_EQ(hw.UnreadCount, 500);
  EXPECT_EQ(hw.UnreadCount2, 1000);
  EXPECT_EQ(hw.ExtValue9, 0xCAFEBABEu);
  EXPECT_STREQ(hw.RfidText, "\xCA\xE0\xF0\xF2\xE0 \xED\xE5 \xEE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0");
  EXPECT_EQ(hw.RcvByte, 0x22);
  EXPECT_EQ(hw.RcvByte2, 0);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (QTL_L86)");
  EXPECT_EQ(hw.GsmValue4, 0x4444);
  // The low three bits of the flags byte 0x0F land in bits 5 to 7, which gives 7 after the shift.
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x07);
  EXPECT_EQ(hw.HwFlagBit, 1);
  EXPECT_EQ(hw.ModelLimit, 360u);
  EXPECT_STREQ(hw.SdResultText, "OK");
  EXPECT_EQ(hw.SdByte, 9u);
  EXPECT_STREQ(hw.Camera2Text, "\xCD\xE5 \xEE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0");
}

TEST_F(HwInfoDecoders, Type5OlderFirmwareLayouts) {
  Wire w102 = Type5Answer(0x12, 102);
  EXPECT_EQ(Parse(w102, 5), w102.Data() + w102.Size());
  EXPECT_EQ(hw.RingWrite, 1500u);
  EXPECT_EQ(hw.RingRead2, 1500u);  // the 16-bit write pointer is also the second read pointer
  EXPECT_EQ(hw.UnreadCount, 500);
  EXPECT_EQ(hw.UnreadCount2, 0);
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -3.0f);
  EXPECT_EQ(hw.ExtValue9, 0u);
  EXPECT_STREQ(
      hw.SdResultText,
      "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xED\xEE \xED\xE5 \xEF\xEE\xE4\xE4\xE5\xF0\xE6\xE8\xE2\xE0\xE5\xF2\xF1\xFF");
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x03);  // below 104: two flag bits, bit 7 cleared
  EXPECT_EQ(hw.HwFlagBit, 1);

  Wire w103 = Type5Answer(0x13, 103);
  EXPECT_EQ(Parse(w103, 5), w103.Data() + w103.Size());
  EXPECT_EQ(hw.RingRead2, 500u);
  EXPECT_EQ(hw.UnreadCount2, 1000);

  Wire w104 = Type5Answer(0x14, 104);
  EXPECT_EQ(Parse(w104, 5), w104.Data() + w104.Size());
  EXPECT_EQ(hw.UnreadCount2, 1000);
}

TEST_F(HwInfoDecoders, Type6WifiModel) {
  Wire w;
  w.Be16(0).Be16(0xEEEE).U8(0x18).U8(0x10).Be32(kDay).Fill(6, 0).Be24(0).Fill(9, 0).Fill(6, 0).Be16(7).Be16(8).Be16(9);
  ExtBlock(w, 8);
  w.Raw({0xFE, 0, 0, 0, 0, 0, 0, 0x19});
  Counters(w);
  NavFix(w, true);
  w.Be32(10).Be32(20).Be32(30);
  w.U8(0).Be32(0);
  w.U8(0).U8(0).Be16(0x8000 | 1 << 5);
  w.U8(4).Raw({1, 2, 3, 4, 5, 6}).U8(2);
  // Eight entries of 40 bytes are on the wire even though the count in front of them says 2;
  // reading only two would leave the decoder 240 bytes short. The names fill all 32 bytes and so
  // come without a terminating zero.
  for (int i = 0; i < 8; ++i) w.Fill(32, 'n').Fill(6, 0).U8(0).U8(0);
  w.U8(0).U8(0x11).U8(243).U8(30).Be16(0);
  w.U8(0x05);
  SdCard(w);
  CameraStatus(w);
  w[0] = 0;
  w[1] = 200;
  EXPECT_EQ(Parse(w, 6), w.Data() + w.Size());
  EXPECT_EQ(hw.FwVersion, 108u);
  EXPECT_EQ(hw.Word3, 9);
  EXPECT_FLOAT_EQ(hw.Temperatures[0], -2.0f);
  EXPECT_FLOAT_EQ(hw.Temperatures[7], 25.0f);
  ExpectNavFix(true);
  EXPECT_EQ(hw.UnreadCount, 20);
  EXPECT_EQ(hw.UnreadCount2, 10);
  EXPECT_EQ(hw.WifiSuffix, 1);
  EXPECT_STREQ(hw.ModuleName, "ESP_A1100_S154_1");
  EXPECT_EQ(hw.WifiCount, 2);
  // The network number on the wire is offset by 241: 243 reads as access point 2.
  EXPECT_STREQ(hw.WifiLinkText, "\xC4\xE0. \xD1\xE5\xF2\xFC: \xD2\xC4 2");
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x05);
  EXPECT_EQ(hw.ModelLimit, 360u);
  EXPECT_EQ(hw.SdState, 1);
}

TEST_F(HwInfoDecoders, Type7StModel) {
  Wire w;
  w.Be16(0).Be16(0).U8(0x21).U8(0x00).Be32(kDay).Fill(6, 0).Be24(0x1F | 1u << 23);
  // The 15-bit and 24-bit values alternate here, whereas type 4 sends them as two separate runs.
  for (int i = 0; i < 8; ++i) w.Be16(uint16_t(0x8000 | i)).Be24(uint32_t(0x100000 + i));
  w.Be16(1).Be16(2).Be16(3);
  ExtBlock(w, 8);
  w.Fill(8, 0x40);
  Counters(w);
  NavFix(w, true);
  w.Be32(5).Be32(6).Be32(7);
  w.U8(1).Be32(0);
  w.U8(0).U8(0).U8(7 << 5);
  GsmFormA(w, false);
  w.U8(0x07);
  SdCard(w);
  CameraStatus(w);
  w[1] = 250;
  // Preset to all ones so that the test can tell clearing from leaving alone: this layout must
  // clear the low three bits and keep the upper five, giving 0xF8.
  hw.StateBitsD = 0xFF;
  EXPECT_EQ(Parse(w, 7), w.Data() + w.Size());
  EXPECT_EQ(hw.FwVersion, 201u);
  EXPECT_EQ(hw.StateBitsA & 0xF8, 0xF8);  // f0..f4 in bits 3..7
  EXPECT_EQ(hw.ExtStateBits[0], 1);       // f23
  EXPECT_EQ(hw.Values15[7], 7u);
  EXPECT_EQ(hw.Values15Top, 0xFF);
  EXPECT_EQ(hw.Values24[7], 0x100007u);
  EXPECT_EQ(hw.Word3, 3);
  EXPECT_EQ(hw.StateBitsD, 0xF8);
  ExpectCounters();
  ExpectNavFix(true);
  EXPECT_EQ(hw.UnreadCount, 2);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (ML8088S)");
  EXPECT_STREQ(hw.ModuleName, "M95AR01A05");
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x03);
  EXPECT_EQ(hw.ModelLimit, 0u);
  EXPECT_EQ(hw.SdState, 1);
}

TEST_F(HwInfoDecoders, Type8ReadsTenBytes) {
  Wire w;
  // The leading 9 counts the bytes behind it, so the item is ten bytes long and the closing 0xFF
  // must not be consumed.
  w.U8(9).U8(0).U8(0).U8(0x12).U8(0x34).Be32(kDay).U8(0x5A).U8(0xFF);
  EXPECT_EQ(Parse(w, 8), w.Data() + 10);
  EXPECT_EQ(hw.FwVersion, 102u);
  EXPECT_EQ(hw.VerPart3, 3);
  EXPECT_EQ(hw.StateBytes[0], 0x5A);
}

Wire Type9Answer(uint8_t receiver) {
  Wire w;
  w.U8(54).U8(0).U8(0).U8(0x11).U8(0x00).Be32(kDay).U8(0x33).U8(0).U8(0x0F);
  // Written out instead of calling NavFix because the flags byte differs: 0x04 here, 0x0F there.
  // The other bytes are the same, so ExpectNavFix still applies.
  w.Be32(2 * kDay).U8(0x04).Be32(803000000).Be32(0x80000000u | 554512345).U8(0x21).U8(0x00).U8(45).U8(33).U8(0x79);
  w.Be32(100).Be32(250);
  w.U8(0x44).U8(0x81).U8(0).U8(receiver).U8(17).U8(1);
  w.U8(15).Be32(123456789).Be24(12345).U8(0);
  w.U8(0x01).U8(0x0D);
  return w;
}

TEST_F(HwInfoDecoders, Type9Variant) {
  // The caller still passes device type 5; this field in HwInfo is what selects the layout, so it
  // must be set before parsing.
  hw.Variant9 = 1;
  Wire w = Type9Answer(0x40);
  ASSERT_EQ(w.Size(), 55u);
  EXPECT_EQ(Parse(w, 5), w.Data() + 55);
  EXPECT_EQ(hw.FwVersion, 101u);
  EXPECT_EQ(hw.StateBytes[4], 0x33);
  EXPECT_EQ(hw.StateBitsA, 0x18);
  EXPECT_EQ(hw.StateBitsC & 0x38, 0x38);
  EXPECT_EQ(hw.NavFlags & 0x0F, 0x03);  // always a fix; F bit 2
  ExpectNavFix(true);
  EXPECT_EQ(hw.UnreadCount, 150);
  EXPECT_EQ(hw.RingRead2, 0u);
  EXPECT_EQ(hw.RcvByte, 0x44);
  EXPECT_EQ(hw.RcvLevel, 1);
  EXPECT_EQ(hw.RcvBits & 0x07, 0x03);
  EXPECT_EQ(hw.RcvClass, 2);
  EXPECT_STREQ(hw.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (QTL_L86)");
  // This layout keeps the signal byte as it came; the usual conversion would have given 113 - 34 =
  // 79.
  EXPECT_EQ(hw.Signal, 17);
  EXPECT_FLOAT_EQ(hw.BitErrorRate, 17.0f);
  EXPECT_STREQ(hw.ModuleName, "07d2_9602_B04_RAW09");
  EXPECT_STREQ(hw.ModuleNumber, "123456789012345");
  EXPECT_EQ(hw.GsmBits1, 0x20);
  EXPECT_EQ(hw.GsmBits2, 0xB8);
  EXPECT_EQ(hw.HwFlagBit, 1);
  EXPECT_EQ(hw.ModelLimit, 100u);

  // 0x3F has every bit below bit 6 set but not bit 6 itself, so it checks that the lower bits do
  // not count as a recognised receiver.
  Wire weak = Type9Answer(0x3F);
  EXPECT_EQ(Parse(weak, 5), weak.Data() + 55);
  EXPECT_STREQ(hw.RcvName, "\xED\xE5 \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED");
}

TEST_F(HwInfoDecoders, Type10LayoutByFirmware) {
  hw.Variant10 = 1;
  hw.SectorSize = 65536;
  hw.RingFactor = 200;
  // Firmware 300: the older layout behind the build date.
  Wire a;
  a.U8(0).U8(0).U8(0).U8(0x30).U8(0).Be32(kDay);
  a.U8(4).U8(0).U8(0x0E);
  a.Be32(2 * kDay).U8(0x04).Be32(803000000).Be32(0x80000000u | 554512345).U8(0x21).U8(0x00).U8(45).U8(33).U8(0x79);
  a.Be32(10).Be32(5).U8(0x66).U8(0x02).U8(0).U8(0x40).U8(20).U8(1);
  a.U8(15).Be32(123456789).Be24(12345).Fill(2, 0).U8(0x0F).U8(0x99);
  a[0] = uint8_t(a.Size() - 1);
  EXPECT_EQ(Parse(a, 5), a.Data() + a.Size());
  EXPECT_EQ(hw.FwVersion, 300u);
  EXPECT_EQ(hw.StateBytes[4], 4);
  EXPECT_EQ(hw.StateBitsA & 0x08, 0x08);
  EXPECT_EQ(hw.StateBitsC & 0x18, 0x18);
  ExpectNavFix(true);
  // The ring holds 579 * 200 = 115800 points, so a write pointer five behind the read pointer
  // leaves 115795 unread.
  EXPECT_EQ(hw.UnreadCount, 5 - 10 + 579 * 200);
  EXPECT_EQ(hw.RcvByte, 0x66);
  EXPECT_EQ(hw.RcvBit6, 1);
  EXPECT_STREQ(hw.ModuleName, "07d2_9602_B04_RAW09");
  EXPECT_STREQ(hw.ModuleNumber, "123456789012345");
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x07);
  EXPECT_EQ(hw.Type10Byte, 0x99);

  // Firmware 301: the later layout.
  Wire b;
  b.U8(0).U8(0).U8(0).U8(0x31).U8(0).Be32(kDay);
  b.U8(4).U8(5).Fill(3, 0).U8(0x02);
  b.Be32(2 * kDay).U8(0x04).Be32(803000000).Be32(0x80000000u | 554512345).U8(0x21).U8(0x00).U8(45).U8(33).U8(0x79);
  b.Be32(10).Be32(50).U8(0x67).U8(0x02).U8(0).U8(0x00).U8(0x5C).U8(10).U8(7).U8(3).U8(0).U8(0x59).U8(0xAB).U8(4);
  b.U8(15).Be32(123456789).Be24(12345).Fill(2, 0).U8(0x01).U8(0x42);
  // The three extra bytes are announced here and appended next. The returned pointer must lie
  // behind them, so in this layout the announced length decides where the item ends.
  b[0] = uint8_t(b.Size() - 1 + 3);  // the length may announce more than the layout reads
  b.Fill(3, 0xEE);
  EXPECT_EQ(Parse(b, 5), b.Data() + b.Size());
  EXPECT_EQ(hw.FwVersion, 301u);
  EXPECT_EQ(hw.StateBytes[0], 5);
  EXPECT_EQ(hw.UnreadCount, 40);
  EXPECT_EQ(hw.RcvByte, 0x67);
  // The first answer set this to 1 in the same device, so the 0 shows that the bit is written
  // again and not merely set.
  EXPECT_EQ(hw.RcvBit6, 0);
  EXPECT_EQ(hw.Type10Byte2, 0x5C);
  // Firmware 301 converts the signal code, 113 - 2 * 10 = 93, while firmware 300 keeps the byte as
  // it came.
  EXPECT_EQ(hw.Signal, 93);
  EXPECT_FLOAT_EQ(hw.BitErrorRate, 18.1f);
  EXPECT_STREQ(hw.ModuleName, "UG95ENAR01A10E1G");
  const uint8_t bits[5] = {1, 1, 1, 1, 0};  // 0x59: bits 0, 3, 4, 6 set, bit 5 clear
  EXPECT_EQ(0, std::memcmp(hw.Type10Bits, bits, 5));
  EXPECT_EQ(hw.ModemByte, 0xAB);
  EXPECT_STREQ(hw.ModuleName2, "07d2_9603_B04_RAW0C");
  EXPECT_EQ(hw.HwFlagBit, 0);
  EXPECT_EQ(hw.GsmBits2 >> 5, 0x01);
  EXPECT_EQ(hw.Type10Byte, 0x42);
}

}  // namespace
}  // namespace qv
