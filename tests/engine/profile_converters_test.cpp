// Phone, PIN, text and SMS converters of the settings pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/profile_phone.h"
#include "engine/profile_pin.h"
#include "engine/profile_sms.h"
#include "engine/profile_text.h"
#include "profile_test_support.h"

namespace qv {
namespace {

using namespace profile_test;

std::string PhoneText(const Bytes& bcd) {
  char text[kPhoneTextRoom];
  // The buffer starts without any zero, so the returned text is right only if BcdToPhone writes
  // its own terminator, also for an empty result.
  std::memset(text, 'x', sizeof text);
  BcdToPhone(text, bcd.data());
  return text;
}

// A number is 16 nibbles, two for each byte. "79123" needs five, so eleven F nibbles come first
// and the odd digit shares a byte with filler: F7 91 23. Sixteen digits leave no filler, and three
// is the shortest number accepted.
TEST(ProfilePhone, DigitsGoRightAlignedBehindFiller) {
  uint8_t bcd[8];
  ASSERT_TRUE(PhoneToBcd("79123", bcd));
  EXPECT_EQ(Bytes(bcd, bcd + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0x91, 0x23}));
  EXPECT_EQ(PhoneText(Bytes(bcd, bcd + 8)), "79123");
  ASSERT_TRUE(PhoneToBcd("1234567890123456", bcd));
  EXPECT_EQ(Bytes(bcd, bcd + 8), (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}));
  ASSERT_TRUE(PhoneToBcd("123", bcd));
  EXPECT_EQ(Bytes(bcd, bcd + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0x23}));
}

TEST(ProfilePhone, EmptyTextClearsAndBadTextsLeaveTheNumber) {
  uint8_t bcd[8];
  ASSERT_TRUE(PhoneToBcd("", bcd));
  EXPECT_EQ(Bytes(bcd, bcd + 8), Bytes(8, 0xFF));
  EXPECT_EQ(PhoneText(Bytes(8, 0xFF)), "");
  // A null text counts as empty: it succeeds.
  ASSERT_TRUE(PhoneToBcd(nullptr, bcd));

  ASSERT_TRUE(PhoneToBcd("555", bcd));
  const Bytes kept(bcd, bcd + 8);
  // Too short, too long, a letter, a plus sign and a space. The output is compared after each one,
  // so a text that fails in the middle, such as "12a45", must not leave half a number behind.
  for (const char* bad : {"12", "12345678901234567", "12a45", "+7912", "12 34"}) {
    EXPECT_FALSE(PhoneToBcd(bad, bcd)) << bad;
    EXPECT_EQ(Bytes(bcd, bcd + 8), kept) << bad;
    // A null output makes the call a mere check of the text, with the same answer as a real
    // conversion.
    EXPECT_FALSE(PhoneToBcd(bad, nullptr)) << bad;
  }
  EXPECT_TRUE(PhoneToBcd("79123", nullptr));
  ASSERT_TRUE(PhoneToBcd("000", bcd));  // accepted, although no valid number
  EXPECT_FALSE(IsValidBcdPhone(bcd));
}

TEST(ProfilePhone, Validity) {
  struct Case {
    Bytes bcd;
    bool valid;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0x91, 0x23}, true},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x3F}, false},  // filler after a digit
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12}, false},  // two digits
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x00}, false},  // zeros only
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0xA2, 0x34}, false},  // nibble A
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x01}, true},
      {Bytes(8, 0xFF), false},
      {Bytes(8, 0x00), false},
      {{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidBcdPhone(c.bcd.data()), c.valid) << testing::PrintToString(c.bcd);
    // BcdToPhone gives an empty text for a number that fails the check, so a page shows nothing
    // instead of wrong digits.
    if (!c.valid) {
      EXPECT_EQ(PhoneText(c.bcd), "");
    }
  }
}

