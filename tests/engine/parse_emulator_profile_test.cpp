// Reading and writing the profile of every model against the emulated
// controller: both parts in one exchange, and a written profile reads back
// byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "emulator_link.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "engine/profile_layouts.h"
#include "profile_test_support.h"

namespace qv {
namespace {

using emu::Variant;
using test::EmulatorLink;
using test::Model;

constexpr uint32_t kGetProfile = 0x30;
constexpr uint32_t kSetProfile = 0x0C;

struct ProfileModel {
  uint8_t devType;
  uint32_t fw;
  Variant variant;
};

const ProfileModel kModels[] = {
    {0, 104, Variant::Plain},     {3, 102, Variant::Plain},     {3, 110, Variant::Plain},
    {3, 112, Variant::Plain},     {4, 105, Variant::Plain},     {4, 202, Variant::Plain},
    {4, 207, Variant::Plain},     {5, 102, Variant::Plain},     {5, 103, Variant::Plain},
    {5, 104, Variant::Plain},     {5, 211, Variant::Lite},      {5, 104, Variant::Variant9},
    {5, 301, Variant::Variant10}, {5, 305, Variant::Variant10}, {5, 309, Variant::Variant10},
    {6, 108, Variant::Plain},     {7, 101, Variant::Plain},     {8, 100, Variant::Plain},
};

std::string Name(const ProfileModel& m) {
  return std::to_string(m.devType) + "/" + std::to_string(m.fw) + "/" + std::to_string(int(m.variant));
}

// Changes fields that the model's layouts carry.
void ChangeCarriedFields(QVDRV_Profile_t& p, uint8_t effType) {
  const bool textServer = effType == 3 || effType == 4 || effType == 5 || effType == 7 || effType == 10;
  if (effType == 0) std::strcpy(p.ServerText, "10.1.2.3");
  if (textServer) {
    std::memset(p.ServerText, 0, sizeof p.ServerText);
    std::strcpy(p.ServerText, "gps.example.org");
  }
  if (effType == 0 || textServer) {
    std::memset(p.Apn1, 0, sizeof p.Apn1);
    std::strcpy(p.Apn1, "m2m.example");
  }
  if (effType != 6 && effType != 8) {
    p.ServerPort = 12345;
    p.GprsSession = 33;
  }
  if (effType == 6) {
    p.WifiServerPort = 2101;
    std::memset(p.Ssid1, 0, sizeof p.Ssid1);
    std::strcpy(p.Ssid1, "Depot");
  }
  if (effType != 8) {
    p.RecDistance = 750;
    p.RecPeriod = 45;
  }
  if (effType == 8) p.Word1084 = 0xCAFEF00D;
}

TEST(EmulatorProfile, EveryModelReadsBothPartsInOneExchange) {
  for (const ProfileModel& m : kModels) {
    SCOPED_TRACE(Name(m));
    EmulatorLink link(Model(m.devType, m.fw, m.variant));
    ASSERT_TRUE(link.Connect());
    EXPECT_EQ(link.Exchange(kGetProfile), kGetProfile);
    EXPECT_NE(link.log.find("p:GetProfil1\n"), std::string::npos);
    EXPECT_NE(link.log.find("p:GetProfil2\n"), std::string::npos);
    EXPECT_EQ(link.controller->Stats().commandFrames, 1);
    const uint8_t eff = EffectiveDevType(link.ctx->DevType, link.Device().HwInfo);
    if (eff != 8 && eff != 6 && eff != 9) {
      EXPECT_STREQ(link.Device().Profile.ServerText, "127.0.0.1");
    }
  }
}

TEST(EmulatorProfile, AWrittenProfileReadsBackByteForByte) {
  for (const ProfileModel& m : kModels) {
    SCOPED_TRACE(Name(m));
    EmulatorLink link(Model(m.devType, m.fw, m.variant));
    ASSERT_TRUE(link.Connect());
    ASSERT_EQ(link.Exchange(kGetProfile), kGetProfile);
    const uint8_t eff = EffectiveDevType(link.ctx->DevType, link.Device().HwInfo);

    const QVDRV_Profile_t read = link.Device().Profile;
    QVDRV_Profile_t working = read;
    ChangeCarriedFields(working, eff);
    ASSERT_NE(0, std::memcmp(&read, &working, sizeof working));
    // Packing normalises the working copy's flag words in place, also those
    // that the layouts do not carry; the controller's copy is the one read
    // with the changes.
    const QVDRV_Profile_t expected = working;
    link.ctx->ParamPointers.Profile = &working;
    EXPECT_EQ(link.Exchange(kSetProfile), kSetProfile);
    link.Device().Profile = read;  // what the engine held before
    ASSERT_EQ(link.Exchange(kGetProfile), kGetProfile);
    EXPECT_EQ(0, std::memcmp(&link.Device().Profile, &expected, sizeof expected));
    EXPECT_EQ(link.Device().Profile.RecDistance, eff == 8 ? expected.RecDistance : 750);
    if (eff == 8) {
      EXPECT_EQ(link.Device().Profile.Word1084, 0xCAFEF00Du);
    }
  }
}

// One controller per pair of part layouts: every layout of the codec.
struct LayoutPair {
  ProfileModel model;
  const char* part1;
  const char* part2;
};

const LayoutPair kLayoutPairs[] = {
    {{0, 104, Variant::Plain}, "P1-T0", "P2-T0"},
    {{3, 102, Variant::Plain}, "P1-A", "P2-A"},
    {{3, 110, Variant::Plain}, "P1-B", "P2-B"},
    {{3, 112, Variant::Plain}, "P1-B", "P2-C"},
    {{4, 102, Variant::Plain}, "P1-A", "P2-B"},
    {{4, 105, Variant::Plain}, "P1-B", "P2-B"},
    {{4, 106, Variant::Plain}, "P1-B", "P2-C"},
    {{4, 202, Variant::Plain}, "P1-B", "P2-D"},
    {{4, 207, Variant::Plain}, "P1-B", "P2-E"},  // then the camera reset
    {{5, 102, Variant::Plain}, "P1-B", "P2-D"},
    {{5, 103, Variant::Plain}, "P1-B", "P2-E"},  // in a part of 146 bytes
    {{5, 104, Variant::Plain}, "P1-C", "P2-E+BalanceText2"},
    {{6, 108, Variant::Plain}, "P1-W", "P2-W"},
    {{7, 105, Variant::Plain}, "P1-S", "P2-S"},
    {{8, 100, Variant::Plain}, "P-8", "P-8"},
    {{5, 104, Variant::Variant9}, "P1-9", "P2-9"},
    {{5, 301, Variant::Variant10}, "P1-K1", "P2-K"},
    {{5, 305, Variant::Variant10}, "P1-K2", "P2-K"},
    {{5, 309, Variant::Variant10}, "P1-K3", "P2-K"},
};

using Range = std::pair<size_t, size_t>;  // profile offset, width

// The profile bytes that one field of a layout fills from the wire; the
// settings words hold the byte fields of their tables.
std::vector<Range> FilledBytes(const profile_wire::Field& f) {
  switch (f.kind) {
    case profile_wire::Kind::CfgWord:
      return {{191, 1}, {192, 1}, {368, 1}, {184, 1}, {187, 1}, {188, 1}, {189, 1}, {190, 1}, {193, 1}};
    case profile_wire::Kind::CfgWordT0: return {{184, 1}, {185, 1}, {186, 1}, {187, 1}, {188, 1}, {189, 1}, {190, 1}};
    case profile_wire::Kind::Zero:
    case profile_wire::Kind::Marker: return {};
    default: return {{f.field, f.fieldWidth}};
  }
}

template <typename Visit>
void ForEachFilled(const profile_wire::Layout& layout, Visit visit) {
  for (const profile_wire::Block& block : layout.blocks)
    for (int i = 0; i < block.count; ++i) visit(block.fields[i]);
}

// What the controller holds: every field away from its default, in the
// form its own layouts can carry (the wire keeps only the low byte of type
// 0's field set and the low halves of code 10's PINs).
QVDRV_Profile_t HeldProfile(uint8_t effType, uint32_t fw) {
  QVDRV_Profile_t p = profile_test::Sample();
  p.VoicePhoneIntl = 0;
  p.AuxServerIp = 0x721B0792;
  p.AuxServerPort = 0xA839;
  profile_test::SetText(p.BalanceText1, ".");
  profile_test::SetText(p.BalanceText2, "a");
  if (effType == 0) p.RptFieldSet &= 0xFF;
  if (effType == 10) {
    p.Pin1 = 0x00001234;
    p.Pin2 = 0x00005678;
  }
  if (effType == 4 && fw >= 207) {  // a read turns the cameras off
    QVDRV_Flags_t f{};
    ProfileToFlags(f, p);
    f.Cam1In1 = f.Cam1Resolution = f.Cam1Send = f.Cam1Period = 0;
    f.Cam2In1 = f.Cam2Resolution = f.Cam2Send = f.Cam2Period = 0;
    FlagsToProfile(f, p);
  }
  return p;
}

// A controller whose every carried field differs from its default: after a
// read each carried field holds what the controller sent and every other
// field its default, and writing the profile back unchanged sends the
// controller's bytes again.
TEST(EmulatorProfile, AnUnchangedReadAndWriteGivesTheControllersBytes) {
  std::set<const profile_wire::Layout*> reached;
  for (const LayoutPair& row : kLayoutPairs) {
    const ProfileModel& m = row.model;
    SCOPED_TRACE(Name(m) + " " + row.part1 + " " + row.part2);
    EmulatorLink link(Model(m.devType, m.fw, m.variant));
    ASSERT_TRUE(link.Connect());
    const uint8_t eff = EffectiveDevType(link.ctx->DevType, link.Device().HwInfo);
    const uint32_t fw = link.Device().HwInfo.FwVersion;
    ASSERT_STREQ(ProfilLayoutName(1, eff, fw), row.part1);
    ASSERT_STREQ(ProfilLayoutName(2, eff, fw), row.part2);
    const profile_wire::Layout* layouts[2] = {profile_wire::ChooseLayout(1, eff, fw).layout,
                                              profile_wire::ChooseLayout(2, eff, fw).layout};
    reached.insert(layouts[0]);
    reached.insert(layouts[1]);

    link.controller->LoadProfile(HeldProfile(eff, fw));
    profile_test::Fill(link.Device().Profile, 0x5A);  // what the engine held before
    QVDRV_Profile_t expected = link.Device().Profile;
    SetDefaultProfile(expected);
    const QVDRV_Profile_t defaults = expected;
    ASSERT_EQ(link.Exchange(kGetProfile), kGetProfile);

    // The controller packs a copy of its profile, normalised as it packs.
    QVDRV_Profile_t sent = link.controller->DecodedProfile();
    uint8_t scratch[600];
    ASSERT_NE(PackProfil(scratch, sizeof scratch, sent, 1, eff, fw), 0u);
    ASSERT_NE(PackProfil(scratch, sizeof scratch, sent, 2, eff, fw), 0u);
    const auto* from = profile_test::Raw(sent);
    auto* to = profile_test::Raw(expected);
    for (const profile_wire::Layout* layout : layouts) {
      ForEachFilled(*layout, [&](const profile_wire::Field& f) {
        if (f.kind == profile_wire::Kind::Zero) std::memset(to + f.field, 0, f.fieldWidth);
        if (f.kind == profile_wire::Kind::Marker) expected.ExtMarker = kExtMarkerValid;
        for (const Range& r : FilledBytes(f)) {
          EXPECT_NE(0, std::memcmp(from + r.first, profile_test::Raw(defaults) + r.first, r.second))
              << layout->name << ": the field at " << r.first << " holds its default";
          std::memcpy(to + r.first, from + r.first, r.second);
        }
      });
    }
    if (layouts[1]->post == profile_wire::kCameraReset) {  // a pass through the flag record
      QVDRV_Flags_t f{};
      ProfileToFlags(f, expected);
      FlagsToProfile(f, expected);
    }
    const QVDRV_Profile_t& read = link.Device().Profile;
    for (size_t i = 0; i < sizeof read; ++i)
      ASSERT_EQ(profile_test::Raw(read)[i], profile_test::Raw(expected)[i]) << "profile byte " << i;

    QVDRV_Profile_t working = read;
    link.ctx->ParamPointers.Profile = &working;
    ASSERT_EQ(link.Exchange(kSetProfile), kSetProfile);
    for (int part = 1; part <= 2; ++part) {
      ASSERT_FALSE(link.controller->LastProfilSent(part).empty());
      EXPECT_EQ(link.controller->LastProfilTaken(part), link.controller->LastProfilSent(part)) << "part " << part;
    }
  }
  size_t count = 0;
  const profile_wire::Layout* const* all = profile_wire::AllLayouts(count);
  EXPECT_EQ(reached, std::set<const profile_wire::Layout*>(all, all + count));
}

TEST(EmulatorProfile, ThePartsOfTheOtherModelGiveNothing) {
  // The controller is a code 10 one, the engine sees plain type 5: its part
  // sizes do not match and nothing is stored.
  emu::EmulatorConfig config = Model(5, 301, Variant::Variant10);
  EmulatorLink link(config);
  ASSERT_TRUE(link.Connect());
  link.Device().HwInfo.Variant10 = 0;
  std::memset(&link.Device().Profile, 0x5A, sizeof(QVDRV_Profile_t));
  EXPECT_EQ(link.Exchange(kGetProfile), 0u);
  EXPECT_EQ(link.Device().Profile.ServerPort, 0x5A5A);
}

}  // namespace
}  // namespace qv
