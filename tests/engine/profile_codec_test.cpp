// The profile's wire parts: sizes, layouts, golden bytes and round trips.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/create_cmd.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "engine/profile_layouts.h"
#include "engine/profile_phone.h"
#include "profile_test_support.h"

namespace qv {
namespace {

using namespace profile_test;

// Wire bytes written field by field.
struct Wire {
  // The methods append here and return the same object, so one layout can be written as a single
  // chain and then compared through b. The wire order is simply the order of the calls.
  Bytes b;
  // Keeps the low 8 bits of v. Be16 and Be32 rely on this: they pass shifted values without
  // masking them, so Be16(0x1234) gives 0x12 and then 0x34, and anything above bit 15 is dropped.
  Wire& U8(uint32_t v) {
    b.push_back(uint8_t(v));
    return *this;
  }
  Wire& Be16(uint32_t v) { return U8(v >> 8).U8(v); }
  Wire& Be32(uint32_t v) { return Be16(v >> 16).Be16(v); }
  // The slot is filled with zeros first, so a shorter text is padded: "apn.one" takes 7 bytes and
  // 25 zeros in a slot of 32. The text must not be longer than the slot, since memcpy copies
  // strlen(t) bytes into a vector of slot bytes. A text that fills the slot gets no terminator.
  Wire& Text(const char* t, size_t slot) {
    Bytes s(slot, 0);
    std::memcpy(s.data(), t, std::strlen(t));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Copies memory as it lies, with no byte swap. It fits fields whose bytes in the profile are
  // already in wire order, such as the phone numbers; integers go through Be16 and Be32.
  Wire& Raw(const void* p, size_t n) {
    const auto* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
    return *this;
  }
  // Takes the record by reference, so an array keeps its full size and goes out whole. A Bytes
  // value must use the pointer and length form instead, because sizeof would measure the vector
  // object and not its elements.
  template <typename T>
  Wire& Raw(const T& record) {
    return Raw(&record, sizeof record);
  }
};

// The settings word of the sample, from the word's table.
constexpr uint32_t kSampleCfgWord = 1 | 1 << 1 | 1 << 2 | 5 << 3 | 6 << 6 | 3 << 9 | 1 << 12 | 2 << 15 | 1 << 17;
// The device type 0 settings word of the sample.
constexpr uint32_t kSampleCfgWordT0 = 5 | 2 << 3 | 9 << 6 | 6 << 10 | 3 << 13 | 1 << 16 | 2 << 19;

// Takes the profile by non-const reference because packing changes it: texts get terminators and
// flag words are normalised. Tests that need the untouched sample must take a fresh one or keep a
// copy.
Bytes Pack(QVDRV_Profile_t& p, int part, uint8_t type, uint32_t fw, size_t room = 1024) {
  // The 0xCC fill makes a byte that the packer leaves unwritten differ from an expected zero. A
  // refused part returns 0, so the result shrinks to an empty Bytes, which is what the refusal
  // tests compare with.
  Bytes out(room, 0xCC);
  const size_t n = PackProfil(out.data(), out.size(), p, part, type, fw);
  out.resize(n);
  return out;
}

// Three phones of 8 bytes, six 16-bit words and one 32-bit word: 24 + 12 + 4 = 40 bytes. The
// numbers are those that Sample() puts into the SMS fields, so a change there must be repeated
// here.
void SmsBlock(Wire& w, const QVDRV_Profile_t& p) {
  w.Raw(p.Phone1).Raw(p.Phone2).Raw(p.Phone3).Be16(0x0102).Be16(0x0304).Be16(0x0506).Be16(0x0708).Be16(0x090A);
  w.Be16(0x0B0C).Be32(0x11223344);
}

// Gives 13 bytes: three 16-bit values, then seven single bytes. 0x7677 stands before 0x75 because
// the wire groups the wide values first.
void RecordingBlock(Wire& w) {
  w.Be16(0x7172).Be16(0x7374).Be16(0x7677).U8(0x75).U8(0x78).U8(0x79).U8(0x7A).U8(0x7B).U8(0x7C).U8(0x7D);
}

// The rows sit on both sides of a firmware limit, where a wrong comparison would show: type 4 goes
// from 104 to 108 bytes of part 2 between 105 and 106, to 116 at 202 and to 138 at 207. A code
// without a layout has size 0.
TEST(ProfileCodec, PartSizes) {
  struct Case {
    uint8_t type;
    uint32_t fw;
    uint16_t part1, part2;
  } cases[] = {
      {0, 0, 100, 62},
      {0, 999, 100, 62},
      {3, 102, 108, 65},
      {3, 103, 104, 85},
      {3, 111, 104, 85},
      {3, 112, 104, 108},
      {4, 102, 108, 85},
      {4, 103, 104, 85},
      {4, 105, 104, 85},
      {4, 106, 104, 108},
      {4, 201, 104, 108},
      {4, 202, 104, 116},
      {4, 206, 104, 116},
      {4, 207, 104, 138},
      {5, 102, 104, 116},
      {5, 103, 104, 146},
      {5, 104, 176, 146},
      {6, 0, 140, 80},
      {7, 0, 258, 588},
      {8, 0, 16, 16},
      {9, 0, 4, 16},
      {10, 301, 94, 26},
      {10, 302, 95, 26},
      {10, 308, 95, 26},
      {10, 309, 97, 26},
      // No controller model has these codes: refused.
      {1, 104, 0, 0},
      {2, 100, 0, 0},
      {11, 104, 0, 0},
      {255, 104, 0, 0},
  };
  for (const Case& c : cases) {
    // The type is cast to int for the message, since a uint8_t would be printed as a character.
    EXPECT_EQ(ProfilPart1Size(c.type, c.fw), c.part1) << int(c.type) << "/" << c.fw;
    EXPECT_EQ(ProfilPart2Size(c.type, c.fw), c.part2) << int(c.type) << "/" << c.fw;
  }
}

// Layouts are shared between models, so the type alone does not identify one: type 3 from firmware
// 112 and type 4 from 106 both use P2-C, and type 8 uses P-8 for both parts. Sizes alone would not
// catch two layouts of equal length being swapped.
TEST(ProfileCodec, LayoutChoice) {
  struct Case {
    uint8_t type;
    uint32_t fw;
    const char* part1;
    const char* part2;
  } cases[] = {
      {0, 0, "P1-T0", "P2-T0"},
      {3, 102, "P1-A", "P2-A"},
      {3, 103, "P1-B", "P2-B"},
      {3, 112, "P1-B", "P2-C"},
      {4, 102, "P1-A", "P2-B"},
      {4, 106, "P1-B", "P2-C"},
      {4, 202, "P1-B", "P2-D"},
      {4, 207, "P1-B", "P2-E"},
      {5, 102, "P1-B", "P2-D"},
      {5, 103, "P1-B", "P2-E"},
      {5, 104, "P1-C", "P2-E+BalanceText2"},
      {6, 0, "P1-W", "P2-W"},
      {7, 0, "P1-S", "P2-S"},
      {8, 0, "P-8", "P-8"},
      {9, 0, "P1-9", "P2-9"},
      {10, 301, "P1-K1", "P2-K"},
      {10, 302, "P1-K2", "P2-K"},
      {10, 309, "P1-K3", "P2-K"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ProfilLayoutName(1, c.type, c.fw), c.part1) << int(c.type) << "/" << c.fw;
    EXPECT_STREQ(ProfilLayoutName(2, c.type, c.fw), c.part2) << int(c.type) << "/" << c.fw;
  }
  // Part numbers other than 1 and 2 give a null pointer and not an empty name, so a caller has to
  // check the result before using it as a string.
  EXPECT_EQ(ProfilLayoutName(3, 5, 104), nullptr);
  EXPECT_EQ(ProfilLayoutName(0, 5, 104), nullptr);
}

// Each layout fills its bytes exactly once.
TEST(ProfileCodec, EveryLayoutCoversItsBytesOnce) {
  size_t count = 0;
  const profile_wire::Layout* const* layouts = profile_wire::AllLayouts(count);
  // AllLayouts returns the table and sets count through its reference argument. The exact number
  // makes the test stop when a layout is added or dropped, so this line has to change together
  // with the table.
  ASSERT_EQ(count, 23u);
  for (size_t l = 0; l < count; ++l) {
    const profile_wire::Layout& layout = *layouts[l];
    // One counter for each byte that the layout says it fills. A part may be longer than that:
    // bytes behind the filled range are not counted here.
    std::vector<int> used(layout.filled, 0);
    // Field offsets are relative to their block, and the block's base places it in the part. This
    // lets several layouts reuse one field list at different positions, and so the absolute byte
    // is base + at + k.
    for (const profile_wire::Block& block : layout.blocks)
      for (int i = 0; i < block.count; ++i)
        for (int k = 0; k < block.fields[i].width; ++k) ++used[size_t(block.base + block.fields[i].at + k)];
    // A counter of 0 is a gap that no field writes, and 2 or more means that two fields overlap.
    // Either would break the wire format without changing the size of the part.
    for (size_t at = 0; at < used.size(); ++at) EXPECT_EQ(used[at], 1) << layout.name << " byte " << at;
  }
}

// Type 0 differs from the later models in three ways checked here: the server is a 4-byte address,
// login and password have slots of 20 bytes instead of 18, and a settings word of its own precedes
// the common one.
TEST(ProfileCodec, GoldenOldestModel) {
  QVDRV_Profile_t p = Sample();
  Wire one;
  one.Be32(0x0A010203).Be16(0x1234).Be16(0x0056).Text("apn.one", 32).Text("user1", 20).Text("pass1", 20);
  one.Be32(0x1234FFFF).Raw(p.VoicePhone).Be32(kSampleCfgWordT0).Be32(kSampleCfgWord);
  EXPECT_EQ(Pack(p, 1, 0, 0), one.b);

  Wire two;
  SmsBlock(two, p);
  two.Be32(0xA1A2A3A4);
  RecordingBlock(two);
  // This layout has one byte for RptFieldSet, so only the low byte 0x34 of the sample's 0x31323334
  // goes out. The read below therefore yields 0x34 and the upper bytes are lost.
  two.U8(0x34).Be32(0x81828384);
  EXPECT_EQ(Pack(p, 2, 0, 0), two.b);
  EXPECT_EQ(p.Flags292, 0x91929394u & ~0x200u);  // SensorPolling cleared in the caller's profile

  QVDRV_Profile_t back;
  // The target starts as zeros, so the nonzero values checked below cannot be left over from the
  // sample.
  Fill(back, 0);
  ASSERT_EQ(UnpackProfil(back, 1, 0, 0, one.b.data(), one.b.size()), 100u);
  EXPECT_STREQ(back.ServerText, "10.1.2.3");
  EXPECT_EQ(back.Melody, 9);
  EXPECT_EQ(back.AudioAux, 2);
  EXPECT_EQ(back.AnswerRing, 5);
  // Bit 17 of the settings word is the inverse of this field. The sample word has the bit set, so
  // the field reads as 0.
  EXPECT_EQ(back.ReportsOnConnect, 0);
  EXPECT_EQ(back.AuxProtocol, 1);
  ASSERT_EQ(UnpackProfil(back, 2, 0, 0, two.b.data(), two.b.size()), 62u);
  EXPECT_EQ(back.RptFieldSet, 0x34u);
  EXPECT_EQ(back.MinInterval, 0x75);
}

TEST(ProfileCodec, GoldenGsmModels) {
  QVDRV_Profile_t p = Sample();
  // Type 5 firmware 104: P1-B, then the second SIM card.
  Wire one;
  // The server is text here, in 20 bytes, and login and password take 18 each. Up to the settings
  // word this is 104 bytes; the second SIM adds 32 + 18 + 18 + 4 = 72, which gives the 176 of
  // P1-C.
  one.Text("10.1.2.3", 20).Text("apn.one", 32).Text("user1", 18).Text("pass1", 18).Be16(0x1234).Be16(0x0056);
  one.Raw(p.VoicePhone).Be32(kSampleCfgWord);
  one.Text("apn.two", 32).Text("user2", 18).Text("pass2", 18).Be32(0x5678FFFF);
  EXPECT_EQ(Pack(p, 1, 5, 104), one.b);

  // Type 3 firmware 102: P1-A carries Pin1.
  Wire oneA;
  oneA.Text("10.1.2.3", 20).Text("apn.one", 32).Text("user1", 18).Text("pass1", 18).Be16(0x1234).Be16(0x0056);
  // Pin1 is a 32-bit word between the ports and the phone, and accounts for the 4 bytes by which
  // P1-A (108) exceeds P1-B (104). The later layouts move it to the head of part 2.
  oneA.Be32(0x1234FFFF).Raw(p.VoicePhone).Be32(kSampleCfgWord);
  EXPECT_EQ(Pack(p, 1, 3, 102), oneA.b);

  // Type 3 firmware 104: P2-B; SensorPolling is cleared for type 3.
  Wire two;
  two.Be32(0x1234FFFF);
  SmsBlock(two, p);
  two.Be32(0x31323334).Be32(0xA1A2A3A4);
  RecordingBlock(two);
  // The expected word is 0x91929194: bit 0x200 of the sample's 0x91929394 is taken out, the other
  // bits go through. The total is 4 + 40 + 8 + 13 + 12 + 8 = 85 bytes.
  two.Be32(0xB1B2B3B4).Be32(0x81828384).Be32(0x91929394 & ~0x200u).Text("*100#", 8);
  EXPECT_EQ(Pack(p, 2, 3, 104), two.b);

  // Type 5 firmware 104: P2-E with BalanceText2.
  QVDRV_Profile_t q = Sample();
  Wire e;
  e.Be32(0x1234FFFF);
  SmsBlock(e, q);
  e.Be32(0x31323334).Be32(0xA1A2A3A4);
  RecordingBlock(e);
  e.Be32(0xB1B2B3B4).Be32(0x81828384).Be32(0x91929394).Text("*100#", 8);
  // P2-E continues P2-B: 85 bytes so far, 20 from this line and 11 from the next make the 116 of
  // P2-D, and the address, four words and port bring it to 138. BalanceText2 adds the last 8,
  // giving 146.
  e.Be32(0x21B2C3D4).Be32(0xB1C2D3E4).Be32(0x01010101).Be32(0x02020202).Be32(0x03030303);
  e.Be32(0xD1D2D3D4).Be32(0xE1E2E3E4).U8(0xC1).U8(0xC2).U8(0xC3);
  e.Be32(0xC0A80001).Be32(0x12345678).Be32(0x23456789).Be32(0x3456789A).Be32(0x456789AB).Be16(0x1F90);
  e.Text("*102#", 8);
  EXPECT_EQ(Pack(q, 2, 5, 104), e.b);
}

// The Wi-Fi model has network names and keys in place of APN, login and password, and neither part
// carries a PIN or the SMS block. Part 1 is 124 bytes of text and 16 of numbers, 140 in all.
TEST(ProfileCodec, GoldenWifiModel) {
  QVDRV_Profile_t p = Sample();
  Wire one;
  one.Text("ssid.one", 32).Text("key1", 20).Text("ssid.two", 32).Text("key2", 20).Text("wtext", 20);
  one.Be32(0x0A000001).Be32(0x0A000002).Be16(0x2345).Be16(0x3456).Be32(kSampleCfgWord);
  EXPECT_EQ(Pack(p, 1, 6, 0), one.b);

  Wire two;
  two.Be32(0x12345678).Be32(0x23456789).Be32(0x3456789A).Be32(0x456789AB).Be32(0x21B2C3D4).Be32(0xB1C2D3E4);
  two.Be32(0x01010101).Be32(0x02020202).Be32(0x03030303).Be32(0xD1D2D3D4).Be32(0xE1E2E3E4);
  // The flag words come before the report settings here, the reverse of the GSM layouts. That is
  // why this part is written out in full and shares only RecordingBlock with them.
  two.Be32(0x81828384).Be32(0x91929394).Be32(0x31323334).Be32(0xA1A2A3A4).Be32(0xB1B2B3B4);
  RecordingBlock(two);
  two.U8(0xC1).U8(0xC2).U8(0xC3);
  EXPECT_EQ(Pack(p, 2, 6, 0), two.b);
}

TEST(ProfileCodec, GoldenStModel) {
  QVDRV_Profile_t p = Sample();
  Wire one;
  // Both SIM cards come before the server text, so ServerText begins at 32 + 18 + 18 + 32 + 18 +
  // 18 = 136. The unpacking tests below place their bytes by such sums.
  one.Text("apn.one", 32).Text("user1", 18).Text("pass1", 18).Text("apn.two", 32).Text("user2", 18);
  one.Text("pass2", 18).Text("10.1.2.3", 20).Be32(0xC0A80001).Be32(0x1234FFFF).Be32(0x5678FFFF);
  one.Be32(kSampleCfgWord).Be16(0x1234).Be16(0x1F90).Be16(0x0056).Raw(p.StPhones);
  one.Text("*100#", 8).Text("*102#", 8);
  EXPECT_EQ(Pack(p, 1, 7, 0), one.b);

  Wire two;
  two.Raw(p.Phone1).Be32(0x11223344).Be16(0x0102).Be16(0x0304).Be16(0x0506).Be16(0x0708).Be16(0x090A);
  two.Be16(0x0B0C).Be32(0x41424344).Be32(0x51525354).Be32(0x61626364);
  two.Be32(0xC1C2C3C4).Be32(0xD1D2D3D4).Be32(0xE1E2E3E4);
  // Six consecutive words that differ in their last digit, so that two swapped or repeated array
  // elements would change the bytes.
  for (int i = 0; i < 6; ++i) two.Be32(0x0A0B0C00u + uint32_t(i));
  two.Be32(0x01010101).Be32(0x02020202).Be32(0x03030303).Be32(0xD1D2D3D4).Be32(0xE1E2E3E4);
  RecordingBlock(two);
  // Everything before the four raw arrays is 108 bytes, so the arrays fill the remaining 480 of
  // the 588. They are compared as memory images, which means their layout in the profile is also
  // their layout on the wire.
  two.U8(0xC1).U8(0xC2).U8(0xC3).Raw(p.StRules).Raw(p.StParams).Raw(p.StParamEvents).Raw(p.StTimeEvents);
  EXPECT_EQ(Pack(p, 2, 7, 0), two.b);
}

TEST(ProfileCodec, GoldenTypesEightNineTen) {
  QVDRV_Profile_t p = Sample();
  Wire eight;
  eight.Be32(0x00123456).Be32(0x00ABCDEF).Be32(0x10841084).Be32(0x10881088);
  EXPECT_EQ(Pack(p, 1, 8, 0), eight.b);
  // Both part numbers lead to the same 16 bytes on type 8.
  EXPECT_EQ(Pack(p, 2, 8, 0), eight.b);

  // The whole part is two 16-bit values, ServerPort 0x1234 and GprsSession 0x0056.
  EXPECT_EQ(Pack(p, 1, 9, 0), (Bytes{0x12, 0x34, 0x00, 0x56}));
  Wire nine;
  nine.Be32(0x31323334).Be16(0x7172).Be16(0x7374).Be16(0x0102).Be16(0x0304).Be16(0x0708).Be16(0x090A);
  EXPECT_EQ(Pack(p, 2, 9, 0), nine.b);

  Wire k3;
  k3.Text("apn.one", 32).Text("user1", 18).Text("pass1", 18).Text("10.1.2.3", 20).Be16(0x1234).Be16(0x0056);
  k3.Be16(0x4242).Be16(0x4343).U8(0x44);
  EXPECT_EQ(Pack(p, 1, 10, 309), k3.b);
  // Firmware 301 sends the first 94 bytes of the longest form. Firmware 302 puts 0x44 right behind
  // them at offset 94, while from 309 the value 0x4343 comes in between and moves that byte to
  // offset 96. The last form is therefore not the middle one with bytes appended.
  Bytes k1(k3.b.begin(), k3.b.begin() + 94);
  EXPECT_EQ(Pack(p, 1, 10, 301), k1);
  k1.push_back(0x44);
  EXPECT_EQ(Pack(p, 1, 10, 302), k1);

  // With the marker and the flags set here, ExtFlags goes out as it stands, low bits 0x1ABF
  // included. Rebuilt from the sample's Flags288 and Flags292, those 13 bits would be 0x10C1.
  p.ExtMarker = kExtMarkerValid;
  p.ExtFlags = 0x00FE1ABF;
  Wire k;
  k.Be32(0x00FE1ABF).Be16(0x7172).Be16(0x7374).Be16(0x7677).U8(0x75).U8(0x78).U8(0x79).U8(0x7A);
  k.Be16(0x0102).Be16(0x0304).Be16(0x0708).Be16(0x090A).Be16(0xFFFF).Be16(0xFFFF);  // PINs' low halves
  EXPECT_EQ(Pack(p, 2, 10, 309), k.b);
}

// Pack, unpack into another profile, pack again: the same bytes.
TEST(ProfileCodec, RoundTripThroughEveryLayout) {
  struct Model {
    uint8_t type;
    uint32_t fw;
  } models[] = {
      {0, 0},   {3, 102}, {3, 103}, {3, 111},  {3, 112},  {4, 102},  {4, 103},  {4, 105}, {4, 106},
      {4, 201}, {4, 202}, {4, 206}, {4, 207},  {5, 102},  {5, 103},  {5, 104},  {5, 210}, {6, 0},
      {7, 0},   {8, 0},   {9, 0},   {10, 301}, {10, 302}, {10, 308}, {10, 309},
  };
  // Each fill takes the next seed, so the data differs from one fill to another.
  uint32_t seed = 1;
  for (const Model& m : models) {
    for (int part = 1; part <= 2; ++part) {
      QVDRV_Profile_t a = Sample();
      // The lengths of this fill and the next go beyond the named member into those that follow
      // it, so these lines depend on the order of the members in the record.
      FillRandom(&a.Flags288, 8, seed++);
      FillRandom(&a.Flags352, 16, seed++);
      FillRandom(&a.InputWords, sizeof a.InputWords, seed++);
      // Unpacking for type 4 from firmware 207 sets these camera settings to 0. If they were left
      // random, the second packing would differ from the first although both directions are right.
      if (m.type == 4 && m.fw >= 207) {  // a read clears the camera settings
        QVDRV_Flags_t f{};
        ProfileToFlags(f, a);
        f.Cam1In1 = f.Cam1Resolution = f.Cam1Send = f.Cam1Period = 0;
        f.Cam2In1 = f.Cam2Resolution = f.Cam2Send = f.Cam2Period = 0;
        FlagsToProfile(f, a);
      }
      const Bytes first = Pack(a, part, m.type, m.fw);
      ASSERT_EQ(first.size(), part == 1 ? ProfilPart1Size(m.type, m.fw) : ProfilPart2Size(m.type, m.fw));

      QVDRV_Profile_t b;
      // The target is noise, so a field that goes out on the wire but is not set by the read would
      // keep the noise and spoil the second packing. Zeros could hide this.
      FillRandom(&b, sizeof b, seed++);
      ASSERT_EQ(UnpackProfil(b, part, m.type, m.fw, first.data(), first.size()), first.size());
      EXPECT_EQ(Pack(b, part, m.type, m.fw), first) << int(m.type) << "/" << m.fw << " part " << part;
    }
  }
}

TEST(ProfileCodec, ShortPartIsIgnoredWhole) {
  QVDRV_Profile_t source = Sample();
  const Bytes wire = Pack(source, 2, 3, 104);
  ASSERT_EQ(wire.size(), 85u);
  QVDRV_Profile_t p;
  // The fill shows what a read touches. After the full read below, OutCondWord holds its default
  // with the top two bits of the fill kept: 0x24900000 | 0x40000000 = 0x64900000.
  Fill(p, 0x5A);
  // One byte short of 85 is enough to refuse the part. The next line shows that the length is
  // checked before anything is written, the defaults included.
  EXPECT_EQ(UnpackProfil(p, 2, 3, 104, wire.data(), 84), 0u);
  EXPECT_EQ(BytesOf(p), Bytes(sizeof p, 0x5A));

  ASSERT_EQ(UnpackProfil(p, 2, 3, 104, wire.data(), 85), 85u);
  EXPECT_EQ(p.RecDistance, 0x7172);
  EXPECT_STREQ(p.BalanceText1, "*100#");
  // The wire part 2 fields that P2-B does not carry hold their defaults.
  EXPECT_EQ(p.OutCondWord, 0x24900000u | (0x5A5A5A5Au & 0xC0000000u));  // bits of no field kept
  EXPECT_EQ(p.IButtonKey1, 0u);
  EXPECT_EQ(p.AuxServerIp, 0u);
  // All 176 bytes of the rules are cleared, although this layout does not carry them.
  EXPECT_EQ(BytesOf(p.StRules), Bytes(176, 0));
  EXPECT_EQ(p.ExtMarker, 0x5A5A5A5Au);  // only a code 10 part 2 sets the marker
  // The wire part 1 fields are not touched by a part 2 read.
  EXPECT_EQ(uint8_t(p.Apn1[0]), 0x5A);
}

TEST(ProfileCodec, OldGsmPartTwoClearsWhatItLacks) {
  QVDRV_Profile_t source = Sample();
  const Bytes wire = Pack(source, 2, 3, 102);
  ASSERT_EQ(wire.size(), 65u);
  // The profile starts with the sample's nonzero values, so the zeros below prove that the read
  // resets fields which the 65-byte layout lacks. Without the reset, settings of a previously read
  // controller would stay. Flags288 is carried and comes from the wire.
  QVDRV_Profile_t p = Sample();
  ASSERT_EQ(UnpackProfil(p, 2, 3, 102, wire.data(), wire.size()), 65u);
  EXPECT_EQ(p.Flags292, 0u);
  EXPECT_EQ(p.InputWords[1], 0u);
  EXPECT_EQ(p.BalanceText1[0], 0);
  EXPECT_EQ(p.Flags288, 0x81828384u);
}

// The oldest model carries the server as an IPv4 address only: a domain
// name would go out as 0.0.0.0, so the write is refused.
TEST(ProfileCodec, OldestModelRefusesADomainName) {
  QVDRV_Profile_t p = Sample();
  SetText(p.ServerText, "gps.example.com");
  // The copy is compared after the refusal, because a successful pack would have changed texts and
  // flags in the profile.
  const QVDRV_Profile_t before = p;
  EXPECT_EQ(CheckProfilPack(p, 1, 0, 0), ProfilPackCheck::ServerNotIpv4);
  EXPECT_EQ(Pack(p, 1, 0, 0), Bytes{});
  EXPECT_EQ(BytesOf(p), BytesOf(before));  // nothing normalised
  // The check depends on the part and the model: part 2 carries no server, and type 3 sends the
  // server as text, so the same profile passes in both cases.
  EXPECT_EQ(CheckProfilPack(p, 2, 0, 0), ProfilPackCheck::Ok);
  EXPECT_EQ(CheckProfilPack(p, 1, 3, 104), ProfilPackCheck::Ok);

  // An empty server is accepted, unlike a name, and goes out as four zero bytes.
  SetText(p.ServerText, "");
  const Bytes wire = Pack(p, 1, 0, 0);
  ASSERT_EQ(wire.size(), 100u);
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 4), Bytes(4, 0));
}

TEST(ProfileCodec, CredentialsThatDoNotFitAreRefused) {
  QVDRV_Profile_t p = Sample();
  // 19 characters and a terminator fit the 20-byte field of the profile but not the 18-byte wire
  // slot, so the limit comes from the layout and not from the field.
  SetText(p.Login1, std::string(19, 'u').c_str());
  EXPECT_EQ(CheckProfilPack(p, 1, 3, 104), ProfilPackCheck::CredentialTooLong);
  EXPECT_EQ(Pack(p, 1, 3, 104), Bytes{});
  EXPECT_EQ(CheckProfilPack(p, 1, 0, 0), ProfilPackCheck::Ok);  // 20-byte slot
  EXPECT_EQ(CheckProfilPack(p, 1, 6, 0), ProfilPackCheck::Ok);  // no login on the wire
  // Now the field is full and has no terminator. This is refused even where the wire slot has 20
  // bytes, so the longest login for type 0 is 19 characters.
  std::memset(p.Login1, 'u', 20);
  EXPECT_EQ(CheckProfilPack(p, 1, 0, 0), ProfilPackCheck::CredentialTooLong);

  QVDRV_Profile_t w = Sample();
  std::memset(w.WifiKey2, 'k', 20);
  EXPECT_EQ(CheckProfilPack(w, 1, 6, 0), ProfilPackCheck::CredentialTooLong);
  SetText(w.WifiKey2, std::string(19, 'k').c_str());
  std::memset(w.WifiText, 't', 20);  // not a credential: cut to 19 in place
  const Bytes wire = Pack(w, 1, 6, 0);
  ASSERT_EQ(wire.size(), 140u);
  EXPECT_EQ(w.WifiText[19], 0);
  // WifiText starts at 32 + 20 + 32 + 20 = 104. Index 18 is the last character kept and index 19
  // is the terminator that packing put in.
  EXPECT_EQ(wire[104 + 18], 't');
  EXPECT_EQ(wire[104 + 19], 0);
}

TEST(ProfileCodec, PackingTerminatesTextsInTheProfile) {
  QVDRV_Profile_t p = Sample();
  p.Login1[19] = 'X';  // behind the terminator
  p.BalanceText1[7] = 'Y';
  std::memset(p.BalanceText2, 'b', 8);
  ASSERT_EQ(Pack(p, 1, 7, 0).size(), 258u);
  // The last byte of the field is set to 0 even when the text ended long before it, and it is set
  // in the profile itself, not just in the bytes sent.
  EXPECT_EQ(p.Login1[19], 0);
  EXPECT_EQ(p.BalanceText1[7], 0);
  EXPECT_EQ(p.BalanceText2[7], 0);
}

TEST(ProfileCodec, UnpackingTerminatesTexts) {
  // The offsets follow the type 7 part 1 layout: Apn1 at 0, Login1 at 32, ServerText at 136,
  // BalanceText1 at 242 and BalanceText2 at 250.
  Bytes wire(258, 0);
  std::memset(wire.data(), 'a', 32);        // Apn1 fills its field
  std::memset(wire.data() + 32, 'l', 18);   // Login1 fills its slot
  std::memset(wire.data() + 136, 's', 20);  // ServerText
  std::memset(wire.data() + 242, 'c', 8);   // BalanceText1
  wire[250] = 'd';                          // BalanceText2: "d", then garbage after a zero
  wire[252] = 'g';
  QVDRV_Profile_t p;
  Fill(p, 0x77);
  ASSERT_EQ(UnpackProfil(p, 1, 7, 0, wire.data(), wire.size()), 258u);
  EXPECT_EQ(std::string(p.Apn1, 32), std::string(32, 'a'));  // kept whole
  EXPECT_EQ(Bytes(p.Login1, p.Login1 + 20), [] {
    Bytes b(20, 0);
    std::memset(b.data(), 'l', 18);
    return b;
  }());
  // Where slot and field are equally long, the last character gives way to the terminator, so 20
  // letters come back as 19. Login1 loses nothing, since its 18 wire bytes leave two bytes free in
  // the field. Apn1 is the exception and may fill all 32.
  EXPECT_EQ(std::string(p.ServerText, 20), std::string(19, 's') + '\0');
  EXPECT_EQ(std::string(p.BalanceText1, 8), std::string(7, 'c') + '\0');
  EXPECT_EQ(Bytes(p.BalanceText2, p.BalanceText2 + 8), (Bytes{'d', 0, 'g', 0, 0, 0, 0, 0}));  // full slot
  // Pack it back: the 32-character APN goes out whole again.
  const Bytes again = Pack(p, 1, 7, 0);
  EXPECT_EQ(Bytes(again.begin(), again.begin() + 32), Bytes(32, 'a'));
}

TEST(ProfileCodec, OldestModelTextsAndAddress) {
  Bytes wire(100, 0);
  PutBe32(wire.data(), 0xC0A80A01);
  std::memset(wire.data() + 8, 'a', 32);
  std::memset(wire.data() + 40, 'l', 20);
  QVDRV_Profile_t p;
  Fill(p, 0x77);
  ASSERT_EQ(UnpackProfil(p, 1, 0, 0, wire.data(), wire.size()), 100u);
  EXPECT_EQ(std::string(p.ServerText, 20), std::string("192.168.10.1") + std::string(8, '\0'));
  EXPECT_EQ(std::string(p.Apn1, 32), std::string(32, 'a'));
  // The string is built with an explicit length because this field may have no terminator, and
  // reading it as a C string would run into the next member. As the next check shows, such a login
  // can be read but not written back.
  EXPECT_EQ(std::string(p.Login1, 20), std::string(20, 'l'));  // no terminator set
  EXPECT_EQ(CheckProfilPack(p, 1, 0, 0), ProfilPackCheck::CredentialTooLong);
}

TEST(ProfileCodec, GsmFiveFirmware103LeavesTheTailUnused) {
  QVDRV_Profile_t p = Sample();
  const Bytes wire = Pack(p, 2, 5, 103);
  ASSERT_EQ(wire.size(), 146u);
  EXPECT_EQ(Bytes(wire.begin() + 138, wire.end()), Bytes(8, 0));  // not the profile's BalanceText2
  // Firmware 103 and 104 agree in the first 138 bytes. Only the last 8 differ: zeros for 103 and
  // BalanceText2 for 104.
  const Bytes full = Pack(p, 2, 5, 104);
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 138), Bytes(full.begin(), full.begin() + 138));

  Bytes in = wire;
  // Letters in the tail would show up in BalanceText2 if the read took them for data.
  std::memset(in.data() + 138, 'z', 8);
  QVDRV_Profile_t q = Sample();
  SetText(q.BalanceText2, "keep");
  // The whole part is consumed, so the next item starts behind it.
  EXPECT_EQ(UnpackProfil(q, 2, 5, 103, in.data(), in.size()), 146u);
  EXPECT_EQ(q.BalanceText2[0], 0);  // the default; the tail is not read

  EXPECT_EQ(Bytes(full.begin() + 138, full.end()), (Bytes{'*', '1', '0', '2', '#', 0, 0, 0}));
}

