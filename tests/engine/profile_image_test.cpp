// The profile file image and the built-in defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "engine/profile_image.h"
#include "engine/profile_input_cfg.h"
#include "profile_test_support.h"

namespace qv {
namespace {

using namespace profile_test;

// CRC-32/MPEG-2 bit by bit, independent of the engine's table.
uint32_t ReferenceCrc(const uint8_t* data, size_t n) {
  // The register starts as all ones, takes each byte at its top end and gets no final XOR. The
  // engine has to agree on all three, or images sealed here would be refused.
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    crc ^= uint32_t(data[i]) << 24;
    // The shift binds tighter than the XOR, so this is (crc << 1) ^ polynomial when the top bit
    // was set and a plain shift otherwise.
    for (int b = 0; b < 8; ++b) crc = crc & 0x80000000 ? crc << 1 ^ 0x04C11DB7 : crc << 1;
  }
  return crc;
}

// The checksum covers bytes 0 to 1019 and goes big-endian into the last four. Call this after the
// last change to the image, since a later change makes the stored value stale.
void Seal(ProfileImage& image) { PutBe32(image.Bytes + 1020, ReferenceCrc(image.Bytes, 1020)); }

// There is no bounds check: at plus the length of v must stay within b.
void Put(Bytes& b, size_t at, const Bytes& v) { std::memcpy(b.data() + at, v.data(), v.size()); }
// No terminator is copied; the zeros already in b end the text and pad its field.
void PutText(Bytes& b, size_t at, const char* t) { std::memcpy(b.data() + at, t, std::strlen(t)); }

TEST(ProfileDefaults, WordsOfTheDefaultProfile) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  EXPECT_STREQ(p.ServerText, "127.0.0.1");
  EXPECT_EQ(p.Pin1, kNoPin);
  EXPECT_EQ(p.Pin2, kNoPin);
  EXPECT_EQ(p.SmsCfg, 0x18300068u);
  EXPECT_EQ(p.InputWords[0], 0xFC003C00u);
  EXPECT_EQ(p.InputWords[1], 0u);
  EXPECT_EQ(p.InputWords[2], 0x0F000000u);
  EXPECT_EQ(p.InputWords[3], 0x00000FC0u);
  EXPECT_EQ(p.InputWords[4], 0u);
  EXPECT_EQ(p.RptFieldSet, 0u);
  EXPECT_EQ(p.Flags288, 0xC57E0800u);
  EXPECT_EQ(p.Flags292, 0x00007A30u);
  EXPECT_EQ(p.OutCondWord, 0x24900000u);
  EXPECT_EQ(p.InCondValue[0], 1u);
  EXPECT_EQ(p.InCondValue[2], 1u);
  EXPECT_EQ(p.AnCondLevel[1], 127);
  EXPECT_EQ(p.Flags352, 0x0000EE38u);
  EXPECT_EQ(p.Flags356, 0x0003C780u);
  EXPECT_EQ(p.Flags360, 0u);
  EXPECT_EQ(p.Word364, 0u);
  const uint32_t st[6] = {0x07800000, 0, 0x0000EE38, 0x0003C780, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Flags372[i], st[i]) << i;
  EXPECT_EQ(p.Flags1076, 0u);
  EXPECT_EQ(p.Flags1080, 0u);
  // The low 13 bits repeat the economy fields of the two flag words: batch 63, period 10, economy
  // 0 and timeout 3 give 63 + 640 + 6144 = 0x1ABF. Changing those defaults in one place means
  // changing them in the other.
  EXPECT_EQ(p.ExtFlags, 0x0001FABFu);
  EXPECT_EQ(p.ExtMarker, 0u);

  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, p);
  // Bits 3 to 10 of Flags352: 0xEE38 & 0x7F8 is 0x638, and shifted right by 3 that is 199.
  EXPECT_EQ(flags.AuxSwitchCount, 199);
  EXPECT_EQ(flags.TcpTimeout, 3);
}

