// Profile parts and the server address written into the device's profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/commands.h"
#include "engine/parse_profile.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

struct ParseProfile : ParseFixture {
  // A reference into the context owned by the base fixture, so changes made by the parser show
  // here without copying.
  QVDRV_Profile_t& profile = device.Profile;
};

// Part 2 of device type 3 from firmware 103 to 111 (85 bytes): PIN, SMS
// block, field set, input word, recording block, flags, balance text.
Wire Type3Part2() {
  // The blocks add up to 85 bytes: 4 for the PIN, 24 filler, 16 SMS, 4 field set, 4 input word, 13
  // recording, 12 flags and 8 text. The test below checks this sum.
  Wire w;
  w.Be32(0x1234FFFF);
  w.Fill(8, 0xFF).Fill(8, 0xFF).Fill(8, 0xFF);
  w.Be16(1000).Be16(60).Be16(0x0003).Be16(2000).Be16(120).Be16(0x0030).Be32(0x00000101);
  w.Be32(0x00000005);                                                     // RptFieldSet
  w.Be32(0x11223344);                                                     // input word 236
  w.Be16(500).Be16(30).Be16(7).U8(15).U8(3).U8(10).U8(5).Raw({1, 2, 3});  // recording block
  w.Be32(0x55667788).Be32(0).Be32(0).Text("*100#", 8);
  return w;
}

TEST_F(ParseProfile, ShortPartIsIgnoredWhole) {
  Model(3, 104);
  profile.SmsPeriod1A = 77;
  const Wire w = Type3Part2();
  ASSERT_EQ(w.Size(), 85u);
  // One byte less than the layout needs. The size has to be checked before the first write, or 77
  // would be lost.
  EXPECT_EQ(ParseProfil(device, GetProfil2, 3, w.Data(), 84), nullptr);
  EXPECT_EQ(profile.SmsPeriod1A, 77);  // no defaults either
}

TEST_F(ParseProfile, PartTwoFillsItsLayoutAndResetsTheRestOfThePart) {
  Model(3, 104);
  profile.ServerPort = 4321;         // part 1: untouched
  // This key has no place in the type 3 layout, so after parsing it must hold the default of part
  // 2, not the old value.
  profile.IButtonKey1 = 0xDEADBEEF;  // part 2, not in this layout
  // The expected default is taken from SetDefaultProfil2 on a copy, so the test does not repeat
  // its value.
  QVDRV_Profile_t defaults = profile;
  SetDefaultProfil2(defaults);
  const Wire w = Type3Part2();
  EXPECT_EQ(ParseProfil(device, GetProfil2, 3, w.Data(), w.Size()), w.Data() + 85);
  EXPECT_EQ(profile.Pin1, 0x1234FFFFu);
  EXPECT_EQ(profile.SmsPeriod1A, 1000);
  EXPECT_EQ(profile.SmsMask2, 0x0030);
  EXPECT_EQ(profile.RptFieldSet, 5u);
  EXPECT_EQ(profile.InputWords[0], 0x11223344u);
  EXPECT_EQ(profile.RecDistance, 500);
  EXPECT_EQ(profile.MinInterval, 15);
  EXPECT_EQ(profile.AnDelta[2], 3);
  EXPECT_STREQ(profile.BalanceText1, "*100#");
  // Resetting part 2 must not reach into part 1.
  EXPECT_EQ(profile.ServerPort, 4321);
  EXPECT_EQ(profile.IButtonKey1, defaults.IButtonKey1);
}