TEST(ProfileCodec, CodeTenPinsAndMarker) {
  QVDRV_Profile_t p = Sample();
  p.Pin1 = 0x12345678;
  const Bytes wire = Pack(p, 2, 10, 309);
  // The PINs take the last 4 of the 26 bytes, two each. Of 0x12345678 only 0x5678 is sent; the
  // sample's Pin2 is 0x5678FFFF, so its low half is FF FF.
  EXPECT_EQ(Bytes(wire.begin() + 22, wire.end()), (Bytes{0x56, 0x78, 0xFF, 0xFF}));

  Bytes in = wire;
  in[22] = 0xFF, in[23] = 0xFF;
  QVDRV_Profile_t q{};
  ASSERT_EQ(UnpackProfil(q, 2, 10, 309, in.data(), in.size()), 26u);
  // The upper half is not on the wire and reads as 0, so a missing PIN comes back as 0x0000FFFF.
  // Code that tests for kNoPin will not recognise this value.
  EXPECT_EQ(q.Pin1, 0x0000FFFFu);
  EXPECT_EQ(q.Pin2, 0x0000FFFFu);
  EXPECT_EQ(q.ExtMarker, kExtMarkerValid);

  QVDRV_Profile_t r{};
  const Bytes five = Pack(p, 2, 5, 104);
  ASSERT_EQ(UnpackProfil(r, 2, 5, 104, five.data(), five.size()), 146u);
  EXPECT_EQ(r.ExtMarker, 0u);
}