TEST(ProfileDefaults, FieldsOutsideTheDefaultsAreKept) {
  QVDRV_Profile_t p;
  // A recognisable pattern stands in for earlier contents, so a field the defaults do not write
  // still shows 0xAB.
  Fill(p, 0xAB);
  SetDefaultProfile(p);
  EXPECT_EQ(p.StWord268, 0xABABABABu);
  EXPECT_EQ(p.Word316, 0xABABABABu);
  EXPECT_EQ(p.Word1084, 0xABABABABu);
  EXPECT_EQ(p.Word1088, 0xABABABABu);
  EXPECT_EQ(p.ExtMarker, 0xABABABABu);
  EXPECT_EQ(p.T10Word1, 0xABABu);
  EXPECT_EQ(p.T10Byte, 0xAB);
  EXPECT_EQ(BytesOf(p.StPhones), Bytes(64, 0xAB));
  // Bits of packed words that no view carries keep their values too.
  EXPECT_EQ(p.Word364, 0xABABABABu);
  EXPECT_EQ(p.Flags360 & 0xFFFFFF00, 0xABABAB00u);
  EXPECT_EQ(p.InputWords[1] & 0xFFFFF000, 0xABABA000u);
  // Texts are zero-padded whole.
  EXPECT_EQ(Bytes(p.WifiText, p.WifiText + 20), [] {
    Bytes b(20, 0);
    std::memcpy(b.data(), "default", 7);
    return b;
  }());
  // Unlike the padded texts, this one is only ended at its first byte; the next byte keeps the old
  // content.
  EXPECT_EQ(p.BalanceText1[0], 0);
  EXPECT_EQ(uint8_t(p.BalanceText1[1]), 0xAB);
}

// The built-in table takes a shorter way than any other table: both must
// leave the same bytes over whatever the profile held, the flag words
// through the extended flags included.
TEST(ProfileDefaults, TheBuiltInTableWritesWhatACopyOfItWrites) {
  // The copy has equal values but is another object, so a difference in the results can only come
  // from the way they are written.
  const ProfileDefaults copy = kBuiltInProfileDefaults;
  // -1 stands for random contents; the 0xFF that it first fills in is overwritten two lines later.
  for (int fill : {0x00, 0xFF, 0x55, 0xAB, -1}) {
    for (bool extValid : {false, true}) {
      QVDRV_Profile_t before;
      Fill(before, uint8_t(fill));
      if (fill < 0) FillRandom(&before, sizeof before, 5);  // random bytes
      // The marker is set after the fill, which would otherwise overwrite it. Without extValid it
      // keeps the fill's bytes.
      if (extValid) before.ExtMarker = kExtMarkerValid;
      const auto check = [&](void (*set)(QVDRV_Profile_t&, const ProfileDefaults&), const char* what) {
        QVDRV_Profile_t builtIn = before, copied = before;
        set(builtIn, kBuiltInProfileDefaults);
        set(copied, copy);
        EXPECT_EQ(BytesOf(builtIn), BytesOf(copied)) << what << " over " << fill << (extValid ? " ext" : "");
      };
      // The parts are also compared alone, so that a failure names the part and part 2 cannot hide
      // a difference left by part 1.
      check(SetDefaultProfil1, "part 1");
      check(SetDefaultProfil2, "part 2");
      check(SetDefaultProfile, "both");
    }
  }
}

TEST(ProfileDefaults, TheTableSuppliesTheTexts) {
  ProfileDefaults mine = kBuiltInProfileDefaults;
  mine.Apn = "apn.example";
  mine.WifiKey = "secret";
  mine.SmsCentre = "";
  QVDRV_Profile_t p{};
  SetDefaultProfile(p, mine);
  // One Apn entry supplies both profile slots.
  EXPECT_STREQ(p.Apn1, "apn.example");
  EXPECT_STREQ(p.Apn2, "apn.example");
  EXPECT_STREQ(p.WifiKey2, "secret");
  EXPECT_EQ(BytesOf(p.Phone1), Bytes(8, 0xFF));
}