TEST_F(ParseProfile, PartOneOfTheOlderLayout) {
  Model(3, 102);
  Wire w;
  w.Text("gps.example.net", 20).Text("internet", 32).Text("user", 18).Text("secret", 18);
  // Several settings share the last word: bit 1 gives MainProtocol 1 and the 5 placed at bit 3
  // gives AnswerRing 5. ReportsOnConnect is inverted, so a clear bit 17 reads as 1.
  w.Be16(20000).Be16(40).Be32(0xFFFFFFFF).Fill(8, 0xFF).Be32(1u << 1 | 5u << 3);
  ASSERT_EQ(w.Size(), 108u);
  EXPECT_EQ(ParseProfil(device, GetProfil1, 3, w.Data(), w.Size()), w.Data() + 108);
  EXPECT_STREQ(profile.ServerText, "gps.example.net");
  EXPECT_STREQ(profile.Apn1, "internet");
  EXPECT_STREQ(profile.Password1, "secret");
  EXPECT_EQ(profile.ServerPort, 20000);
  EXPECT_EQ(profile.MainProtocol, 1);
  EXPECT_EQ(profile.AnswerRing, 5);
  EXPECT_EQ(profile.ReportsOnConnect, 1);  // bit 17 clear
}

TEST_F(ParseProfile, VariantFlagsChooseTheLayouts) {
  Model(5, 104);
  hw.Variant9 = 1;
  Parse(Wire().U8(0x82).Be16(9000).Be16(20).U8(0x9C));  // P1-9: port and session only
  EXPECT_EQ(device.AnsweredMask, 0x10u | 0x2000000u);
  EXPECT_EQ(profile.ServerPort, 9000);
  EXPECT_EQ(profile.GprsSession, 20);

  hw.Variant9 = 0;
  // Cleared by hand, since the bits of the first packet would hide that the second one sets none.
  device.AnsweredMask = 0;
  // The same four bytes without the variant flag are far too short, and parsing stops there: even
  // the closing 0x9C leaves no bit.
  Parse(Wire().U8(0x82).Be16(9000).Be16(20).U8(0x9C));  // type 5 wants 176 bytes
  EXPECT_EQ(device.AnsweredMask, 0u);
}

TEST_F(ParseProfile, ServerAddressOfTheOldestModel) {
  Model(0, 104);
  // Filled with x to show that the whole array is rewritten: 11 characters of address and 9 zeros
  // make its 20 bytes.
  std::memset(profile.ServerText, 'x', sizeof profile.ServerText);
  // The oldest form is 7 bytes: one leading byte, four address bytes that become dotted text, and
  // the port. The leading byte is what NavSystem is derived from, 6 giving 2 here.
  const Wire w = Wire().U8(0x06).Raw({192, 168, 0, 1}).Be16(8080);
  EXPECT_EQ(ParseGetIp(w.Data(), device, w.Size(), 0), w.Data() + 7);
  EXPECT_EQ(std::string(profile.ServerText, sizeof profile.ServerText),
            std::string("192.168.0.1") + std::string(9, '\0'));
  EXPECT_EQ(profile.ServerPort, 8080);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  EXPECT_EQ(flags.NavSystem, 2);
  EXPECT_EQ(ParseGetIp(w.Data(), device, 6, 0), nullptr);
}

TEST_F(ParseProfile, ServerTextOfTheOtherModels) {
  Model(5, 104);
  profile.ServerPort = 1;
  // One byte, 20 of text and the port make 23 bytes, so the call with 22 fails and the old port 1
  // stays.
  const Wire w = Wire().U8(0x01).Text("a-very-long-server-1X", 20).Be16(20300);
  EXPECT_EQ(ParseGetIp(w.Data(), device, 22, 5), nullptr);
  EXPECT_EQ(profile.ServerPort, 1);
  Parse(Wire().U8(0x9B).Append(w.bytes).U8(0x9C));
  EXPECT_EQ(device.AnsweredMask, 0x1000000u | 0x2000000u);
  // Only 19 characters survive, because the last of the 20 places is needed for the terminating
  // zero.
  EXPECT_STREQ(profile.ServerText, "a-very-long-server-");
  EXPECT_EQ(profile.ServerPort, 20300);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  EXPECT_EQ(flags.NavSystem, 1);
}

}  // namespace
}  // namespace qv