TEST(ProfileCodec, GsmFourFirmware207ResetsTheCameras) {
  QVDRV_Profile_t source = Sample();
  QVDRV_Flags_t f{};
  ProfileToFlags(f, source);
  // Both cameras get nonzero values in the settings that the read resets and also in In2 and In3,
  // which it leaves. This way the test tells a reset of single fields from clearing a whole word.
  f.Cam1In1 = f.Cam1In2 = f.Cam1In3 = f.Cam1Resolution = f.Cam1Send = 1;
  f.Cam1Period = 77;
  f.Cam2In1 = f.Cam2In2 = f.Cam2In3 = f.Cam2Resolution = f.Cam2Send = 1;
  f.Cam2Period = 55;
  f.DsePanel2 = 1;
  FlagsToProfile(f, source);
  source.Word364 = 0xFFFFFFFF;
  const Bytes wire = Pack(source, 2, 4, 207);

  QVDRV_Profile_t p{};
  ASSERT_EQ(UnpackProfil(p, 2, 4, 207, wire.data(), wire.size()), 138u);
  // f still holds the values set above, and this call overwrites them with what the profile
  // contains after the read.
  ProfileToFlags(f, p);
  EXPECT_EQ(f.Cam1In1 + f.Cam1Resolution + f.Cam1Send + f.Cam1Period, 0);
  EXPECT_EQ(f.Cam2In1 + f.Cam2Resolution + f.Cam2Send + f.Cam2Period, 0);
  EXPECT_EQ(f.Cam1In2 + f.Cam1In3 + f.Cam2In2 + f.Cam2In3, 4);  // not camera settings of the reset
  EXPECT_EQ(f.DsePanel2, 1);
  EXPECT_EQ(p.Word364, 0xFFFFFFFFu);  // a setting no page shows survives the read

  QVDRV_Profile_t five{};  // the same layout on type 5 keeps them
  const Bytes e = Pack(source, 2, 5, 104);
  ASSERT_EQ(UnpackProfil(five, 2, 5, 104, e.data(), e.size()), 146u);
  ProfileToFlags(f, five);
  EXPECT_EQ(f.Cam1Period, 77);
  EXPECT_EQ(f.Cam2Send, 1);
}

