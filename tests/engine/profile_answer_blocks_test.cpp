// A profile read gives the same record, byte for byte, whether its answer
// comes whole or in 16-byte blocks, and whether both parts come in one
// exchange or each part alone, in either order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "emulator_link.h"
#include "engine/commands.h"
#include "engine/profile_defaults.h"

namespace qv::test {
namespace {

// A profile of random bytes whose texts are the defaults' (a write needs a
// dotted server address and credentials that fit).
QVDRV_Profile_t RandomProfile(uint32_t seed) {
  QVDRV_Profile_t defaults{};
  SetDefaultProfile(defaults);
  QVDRV_Profile_t p{};
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = uint8_t(random());
  std::memcpy(p.ServerText, "10.1.2.3", 9);
  std::memset(p.ServerText + 9, 0, sizeof p.ServerText - 9);
  std::memcpy(p.BalanceText1, "*100#", 6);
  std::memcpy(p.BalanceText2, "*102#", 6);
  using P = QVDRV_Profile_t;
  for (const auto& [at, width] : {std::pair{offsetof(P, Apn1), sizeof p.Apn1},
                                  {offsetof(P, Apn2), sizeof p.Apn2},
                                  {offsetof(P, Login1), sizeof p.Login1},
                                  {offsetof(P, Login2), sizeof p.Login2},
                                  {offsetof(P, Password1), sizeof p.Password1},
                                  {offsetof(P, Password2), sizeof p.Password2},
                                  {offsetof(P, Ssid1), sizeof p.Ssid1},
                                  {offsetof(P, Ssid2), sizeof p.Ssid2},
                                  {offsetof(P, WifiKey1), sizeof p.WifiKey1},
                                  {offsetof(P, WifiKey2), sizeof p.WifiKey2},
                                  {offsetof(P, WifiText), sizeof p.WifiText}})
    std::memcpy(bytes + at, reinterpret_cast<const uint8_t*>(&defaults) + at, width);
  return p;
}

// The profile the engine holds after the exchanges of masks, each answer
// fed in blocks of block bytes (0: each write whole).
std::vector<uint8_t> ReadProfile(const emu::EmulatorConfig& config, const std::vector<uint32_t>& masks, size_t block) {
  EmulatorLink link(config);
  EXPECT_TRUE(link.Connect());
  for (const uint32_t mask : masks) {
    QVDRV_Context_t& ctx = *link.ctx;
    ctx.Device.AnsweredMask = 0;
    testing::internal::CaptureStdout();
    SendCmd(ctx, int32_t(mask));
    for (const Bytes& w : link.controller->Receive(FrameBytes(ctx))) {
      const size_t step = block ? block : w.size();
      for (size_t at = 0; at < w.size(); at += step) RecvData(ctx, w.data() + at, std::min(step, w.size() - at));
    }
    for (int i = 0; i < 8 && ctx.Answer.Held; ++i) RecvData(ctx, nullptr, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ctx.Device.AnsweredMask & mask, mask);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&link.ctx->Device.Profile);
  return std::vector<uint8_t>(bytes, bytes + sizeof(QVDRV_Profile_t));
}

struct ModelCase {
  uint8_t devType;
  uint32_t fw;
};

TEST(ProfileAnswerBlocks, WholeBlocksAndSinglePartsDecodeTheSameRecord) {
  const uint32_t part1 = CmdBit(GetProfil1), part2 = CmdBit(GetProfil2);
  for (const ModelCase m : {ModelCase{0, 20}, ModelCase{3, 111}, ModelCase{4, 105}, ModelCase{5, 104}, ModelCase{6, 10},
                            ModelCase{7, 12}, ModelCase{8, 1}}) {
    std::vector<uint8_t> previous;
    for (const uint32_t seed : {1u, 2u}) {
      SCOPED_TRACE(testing::Message() << "type " << int(m.devType) << " fw " << m.fw << " seed " << seed);
      emu::EmulatorConfig config = Model(m.devType, m.fw);
      config.profile = RandomProfile(seed);
      const std::vector<uint8_t> whole = ReadProfile(config, {part1 | part2}, 0);
      EXPECT_EQ(ReadProfile(config, {part1 | part2}, 16), whole);
      EXPECT_EQ(ReadProfile(config, {part1, part2}, 16), whole);
      EXPECT_EQ(ReadProfile(config, {part2, part1}, 0), whole);
      EXPECT_NE(whole, previous);  // the controller's values arrived
      previous = whole;
    }
  }
}

}  // namespace
}  // namespace qv::test