// The image of the default profile, written byte by byte from the defaults.
TEST(ProfileImage, DefaultProfileImageBytes) {
  Bytes e(1024, 0);
  // The version is stored big-endian, as the checksum is, while the profile's own words are
  // little-endian.
  Put(e, 0, {0, 0, 0, 3});
  PutText(e, 20, "127.0.0.1");
  PutText(e, 40, "internet.qzk.ru");
  PutText(e, 72, "qzk");
  PutText(e, 92, "qzk");
  Put(e, 112, {0xFF, 0xFF, 0xFF, 0xFF});
  PutText(e, 116, "internet.qzk.ru");
  PutText(e, 148, "qzk");
  PutText(e, 168, "qzk");
  Put(e, 188, {0xFF, 0xFF, 0xFF, 0xFF});
  Put(e, 192, Bytes(8, 0xFF));
  Put(e, 200, {3, 0, 0, 4, 4, 4, 0, 1, 0, 1});
  Put(e, 210, {0xFF, 0xFF, 0xF7, 0, 0, 0, 0, 0});  // 70000000000
  Put(e, 218, Bytes(16, 0xFF));
  // Two digits to a byte, with F filling the unused places in front: five F and eleven digits make
  // the 16 half-bytes.
  Put(e, 234, {0xE8, 0x03, 0x08, 0x07, 0, 0, 0xE8, 0x03, 0x08, 0x07, 0, 0});
  Put(e, 246, {0x68, 0x00, 0x30, 0x18});
  // The five InputWords in little-endian order: 00 3C 00 FC is 0xFC003C00.
  Put(e, 250, {0x00, 0x3C, 0x00, 0xFC, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0xC0, 0x0F, 0, 0, 0, 0, 0, 0});
  Put(e, 286, {0x2C, 0x01, 0x58, 0x02, 0, 0, 0x64, 0x00, 2, 3, 12, 3, 3, 3});
  Put(e, 300, {0x00, 0x08, 0x7E, 0xC5, 0x30, 0x7A, 0x00, 0x00});
  Put(e, 308, {0x00, 0x00, 0x80, 0x07, 0, 0, 0, 0, 0x38, 0xEE, 0, 0, 0x80, 0xC7, 0x03, 0});
  Put(e, 348, {0x00, 0x00, 0x90, 0x24, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x7F, 0x7F, 0x7F});
  // Flags352 and Flags356 at an odd offset: the image packs its fields without alignment, so its
  // offsets cannot be taken from the profile's layout.
  Put(e, 385, {0x38, 0xEE, 0, 0, 0x80, 0xC7, 0x03, 0});
  PutText(e, 402, "SSID1");
  PutText(e, 434, "tarvoqin");
  PutText(e, 454, "SSID2");
  PutText(e, 486, "tarvoqin");
  PutText(e, 506, "default");
  Put(e, 526, {0x01, 0x00, 0x00, 0x7F});
  PutBe32(e.data() + 1020, ReferenceCrc(e.data(), 1020));

  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  ProfileImage image;
  // A fill that is not zero shows that saving also clears the bytes between and after the fields.
  std::memset(image.Bytes, 0x5A, sizeof image.Bytes);
  const uint32_t crc = SaveProfileImage(image, p);
  EXPECT_EQ(BytesOf(image), e);
  EXPECT_EQ(crc, GetBe32(e.data() + 1020));
}

TEST(ProfileImage, CrcGuardsEveryByte) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  ProfileImage image;
  SaveProfileImage(image, p);
  QVDRV_Profile_t target;
  Fill(target, 0x11);
  ASSERT_EQ(LoadProfileImage(target, image), kImageLoaded);
  // Byte 3 is the low byte of the version, and flipping its bit turns 3 into 2, a version that
  // loads. The result must still be kImageBadCrc, so the checksum has to be tested before the
  // version. Byte 1019 is the last one covered, and 1023 lies in the checksum itself.
  for (size_t at : {size_t(0), size_t(3), size_t(10), size_t(500), size_t(1019), size_t(1023)}) {
    ProfileImage bad = image;
    bad.Bytes[at] ^= 0x01;
    QVDRV_Profile_t untouched;
    Fill(untouched, 0x22);
    EXPECT_EQ(LoadProfileImage(untouched, bad), kImageBadCrc) << at;
    // A refused image must leave the profile as it was, so all checks come before the first write.
    EXPECT_EQ(BytesOf(untouched), Bytes(sizeof untouched, 0x22)) << at;
  }
}

TEST(ProfileImage, UnknownVersionIsRefused) {
  ProfileImage image{};
  PutBe32(image.Bytes, 4);
  // With a valid checksum, the version is the only reason left to refuse the image.
  Seal(image);
  QVDRV_Profile_t p;
  Fill(p, 0x33);
  EXPECT_EQ(LoadProfileImage(p, image), kImageBadVersion);
  EXPECT_EQ(BytesOf(p), Bytes(sizeof p, 0x33));
}

// Profile bytes that the image does not carry keep the destination's values.
bool NotInImage(size_t at) {
  // The small holes are gaps between loaded ranges. One range ends at 176 + 54 = 230, for example,
  // and the next starts at 232.
  return at >= 1012 || at == 230 || at == 231 || at == 286 || at == 287 || at == 335 || at == 350 || at == 351 ||
         (at >= 369 && at <= 371);
}

TEST(ProfileImage, SaveThenLoadKeepsEveryCarriedField) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    QVDRV_Profile_t source, target;
    FillRandom(&source, sizeof source, seed);
    // Different seeds make a loaded byte distinguishable from a kept one.
    FillRandom(&target, sizeof target, seed + 100);
    const QVDRV_Profile_t before = target;
    ProfileImage image;
    SaveProfileImage(image, source);
    ASSERT_EQ(LoadProfileImage(target, image), kImageLoaded);
    for (size_t at = 0; at < sizeof source; ++at) {
      const uint8_t expect = NotInImage(at) ? Raw(before)[at] : Raw(source)[at];
      ASSERT_EQ(Raw(target)[at], expect) << "byte " << at;
    }
  }
}

