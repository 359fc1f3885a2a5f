/*
 * Times CreateCmd filling one packet from a mask of 23 commands, and reports the rate in commands
 * placed, not in packets.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/engine_bench.h"
#include "engine/context.h"
#include "engine/create_cmd.h"

namespace {

// Every command that needs neither a profile nor firmware blocks.
constexpr uint32_t kFullMask = 0x1 | 0x2 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 |
                               0x8000 | 0x10000 | 0x20000 | 0x80000 | 0x200000 | 0x400000 | 0x1000000 | 0x2000000 |
                               0x4000000 | 0x8000000 | 0x10000000 | 0x20000000;

void BM_CreateCmdFullPacket(benchmark::State& state) {
  // One context serves all iterations and is not cleared between them. The fields are set after
  // the memset, which would wipe them.
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  std::memset(ctx.get(), 0, sizeof *ctx);
  ctx->DevType = 5;
  ctx->PacketLogOff = 1;
  ctx->Device.HwInfo.FwVersion = 213;
  ctx->Device.HwInfo.FlashCode = 1;
  ctx->Device.HwInfo.SectorSize = 65536;
  ctx->Device.HwInfo.UpdateSize = 524288;
  ctx->ParamPointers.CallNumber = "79161234567";
  size_t length = 0;
  int64_t items = 0;
  const qv::bench::QuietStdout quiet;  // the packet log names each command
  for (auto _ : state) {
    const uint32_t left = qv::CreateCmd(*ctx, kFullMask, length);
    qv::bench::Require(left != kFullMask && length != 0, "no command was placed");
    benchmark::DoNotOptimize(left);
    // CreateCmd returns the bits it did not place, so the cleared ones are counted: with 3 of the
    // 23 left over, 20 items are added.
    items += __builtin_popcount(kFullMask & ~left);
  }
  state.SetItemsProcessed(items);
}
BENCHMARK(BM_CreateCmdFullPacket);

}  // namespace
