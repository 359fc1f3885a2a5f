// Parse_Cmd of the presence poll's and the profile read's answers: a
// GetHwInfo item alone, and both profile parts with it, device type 5 from
// firmware 104.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/engine_bench.h"
#include "engine/byte_order.h"
#include "engine/init_context.h"
#include "engine/parse_cmd.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"

namespace {

using qv::bench::QuietStdout;
using qv::bench::Require;

constexpr uint8_t kType = 5;
constexpr uint32_t kFw = 104;

// The GetHwInfo item: the blocks of the type 5 layout, values zero.
std::vector<uint8_t> HwInfoItem() {
  // One command byte, then a 267-byte payload; `d` starts after the command byte, so the offsets
  // below count within the payload.
  std::vector<uint8_t> item(1 + 267, 0);
  item[0] = 0x84;
  uint8_t* d = item.data() + 1;
  d[0] = 255;   // length
  d[3] = 0x14;  // version 1.4
  d[39] = 1;    // extension block: present, 35 bytes
  d[40] = 35;
  return item;
}

// Builds both profile parts from the default profile, each as a command byte followed by its
// packed payload: part 1 gets 0x82, part 2 gets 0x83.
std::vector<uint8_t> ProfileItems() {
  qv::QVDRV_Profile_t profile;
  qv::SetDefaultProfile(profile);
  std::vector<uint8_t> items;
  for (int part = 1; part <= 2; ++part) {
    const size_t size = part == 1 ? qv::ProfilPart1Size(kType, kFw) : qv::ProfilPart2Size(kType, kFw);
    std::vector<uint8_t> payload(size);
    // The layout depends on type and firmware, so a part that does not fill its computed size
    // exactly stops the run here.
    Require(qv::PackProfil(payload.data(), size, profile, part, kType, kFw) == size, "the profile part was not packed");
    items.push_back(uint8_t(0x80 | (part == 1 ? 2 : 3)));
    items.insert(items.end(), payload.begin(), payload.end());
  }
  return items;
}

void Run(benchmark::State& state, const std::vector<uint8_t>& items, uint32_t answered) {
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  qv::InitContext(*ctx, nullptr, nullptr);
  // Set after InitContext, so that these values stand whatever it writes.
  ctx->DevType = kType;
  ctx->PacketLogOff = 1;
  ctx->Device.HwInfo.FwVersion = kFw;
  const QuietStdout quiet;
  for (auto _ : state) {
    // Cleared each round, so the check after the loop sees only the bits of the last parse.
    ctx->Device.AnsweredMask = 0;
    // The big-endian count leaves out its own two bytes, while Held includes them: the 268-byte
    // hardware item gives 0x010C here and 270 in Held. Refilling the buffer is part of the
    // measured time.
    qv::PutBe16(ctx->Answer.Packets, uint32_t(items.size()));
    std::memcpy(ctx->Answer.Packets + 2, items.data(), items.size());
    ctx->Answer.Held = uint16_t(items.size() + 2);
    qv::Parse_Cmd(*ctx);
    benchmark::DoNotOptimize(ctx->Device.AnsweredMask);
  }
  Require(ctx->Device.AnsweredMask == answered, "the answer was not parsed");
  state.SetItemsProcessed(state.iterations());
}

void BM_ParseHwInfoAnswer(benchmark::State& state) { Run(state, HwInfoItem(), 0x80); }

void BM_ParseProfileAndHwInfoAnswer(benchmark::State& state) {
  std::vector<uint8_t> items = HwInfoItem();
  const std::vector<uint8_t> profile = ProfileItems();
  items.insert(items.end(), profile.begin(), profile.end());
  items.push_back(0xFF);
  // 0x80 for the hardware item as above, plus 0x30 for the two profile parts.
  Run(state, items, 0xB0);
}

}  // namespace

BENCHMARK(BM_ParseHwInfoAnswer);
BENCHMARK(BM_ParseProfileAndHwInfoAnswer);