// An older image with every byte set to its own offset's low bits.
ProfileImage OldImage(uint32_t version) {
  ProfileImage image;
  // Neighbouring bytes differ by 7 and the pattern repeats only after 256 bytes, so a range loaded
  // from a slightly wrong offset shows up.
  for (size_t i = 0; i < 1024; ++i) image.Bytes[i] = uint8_t(i * 7 + 1);
  std::memset(image.Bytes, 0, 16);
  PutBe32(image.Bytes, version);
  // Sealing comes last because the checksum covers the version and the cleared header.
  Seal(image);
  return image;
}

// Offsets in the image and in the profile, and a width, all in bytes.
struct Range {
  size_t image, profile, width;
};

void ExpectRanges(const QVDRV_Profile_t& p, const ProfileImage& image, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    EXPECT_EQ(Bytes(Raw(p) + r.profile, Raw(p) + r.profile + r.width),
              Bytes(image.Bytes + r.image, image.Bytes + r.image + r.width))
        << "image " << r.image;
}

// The ranges that versions 0 and 1 load alike.
void ExpectRangesOfVersionsZeroAndOne(const QVDRV_Profile_t& p, const ProfileImage& image) {
  // The image side has no gaps (16 + 96 = 112, 112 + 58 = 170), while the profile side skips what
  // these versions do not hold, such as 96 to 171.
  ExpectRanges(
      p, image,
      {{16, 0, 96}, {112, 172, 58}, {170, 232, 12}, {182, 256, 4}, {186, 272, 14}, {200, 288, 16}, {216, 312, 23}});
}

// Loads the image over a profile of 0xEE bytes.
void LoadOverFilled(QVDRV_Profile_t& p, const ProfileImage& image) {
  Fill(p, 0xEE);
  ASSERT_EQ(LoadProfileImage(p, image), kImageLoaded);
}

TEST(ProfileImage, VersionZeroFillsItsRangesAndClearsTheAuxiliaryServer) {
  const ProfileImage image = OldImage(0);
  QVDRV_Profile_t p;
  // A failed ASSERT in a helper returns only from the helper, so the caller needs this wrapper to
  // stop as well.
  ASSERT_NO_FATAL_FAILURE(LoadOverFilled(p, image));
  ExpectRangesOfVersionsZeroAndOne(p, image);
  ExpectRanges(p, image, {{239, 336, 8}});
  EXPECT_EQ(p.AuxServerIp, 0u);
  EXPECT_EQ(p.AuxServerPort, 0u);
  // Version 1 loads these 17 bytes from the image. Version 0 has no data for them, and they are
  // cleared, whereas the fields checked below keep the destination's values.
  EXPECT_EQ(Bytes(Raw(p) + 352, Raw(p) + 369), Bytes(17, 0));
  EXPECT_EQ(Bytes(p.Apn2, p.Apn2 + 32), Bytes(32, 0xEE));
  EXPECT_EQ(p.Pin2, 0xEEEEEEEEu);
  EXPECT_EQ(BytesOf(p.BalanceText2), Bytes(8, 0xEE));
  EXPECT_EQ(Bytes(p.Ssid1, p.Ssid1 + 32), Bytes(32, 0xEE));
  EXPECT_EQ(BytesOf(p.StRules), Bytes(176, 0xEE));
  EXPECT_EQ(p.RptOptions1, 0xEEEEEEEEu);
}

TEST(ProfileImage, VersionsOneAndTwo) {
  const ProfileImage one = OldImage(1);
  QVDRV_Profile_t p;
  ASSERT_NO_FATAL_FAILURE(LoadOverFilled(p, one));
  ExpectRangesOfVersionsZeroAndOne(p, one);
  ExpectRanges(p, one, {{239, 336, 14}, {253, 352, 17}});
  EXPECT_EQ(p.Pin2, 0xEEEEEEEEu);
  EXPECT_EQ(p.InputWords[2], 0xEEEEEEEEu);

  const ProfileImage two = OldImage(2);
  // The helper refills p first, so nothing from the version 1 load can pass for version 2 data.
  ASSERT_NO_FATAL_FAILURE(LoadOverFilled(p, two));
  // The order differs between the two sides: image bytes 112 to 115 go to 172, and the 76 bytes
  // after them go back to 96.
  ExpectRanges(p, two,
               {{16, 0, 96},
                {112, 172, 4},
                {116, 96, 76},
                {192, 176, 54},
                {246, 232, 12},
                {258, 256, 4},
                {262, 272, 14},
                {276, 288, 47},
                {323, 336, 14},
                {337, 352, 17}});
  EXPECT_EQ(p.RptOptions2, 0xEEEEEEEEu);
  EXPECT_EQ(Bytes(p.WifiText, p.WifiText + 20), Bytes(20, 0xEE));
}

}  // namespace
}  // namespace qv
