// A firmware upload of a full 128 KB image through QVDRVManager::Execute to
// the emulated controller on a pseudo-terminal paced to 115200 baud, run as
// the update dialog runs it: GetUpdCtx, then SetUpdBlk with a 10 ms pause
// after each answer until the progress reaches 100. Reported as the ratio of
// its time to the wire time of the bytes exchanged; every exchange is checked.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"
#include "link/qvdrv_manager.h"

namespace {

using qv::QVDRVManager;
using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 31;
constexpr int kBaud = 115200;
constexpr int32_t kUpdateBudget = 2000;
constexpr uint32_t kGetUpdCtxMask = 0x400;
constexpr uint32_t kSetUpdBlkMask = 0x40000;
constexpr auto kBlockPause = std::chrono::milliseconds(10);
constexpr double kGoalVsWire = 1.2;

std::vector<uint8_t> FullImage() {
  const uint32_t blocks = qv::kFirmwareImageRoom / qv::kFirmwareBlock - 1;
  std::vector<uint8_t> image(qv::kFirmwareImageRoom, 0);
  for (size_t i = qv::kFirmwareBlock; i < image.size(); ++i) image[i] = uint8_t(i * 13 + (i >> 9));
  qv::PutLe32(image.data(), blocks);
  qv::Md5Digest(image.data() + qv::kFirmwareBlock, blocks * qv::kFirmwareBlock, image.data() + 4);
  qv::PutLe32(image.data() + 20, qv::Crc32(image.data(), 20));
  qv::PutLe32(image.data() + 24, 0xFFFA2700);  // device type 5
  return image;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_FirmwareUploadAt115200(benchmark::State& state) {
  qv::emu::EmulatorConfig config;
  config.devType = 5;
  config.fw = 208;
  config.id = 1234;
  config.key = qv::kDefaultDeviceKey;
  qv::emu::PtyEmulator emulator(config, 0);
  std::string error;
  if (!emulator.Open(error)) {
    state.SkipWithError("no emulator");
    return;
  }
  emulator.SetThrottle(kBaud);
  emulator.Start();
  ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
  auto manager = std::make_unique<QVDRVManager>("/nonexistent", platform::HWND{});
  const std::vector<uint8_t> image = FullImage();
  std::memcpy(manager->GetFirmwareImage(), image.data(), image.size());
  if (!manager->SetPort(kBenchCom, 1) || !qv::IsAnswered(manager->Execute(500, 0x80, false, false, false))) {
    state.SkipWithError("no emulator link");
    return;
  }
  double measured = 0;
  double wire = 0;
  for (auto _ : state) {
    const uint64_t before = emulator.BytesIn() + emulator.BytesOut();
    const auto start = Clock::now();
    if (!qv::IsAnswered(manager->Execute(kUpdateBudget, kGetUpdCtxMask, false, false, false))) {
      state.SkipWithError("GetUpdCtx was not answered");
      return;
    }
    for (;;) {
      if (!qv::IsAnswered(manager->Execute(kUpdateBudget, kSetUpdBlkMask, false, false, false))) {
        state.SkipWithError("a SetUpdBlk was not answered");
        return;
      }
      if (manager->GetUpdateProgress() >= 100) break;
      std::this_thread::sleep_for(kBlockPause);
    }
    measured += Seconds(Clock::now() - start);
    const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut() - before;
    wire += Seconds(qv::emu::WireTime(size_t(bytes), kBaud));
    state.counters["bytes"] = double(bytes);
  }
  state.counters["vs_wire"] = wire > 0 ? measured / wire : 0;
  state.counters["goal"] = kGoalVsWire;
  manager.reset();
  emulator.Stop();
}
BENCHMARK(BM_FirmwareUploadAt115200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
