// The emulated WiFi controller's WiFi block, pinned byte by byte from the
// layout the decoder reads: module code, six MAC bytes, the network count,
// eight 40-byte records (31 name bytes and a zero, six address bytes, level,
// the per-network byte), one ignored byte, flags, network code, level and a
// 16-bit duration; and its statistics with the run time in seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "emulator/controller_answers.h"
#include "emulator/hwinfo_encoder.h"
#include "emulator/wifi_state.h"
#include "engine/device.h"
#include "engine/hwinfo_parse.h"

namespace qv::emu {
namespace {

TEST(EmulatorWifi, TheWifiBlockGoesOutInTheDecodersLayout) {
  EmulatorConfig config;
  config.devType = 6;
  config.fw = 108;
  SetWifiModule(config.hw, 4, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  config.hw.networks = {Network("office", {1, 2, 3, 4, 5, 6}, 67, false),
                        Network("cafe", {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, 80, true)};
  SetWifiLink(config.hw, 0x11, 242, 55, 0x0102);

  Bytes block = {4, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 2};
  const auto record = [&block](const char* name, Bytes mac, uint8_t level, uint8_t last) {
    Bytes r(32, 0);
    std::memcpy(r.data(), name, std::strlen(name));
    r.insert(r.end(), mac.begin(), mac.end());
    r.push_back(level);
    r.push_back(last);
    block.insert(block.end(), r.begin(), r.end());
  };
  record("office", {1, 2, 3, 4, 5, 6}, 67, 0);
  record("cafe", {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, 80, 1);
  for (int i = 2; i < 8; ++i) record("", {0, 0, 0, 0, 0, 0}, 0, 0);
  block.insert(block.end(), {0x00, 0x11, 242, 55, 0x01, 0x02});
  ASSERT_EQ(block.size(), 8u + 8 * 40 + 6);

  const Bytes data = EncodeHwInfo(config, config.hw, {});
  EXPECT_NE(std::search(data.begin(), data.end(), block.begin(), block.end()), data.end());

  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  ASSERT_NE(ParseHwInfo(data.size(), data.data(), *device, 6), nullptr);
  const QVDRV_HwInfo_t& hw = device->HwInfo;
  EXPECT_STREQ(hw.ModuleName, "ESP_A1100_S154_0");
  EXPECT_EQ(hw.WifiCount, 2);
  EXPECT_STREQ(hw.WifiSsids[1], "cafe");
  EXPECT_EQ(hw.WifiBssids[1][5], 0xF6);
  EXPECT_EQ(hw.WifiLevels[0], 67);
  EXPECT_EQ(hw.WifiChannels[0], 0);
  EXPECT_NE(hw.WifiChannels[1], 0);
  EXPECT_EQ(std::string(hw.WifiSignalText).rfind(" -55 dBm (", 0), 0u);
}

TEST(EmulatorWifi, TheRunTimeGoesOutInSeconds) {
  EmulatorConfig config;
  config.devType = 6;
  StatState stat;
  stat.runSeconds = 3725;
  stat.gprsIn = 2048;
  stat.gprsOut = 1000;
  stat.powerOns = 9;
  stat.authErrors = 4;
  const Bytes expected = {0, 16, 0, 0, 0x0E, 0x8D, 0, 0, 0x08, 0, 0, 0, 0x03, 0xE8, 0, 9, 0, 4};
  EXPECT_EQ(EncodeStat(config, stat), expected);
}

}  // namespace
}  // namespace qv::emu