TEST(ProfilePin, DigitsFromTheTopNibble) {
  uint32_t word = 0;
  ASSERT_TRUE(ParsePin(word, "1234"));
  // Digits fill the word from the top and unused nibbles are F, the opposite alignment to phone
  // numbers.
  EXPECT_EQ(word, 0x1234FFFFu);
  ASSERT_TRUE(ParsePin(word, "00000000"));
  // Eight zeros are a real PIN with the value 0. A test for "no PIN" must therefore compare with
  // kNoPin and not with zero.
  EXPECT_EQ(word, 0u);
  ASSERT_TRUE(ParsePin(word, ""));
  EXPECT_EQ(word, kNoPin);

  QVDRV_Profile_t p{};
  ASSERT_TRUE(SetPin1(p, "1234"));
  ASSERT_TRUE(SetPin2(p, "98765432"));
  char text[kPinTextRoom];
  GetPin1Text(p, text);
  EXPECT_STREQ(text, "1234");
  GetPin2Text(p, text);
  EXPECT_STREQ(text, "98765432");
  EXPECT_FALSE(SetPin1(p, "123456789"));
  EXPECT_FALSE(SetPin1(p, "12a4"));
  // Nine digits and a letter are refused, and the earlier PIN stays.
  EXPECT_EQ(p.Pin1, 0x1234FFFFu);
  p.Pin1 = kNoPin;
  GetPin1Text(p, text);
  EXPECT_STREQ(text, "");
  p.Pin1 = 0x0000FFFF;  // read from a code 10 controller
  // The word from such a controller has zeros in its upper half, so it shows as "0000" and not as
  // an empty PIN.
  GetPin1Text(p, text);
  EXPECT_STREQ(text, "0000");
}

TEST(ProfileText, ConnectionTextsFillTheirFields) {
  QVDRV_Profile_t p;
  Fill(p, 0xAA);
  ASSERT_TRUE(SetConn1Text(kConnApn, p, "internet"));
  // The rest of the field is zeroed, so no bytes of an older, longer text remain behind the new
  // one.
  EXPECT_EQ(Bytes(p.Apn1, p.Apn1 + 32), [] {
    Bytes b(32, 0);
    std::memcpy(b.data(), "internet", 8);
    return b;
  }());
  EXPECT_EQ(uint8_t(p.Login1[0]), 0xAA);  // the neighbour is untouched
  // The first connection must have an APN, so an empty text is refused and the old one stays. The
  // second connection may be emptied, which clears its whole field.
  EXPECT_FALSE(SetConn1Text(kConnApn, p, ""));
  EXPECT_STREQ(p.Apn1, "internet");
  ASSERT_TRUE(SetConn2Text(kConnApn, p, ""));
  EXPECT_EQ(Bytes(p.Apn2, p.Apn2 + 32), Bytes(32, 0));

  const std::string apn32(32, 'a');
  ASSERT_TRUE(SetConn1Text(kConnApn, p, apn32.c_str()));
  EXPECT_EQ(std::string(p.Apn1, 32), apn32);  // no terminator in the field
  char text[kConnTextRoom];
  GetConn1Text(kConnApn, p, text);
  // The text buffer has room for a terminator that the full field lacks, so readers should go
  // through GetConn1Text and not use the field as a C string.
  EXPECT_EQ(std::string(text), apn32);
  EXPECT_FALSE(SetConn1Text(kConnApn, p, std::string(33, 'b').c_str()));

  struct Case {
    int kind;
    const char* field1;
    const char* field2;
  } kinds[] = {
      {kConnLogin, p.Login1, p.Login2},       {kConnPassword, p.Password1, p.Password2}, {kConnSsid, p.Ssid1, p.Ssid2},
      {kConnWifiKey, p.WifiKey1, p.WifiKey2}, {kConnWifiText, p.WifiText, p.WifiText},   {9, p.Password1, p.Password2},
  };
  // WifiText is one field for both connections, so "one" must be checked before "two" overwrites
  // it. The unknown kind 9 is handled as the password.
  for (const Case& c : kinds) {
    ASSERT_TRUE(SetConn1Text(c.kind, p, "one")) << c.kind;
    EXPECT_STREQ(c.field1, "one") << c.kind;
    ASSERT_TRUE(SetConn2Text(c.kind, p, "two")) << c.kind;
    EXPECT_STREQ(c.field2, "two") << c.kind;
    GetConn2Text(c.kind, p, text);
    EXPECT_STREQ(text, "two") << c.kind;
  }
}

