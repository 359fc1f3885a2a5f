// Reading and writing the profile of every model against the emulated
// controller: both parts in one exchange, and a written profile reads back
// byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "emulator_link.h"
#include "engine/profile_codec.h"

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
