// The options a test starts the emulator with: a profile file, the
// voice-tests bit, the WiFi module's MAC and the receiver code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "emulator/controller_emulator.h"
#include "emulator/emulator_options.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"

namespace qv::emu {
namespace {

// A file that goes with the test.
struct TempFile {
  // The process id keeps test processes that run at the same time apart; two TempFile objects
  // alive in one process would share the path.
  std::string path = "/tmp/qv-emulator-profile-" + std::to_string(::getpid()) + ".qvp";
  ~TempFile() { std::remove(path.c_str()); }
  // Opening the stream truncates, so a shorter second write leaves no tail of the first. The
  // temporary stream closes at the end of the statement, which puts the bytes in the file before
  // Parse reads it.
  void Write(const void* data, size_t n) const {
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(n));
  }
};

// Puts the program name and a well-formed key in front, so that a refusal comes from the option
// under test and not from a missing key.
bool Parse(std::vector<const char*> args, EmulatorConfig& config) {
  args.insert(args.begin(), {"qv-emulator", "--key", "7777777777777777"});
  std::string error;
  return ParseOptions(int(args.size()), args.data(), config, error);
}

TEST(EmulatorStartOptions, AProfileFileIsTheProfileItStartsWith) {
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  profile.GprsSession = 31;
  std::strcpy(profile.Apn1, "start.apn");
  ProfileImage image{};
  SaveProfileImage(image, profile);
  TempFile file;
  file.Write(image.Bytes, sizeof image.Bytes);

  EmulatorConfig config;
  ASSERT_TRUE(Parse({"--profile", file.path.c_str()}, config));
  ASSERT_TRUE(config.profile.has_value());
  ControllerEmulator emulator(config);
  EXPECT_EQ(emulator.DecodedProfile().GprsSession, 31);
  EXPECT_STREQ(emulator.DecodedProfile().Apn1, "start.apn");

  // Without the option: the defaults.
  EmulatorConfig plain;
  ASSERT_TRUE(Parse({}, plain));
  QVDRV_Profile_t defaults{};
  SetDefaultProfile(defaults);
  const QVDRV_Profile_t held = ControllerEmulator(plain).DecodedProfile();
  // Compares the whole structure, so a difference in any field shows, not just in the two set
  // above.
  EXPECT_EQ(std::memcmp(&held, &defaults, sizeof defaults), 0);

  // A missing, short or damaged file is refused.
  EmulatorConfig other;
  EXPECT_FALSE(Parse({"--profile", "/nonexistent/x.qvp"}, other));
  EXPECT_FALSE(Parse({"--profile"}, other));
  file.Write(image.Bytes, 100);
  EXPECT_FALSE(Parse({"--profile", file.path.c_str()}, other));
  // One flipped bit at full length: the size is right here, so the refusal has to come from the
  // content.
  image.Bytes[20] ^= 1;
  file.Write(image.Bytes, sizeof image.Bytes);
  EXPECT_FALSE(Parse({"--profile", file.path.c_str()}, other));
}

TEST(EmulatorStartOptions, VoiceTestsSetBit10OfTheGsmState) {
  EmulatorConfig config;
  ASSERT_TRUE(Parse({"--voice-tests"}, config));
  EXPECT_EQ(config.hw.gsmInfo, 1u << 10);
  EmulatorConfig plain;
  ASSERT_TRUE(Parse({}, plain));
  EXPECT_EQ(plain.hw.gsmInfo, 0u);
}

TEST(EmulatorStartOptions, TheMacAndTheReceiverCodeOfAWifiController) {
  EmulatorConfig config;
  ASSERT_TRUE(Parse({"--type", "6", "--mac", "001a2B3C4D5e", "--receiver", "4"}, config));
  EXPECT_EQ(config.devType, 6);
  EXPECT_EQ(config.hw.wifiMac, (std::array<uint8_t, 6>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  // The code sits from bit 5 upwards: 4 << 5 is 128.
  EXPECT_EQ(config.hw.rcvWord, 4u << 5);
  EmulatorConfig other;
  // Eleven digits, thirteen digits, and twelve characters of which the last is no hex digit.
  for (const char* mac : {"001A2B3C4D5", "001A2B3C4D5E0", "001A2B3C4D5G"})
    EXPECT_FALSE(Parse({"--mac", mac}, other)) << mac;
  EXPECT_FALSE(Parse({"--receiver", "16"}, other));
  EXPECT_FALSE(Parse({"--mac"}, other));
}

}  // namespace
}  // namespace qv::emu