// A credential longer than its wire slot would be cut on the way to the
// controller: the converters refuse it.
TEST(ProfileText, CredentialsMustFitTheirWireSlot) {
  QVDRV_Profile_t p{};
  const std::string s18(18, 'x'), s19(19, 'y'), s20(20, 'z');
  for (int kind : {kConnLogin, kConnPassword}) {
    // Without a device type the limit is the 18-byte slot. Type 0 allows 19, which leaves one byte
    // of the 20 for the terminator.
    EXPECT_TRUE(SetConn1Text(kind, p, s18.c_str())) << kind;
    EXPECT_FALSE(SetConn1Text(kind, p, s19.c_str())) << kind;
    EXPECT_TRUE(SetConn1Text(kind, p, s19.c_str(), 0)) << kind;  // the oldest model's 20-byte slot
    EXPECT_FALSE(SetConn1Text(kind, p, s20.c_str(), 0)) << kind;
    EXPECT_TRUE(SetConn2Text(kind, p, s18.c_str())) << kind;
    // Type 0 widens the limit for the first connection only: its part 1 has no second login, so
    // the second keeps 18.
    EXPECT_FALSE(SetConn2Text(kind, p, s19.c_str(), 0)) << kind;
    EXPECT_FALSE(SetConn1Text(kind, p, s19.c_str(), 5)) << kind;
  }
  // The last accepted text is still there, so the refused 20 and 19 character attempts after it
  // wrote nothing.
  EXPECT_STREQ(p.Login1, s19.c_str());
  EXPECT_STREQ(p.Password2, s18.c_str());
  for (int kind : {kConnWifiKey, kConnWifiText}) {
    EXPECT_TRUE(SetConn1Text(kind, p, s19.c_str())) << kind;
    EXPECT_FALSE(SetConn1Text(kind, p, s20.c_str())) << kind;
  }
  EXPECT_EQ(ConnTextLimit(kConnSsid, 1), 32u);
  EXPECT_EQ(ConnTextWidth(kConnLogin), 20u);
}