TEST(ProfileCodec, PackingNormalisesTheFlagWords) {
  QVDRV_Profile_t p = Sample();
  p.Flags352 = 0x7FFFFFFFu;  // output modes 15: no name, kept
  const Bytes wire = Pack(p, 2, 5, 104);
  ASSERT_EQ(wire.size(), 146u);
  EXPECT_EQ(p.Flags352, 0x7FFFFFFFu);
  // Flags352 lies at offset 120, behind the 116 bytes of P2-D and the 4 bytes of AuxServerIp.
  EXPECT_EQ(Bytes(wire.begin() + 120, wire.begin() + 124), (Bytes{0x7F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(p.Flags292 & 0x200, 0x200u);  // kept on type 5
  // Packing rebuilds the low 13 bits of ExtFlags: bits 17..27 of Flags288 go to bits 0..10, and
  // bits 11..12 of Flags292 stay in place. With the sample's 0x81828384 and 0x91929394 this gives
  // 0x0C1 | 0x1000 = 0x10C1.
  EXPECT_EQ(p.ExtFlags & 0x1FFF, (p.Flags288 >> 17 & 0x7FF) | (p.Flags292 >> 11 & 3) << 11);

  QVDRV_Profile_t q = Sample();
  // Part 1 does not carry Flags292, yet packing it for type 3 still clears SensorPolling. The
  // profile is normalised as a whole and not by part.
  ASSERT_EQ(Pack(q, 1, 3, 104).size(), 104u);  // any part
  QVDRV_Flags_t f{};
  ProfileToFlags(f, q);
  EXPECT_EQ(f.SensorPolling, 0);
}

TEST(ProfileCodec, RefusesWhatHasNoRoomOrNoLayout) {
  QVDRV_Profile_t p = Sample();
  // Larger than the longest part, 588 bytes, so a refusal that passes sizeof out cannot be for
  // lack of room.
  uint8_t out[600];
  EXPECT_EQ(PackProfil(out, 145, p, 2, 5, 104), 0u);
  EXPECT_EQ(PackProfil(nullptr, 600, p, 2, 5, 104), 0u);
  EXPECT_EQ(PackProfil(out, 146, p, 2, 5, 104), 146u);
  // The casts give the list one element type, which a braced range needs.
  for (uint8_t type : {uint8_t(1), uint8_t(2), uint8_t(11), uint8_t(255)}) {
    const QVDRV_Profile_t before = p;
    EXPECT_EQ(PackProfil(out, sizeof out, p, 1, type, 104), 0u) << int(type);
    EXPECT_EQ(PackProfil(out, sizeof out, p, 2, type, 104), 0u) << int(type);
    EXPECT_EQ(CheckProfilPack(p, 1, type, 104), ProfilPackCheck::NoLayout);
    EXPECT_EQ(UnpackProfil(p, 1, type, 104, out, sizeof out), 0u) << int(type);
    EXPECT_EQ(UnpackProfil(p, 2, type, 104, out, sizeof out), 0u) << int(type);
    // Neither packing nor unpacking may touch the profile when there is no layout, so refused
    // calls leave no defaults and no normalised flags behind.
    EXPECT_EQ(BytesOf(p), BytesOf(before)) << int(type);
  }
  EXPECT_EQ(PackProfil(out, sizeof out, p, 0, 5, 104), 0u);
  EXPECT_EQ(UnpackProfil(p, 3, 5, 104, out, sizeof out), 0u);
  EXPECT_EQ(UnpackProfil(p, 1, 5, 104, nullptr, 500), 0u);
}

TEST(ProfileCodec, UnpackingAppliesTheDefaultsOfItsPartFirst) {
  // The bytes are ServerPort 0x0050 and GprsSession 2. Everything else that the checks find in
  // part 1 must come from the defaults, since the layout has just these 4 bytes.
  const uint8_t wire[4] = {0x00, 0x50, 0x00, 0x02};
  QVDRV_Profile_t p;
  Fill(p, 0x5A);
  ASSERT_EQ(UnpackProfil(p, 1, 9, 0, wire, sizeof wire), 4u);
  EXPECT_EQ(p.ServerPort, 0x50);
  EXPECT_EQ(p.GprsSession, 2);
  EXPECT_STREQ(p.ServerText, "127.0.0.1");  // part 1 default
  EXPECT_EQ(p.Pin1, kNoPin);
  EXPECT_EQ(p.RecDistance, 0x5A5A);  // part 2 untouched
}

// The ST model's part 1 carries AuxServerIp, AuxServerPort and both balance
// texts, which the part 2 defaults also set: the part 2 read must not reset
// them, in either order of the parts.
TEST(ProfileCodec, StPartOneFieldsSurviveThePartTwoRead) {
  Wire one;
  one.Text("apn.st", 32).Text("u", 18).Text("p", 18).Text("apn.two", 32).Text("u2", 18).Text("p2", 18);
  one.Text("st.example.org", 20).Be32(0x721B0792).Be32(0x1111FFFF).Be32(0x2222FFFF).Be32(0);
  one.Be16(7001).Be16(0xA839).Be16(20).Raw(Bytes(64, 0x31).data(), 64).Text(".", 8).Text("a", 8);
  ASSERT_EQ(one.b.size(), 258u);
  QVDRV_Profile_t defaults{};
  // Part 2 is packed from a default profile, so that its bytes are valid for the 588-byte layout
  // and the checks below can compare with known values.
  SetDefaultProfile(defaults);
  const Bytes two = Pack(defaults, 2, 7, 0);
  ASSERT_EQ(two.size(), 588u);

  for (const bool partOneFirst : {true, false}) {
    SCOPED_TRACE(partOneFirst ? "part 1 first" : "part 2 first");
    QVDRV_Profile_t p;
    Fill(p, 0x5A);
    // The length is returned and asserted by the caller, because gtest's ASSERT macros need a
    // function that returns void. The lambda captures p by reference and so reads into the profile
    // of the current pass.
    const auto partOne = [&] { return UnpackProfil(p, 1, 7, 0, one.b.data(), one.b.size()); };
    if (partOneFirst) {
      ASSERT_EQ(partOne(), 258u);
    }
    ASSERT_EQ(UnpackProfil(p, 2, 7, 0, two.data(), two.size()), 588u);
    if (!partOneFirst) {
      ASSERT_EQ(partOne(), 258u);
    }
    EXPECT_EQ(p.AuxServerIp, 0x721B0792u);
    EXPECT_EQ(p.AuxServerPort, 0xA839);
    EXPECT_STREQ(p.BalanceText1, ".");
    EXPECT_STREQ(p.BalanceText2, "a");
    EXPECT_EQ(p.ServerPort, 7001);
    EXPECT_EQ(p.RecDistance, defaults.RecDistance);  // part 2 still read
    EXPECT_EQ(p.IButtonKey1, 0u);
    // Packing part 1 again covers the fields not checked one by one, such as PINs, phones and
    // logins.
    EXPECT_EQ(Pack(p, 1, 7, 0), one.b);
  }
}

// Most part-2 layouts carry Pin1 (code 10's also Pin2), which the part 1
// defaults set: a part 1 read after part 2 keeps them.
TEST(ProfileCodec, PinsOfPartTwoSurviveALaterPartOneRead) {
  struct Case {
    uint8_t type;
    uint32_t fw;
    uint32_t pin1, pin2;  // as read
  } cases[] = {
      {3, 104, 0x1234FFFF, kNoPin},     {4, 102, 0x1234FFFF, kNoPin},      {4, 202, 0x1234FFFF, kNoPin},
      {5, 104, 0x1234FFFF, 0x5678FFFF}, {10, 309, 0x0000FFFF, 0x0000FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.fw));
    QVDRV_Profile_t source = Sample();
    const Bytes one = Pack(source, 1, c.type, c.fw);
    const Bytes two = Pack(source, 2, c.type, c.fw);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    QVDRV_Profile_t p;
    // After this fill a PIN of kNoPin can come only from the defaults. It is expected where
    // neither part carries the PIN; a reset that came too late would also replace the PINs read
    // from part 2.
    Fill(p, 0x5A);
    ASSERT_EQ(UnpackProfil(p, 2, c.type, c.fw, two.data(), two.size()), two.size());
    ASSERT_EQ(UnpackProfil(p, 1, c.type, c.fw, one.data(), one.size()), one.size());
    EXPECT_EQ(p.Pin1, c.pin1);
    EXPECT_EQ(p.Pin2, c.pin2);  // type 5 from 104 carries it in part 1, the others not at all
    EXPECT_EQ(Pack(p, 2, c.type, c.fw), two);
  }
}

// The settings word field by field, in each part-1 layout that carries it:
// the word's bits of each field, its low bits packed (bit 17 the inverse of
// ReportsOnConnect, bits 18..31 clear), unpacked as a byte of those bits
// only, and carried just so far.
TEST(ProfileCodec, TheSettingsWordFieldByField) {
  struct WordField {
    const char* name;
    size_t at;        // profile byte
    uint32_t inWord;  // its bits in the word
    uint8_t carried;  // its bits in the profile byte
    bool inverted;
  };
// Turns a field name into its byte offset, so that the loop can reach different members through
// one table. It is undefined again right after the table.
#define AT(field) offsetof(QVDRV_Profile_t, field)
  const WordField fields[] = {
      {"VoicePhoneIntl", AT(VoicePhoneIntl), 0x00000001, 0x01, false},
      {"MainProtocol", AT(MainProtocol), 0x00000002, 0x01, false},
      {"AuxProtocol", AT(AuxProtocol), 0x00000004, 0x01, false},
      {"AnswerRing", AT(AnswerRing), 0x00000038, 0x07, false},
      {"MicLevel", AT(MicLevel), 0x000001C0, 0x07, false},
      {"SpeakerLevel", AT(SpeakerLevel), 0x00000E00, 0x07, false},
      {"EchoAttenuation", AT(EchoAttenuation), 0x00007000, 0x07, false},
      {"EchoMode", AT(EchoMode), 0x00018000, 0x03, false},
      {"ReportsOnConnect", AT(ReportsOnConnect), 0x00020000, 0x01, true},
  };
#undef AT
  struct Where {
    uint8_t type;
    uint32_t fw;
    size_t word;  // the word's offset in part 1
  };
  // Each offset is the place of the settings word: the last 4 bytes of 104 and of 140, and 168 on
  // type 7, where ports, phones and texts follow it.
  const Where layouts[] = {{4, 105, 100}, {6, 108, 136}, {7, 107, 168}};
  const auto byte = [](QVDRV_Profile_t& p, size_t at) -> uint8_t& { return reinterpret_cast<uint8_t*>(&p)[at]; };
  const auto wordOf = [](const Bytes& part, size_t at) {
    // The first bytes are widened to uint32_t before the shift. Otherwise they would be promoted
    // to int, and a first byte of 0x80 or more would shift into its sign bit.
    return uint32_t(part[at]) << 24 | uint32_t(part[at + 1]) << 16 | uint32_t(part[at + 2]) << 8 | part[at + 3];
  };
  for (const Where& w : layouts) {
    SCOPED_TRACE("type " + std::to_string(w.type));
    const uint16_t size = ProfilPart1Size(w.type, w.fw);
    // Builds a part of the right size that is zero except for the settings word, so the result
    // depends on this word and the defaults. It uses EXPECT because a lambda with a return value
    // cannot hold an ASSERT.
    const auto unpack = [&](uint32_t word) {
      Wire part;
      part.b.assign(w.word, 0);
      part.Be32(word).b.resize(size, 0);
      QVDRV_Profile_t p{};
      EXPECT_EQ(UnpackProfil(p, 1, w.type, w.fw, part.b.data(), part.b.size()), size);
      return p;
    };
    QVDRV_CarriedBits_t carried;
    ProfilCarriedBits(carried, w.type, w.fw);
    QVDRV_Profile_t widest{};
    for (const WordField& f : fields) {
      SCOPED_TRACE(f.name);
      const uint32_t none = 0x00020000;  // an empty profile: only the inverted bit
      QVDRV_Profile_t p{};
      // A full byte must not spill into the neighbouring fields: AnswerRing 0xFF sends 7 << 3, so
      // the word is 0x00020038. For ReportsOnConnect the word becomes 0, as the one inverted bit
      // goes out.
      byte(p, f.at) = 0xFF;
      EXPECT_EQ(wordOf(Pack(p, 1, w.type, w.fw), w.word), f.inverted ? none & ~f.inWord : none | f.inWord);
      byte(p, f.at) = uint8_t(~f.carried);  // only the bits above the field's
      EXPECT_EQ(wordOf(Pack(p, 1, w.type, w.fw), w.word), none);
      byte(widest, f.at) = 0xFF;

      // Bits 18..31 are set as well and must have no effect. The read at clear is the opposite
      // case, with every bit set but the field's own, which catches a mask that is too wide.
      QVDRV_Profile_t set = unpack(f.inWord | 0xFFFC0000);
      EXPECT_EQ(byte(set, f.at), f.inverted ? 0 : f.carried);
      QVDRV_Profile_t clear = unpack(~f.inWord);
      EXPECT_EQ(byte(clear, f.at), f.inverted ? f.carried : 0);

      // The table of carried bits must agree with what the packer really sends, as found by the
      // checks above.
      EXPECT_EQ(carried.Bits[f.at], f.carried);
    }
    // With all fields at 0xFF, bits 0..16 are set and bit 17 is clear because it is inverted. The
    // fields thus fill the low part of the word without a gap.
    EXPECT_EQ(wordOf(Pack(widest, 1, w.type, w.fw), w.word), 0x0001FFFFu);
  }
}

// The command packet carries the parts that PackProfil builds.
TEST(ProfileCodec, CommandPacketCarriesBothParts) {
  auto ctx = std::make_unique<QVDRV_Context_t>();
  ctx->DevType = 0;
  ctx->Device.HwInfo.FwVersion = 0;
  QVDRV_Profile_t profile = Sample();
  // The context keeps a pointer to the profile, so the profile has to live until CreateCmd has
  // run.
  ctx->ParamPointers.Profile = &profile;
  size_t length = 0;
  testing::internal::CaptureStdout();
  const uint32_t left = CreateCmd(*ctx, 0x0C, length);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(left, 0u);
  ASSERT_EQ(length, 1u + 100 + 1 + 62);
  // A separate sample is packed for the comparison, since the command packs from the other profile
  // and may normalise it. Each part is preceded by one byte, 0x00 for part 1 and 0x01 for part 2,
  // which gives 1 + 100 + 1 + 62 = 164 bytes.
  QVDRV_Profile_t copy = Sample();
  Bytes expect{0x00};
  const Bytes one = Pack(copy, 1, 0, 0), two = Pack(copy, 2, 0, 0);
  expect.insert(expect.end(), one.begin(), one.end());
  expect.push_back(0x01);
  expect.insert(expect.end(), two.begin(), two.end());
  EXPECT_EQ(Bytes(ctx->Output.Items, ctx->Output.Items + length), expect);
}

}  // namespace
}  // namespace qv