// The result is 1 for an IPv4 address or an empty text, 0 for a name and -1 for a refused text. An
// incomplete or out-of-range address such as "1.2.3" is refused and not taken for a name, while
// five groups, "1.2.3.4.5", do count as one. Twenty characters are too long for the field.
TEST(ProfileText, ServerAddressClasses) {
  struct Case {
    const char* text;
    int expect;
  } cases[] = {
      {"192.168.0.1", 1},
      {"", 1},
      {"0.0.0.0", 1},
      {"255.255.255.255", 1},
      {"010.1.1.1", 1},
      {"1.2.3", -1},
      {"1.2.3.", -1},
      {"1234", -1},
      {"400.1.1.1", -1},
      {"1..2.3", -1},
      {".1.2.3", -1},
      {"1.2.3.4444", -1},
      {"256.0.0.1", -1},
      {"1.2.3.4.5", 0},
      {"gps.example.com", 0},
      {"a", 0},
      {"1.2.3.4a", 0},
      {"1234567890123456789", -1},  // digits alone
      {"12345678901234567890", -1},
      {"abcdefghijklmnopqrst", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckIpText(c.text), c.expect) << c.text;
  EXPECT_EQ(CheckIpText(nullptr), 1);
}

TEST(ProfileText, ServerTextKeepsAtMost19Characters) {
  QVDRV_Profile_t p;
  Fill(p, 0x55);
  ASSERT_TRUE(SetServerText(p, "gps.example.com"));
  EXPECT_EQ(Bytes(p.ServerText, p.ServerText + 20), [] {
    Bytes b(20, 0);
    std::memcpy(b.data(), "gps.example.com", 15);
    return b;
  }());
  // Both refused texts get -1 from CheckIpText, the first for its value 400 and the second for its
  // length. The stored server stays.
  EXPECT_FALSE(SetServerText(p, "400.1.1.1"));
  EXPECT_FALSE(SetServerText(p, std::string(20, 'a').c_str()));
  EXPECT_STREQ(p.ServerText, "gps.example.com");
  std::memset(p.ServerText, 'q', 20);
  char text[kServerTextRoom];
  GetServerText(p, text);
  // The full field has no terminator, so the reader stops after 19 characters and ends the text
  // itself.
  EXPECT_EQ(std::string(text), std::string(19, 'q'));
}

// The first tag found anywhere in the text counts, and its digits must follow at once: a space
// after "N:" gives 0. As 0 also stands for a missing tag, the two cases look alike to the caller.
// 4294967297 is 2^32 + 1 and so wraps to 1.
TEST(ProfileText, TagNumbers) {
  EXPECT_EQ(ParseTagNumber("N:5", "N:"), 5u);
  EXPECT_EQ(ParseTagNumber("xN:123y", "N:"), 123u);
  EXPECT_EQ(ParseTagNumber("N: 5", "N:"), 0u);
  EXPECT_EQ(ParseTagNumber("none", "N:"), 0u);
  EXPECT_EQ(ParseTagNumber("N:7 N:8", "N:"), 7u);
  EXPECT_EQ(ParseTagNumber("N:4294967297", "N:"), 1u);  // wraps, no overflow check
  EXPECT_EQ(ParseTagNumber(nullptr, "N:"), 0u);
}

TEST(ProfileSms, EventMasks) {
  // The top two bits of the second byte belong to the page and must survive. For the mask 0x1234
  // they join its high byte: 0x12 | 0xC0 = 0xD2.
  SmsMaskForm form{{0x00, 0xC0}};
  PackSmsMask(0xFFFF, form);
  EXPECT_EQ(form.Bytes[0], 0xFF);
  EXPECT_EQ(form.Bytes[1], 0xFF);  // page bits kept, mask bits 8..13
  PackSmsMask(0x1234, form);
  EXPECT_EQ(form.Bytes[0], 0x34);
  EXPECT_EQ(form.Bytes[1], 0xD2);
  // On the way back the word's own bits 14 and 15 are kept and the form's are ignored: 0xC000 with
  // the low 14 bits 0x1234 gives 0xD234.
  EXPECT_EQ(UnpackSmsMask(0xC000, SmsMaskForm{{0x34, 0xD2}}), 0xD234);
  EXPECT_EQ(UnpackSmsMask(0x0000, SmsMaskForm{{0xFF, 0xFF}}), 0x3FFF);

  QVDRV_Profile_t p{};
  p.SmsMask1 = 0x8001;
  p.SmsMask2 = 0x2ABC;
  SmsMaskForm one{}, two{};
  ProfileToSmsMask1(one, p);
  ProfileToSmsMask2(two, p);
  EXPECT_EQ(one.Bytes[0], 0x01);
  EXPECT_EQ(two.Bytes[1], 0x2A);
  // The forms are swapped on purpose of the check: mask 1 takes 0x2ABC from the second form and
  // keeps its own bit 15, while mask 2 takes 0x0001. Writing to the wrong field would show at
  // once.
  SmsMask1ToProfile(two, p);
  SmsMask2ToProfile(one, p);
  EXPECT_EQ(p.SmsMask1, 0xAABC);  // bit 15 of the word kept
  EXPECT_EQ(p.SmsMask2, 0x0001);
}

TEST(ProfileSms, SettingsWord) {
  QVDRV_Profile_t p{};
  SmsCfgToProfile(SmsCfgForm{{0x68, 0x0C, 0x0C}}, p);
  // Seven bits of each byte are used: the first goes to bits 0..6, the second to 18..24 and the
  // third to 25..31. So 0x0C gives 0x00300000 in the second place and 0x18000000 in the third.
  EXPECT_EQ(p.SmsCfg, 0x18300068u);
  SmsCfgToProfile(SmsCfgForm{{0xFF, 0xFF, 0xFF}}, p);
  EXPECT_EQ(p.SmsCfg, 0xFFFC007Fu);  // bits 7..17 are 0
  p.SmsCfg = 0xFFFFFFFF;
  // Bit 7 of each byte is not part of the settings and keeps its old value, so the middle byte
  // ends as 0x7F and the others as 0xFF.
  SmsCfgForm form{{0x80, 0x00, 0x80}};
  ProfileToSmsCfg(form, p);
  EXPECT_EQ(form.Bytes[0], 0xFF);
  EXPECT_EQ(form.Bytes[1], 0x7F);
  EXPECT_EQ(form.Bytes[2], 0xFF);
}

}  // namespace
}  // namespace qv
