// One exchange through QVDRVManager::Execute with the emulated controller on
// a pseudo-terminal. Throttled to 115200 baud, a profile read is reported as
// the ratio of its time to the wire time of the bytes exchanged ("vs_wire",
// 1.0 is the line's floor); unthrottled, the time of a Qry exchange is the
// manager's and the engine's own overhead. The engine's packet log shares
// standard output with the report: `bench_exchange | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "link/qvdrv_manager.h"

namespace {

using qv::QVDRVManager;
using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr uint32_t kQryMask = 0x2000000;  // Qry
constexpr int32_t kBudgetMs = 500;

qv::emu::EmulatorConfig Controller() {
  qv::emu::EmulatorConfig config;
  config.devType = 5;
  config.fw = 208;
  config.id = 1234;
  config.key = qv::kDefaultDeviceKey;
  return config;
}

// The emulator on COM32 and a manager that has authorised it.
struct Link {
  explicit Link(int baud) : emulator(Controller(), 0) {
    std::string error;
    ok = emulator.Open(error);
    if (!ok) return;
    emulator.SetThrottle(baud);
    emulator.Start();
    ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
    manager = std::make_unique<QVDRVManager>("/nonexistent", platform::HWND{});
    ok = manager->SetPort(kBenchCom, 1) &&
         qv::IsAnswered(manager->Execute(kBudgetMs, kQryMask, false, false, false));
  }
  ~Link() {
    manager.reset();
    emulator.Stop();
  }

  qv::emu::PtyEmulator emulator;
  std::unique_ptr<QVDRVManager> manager;
  bool ok = false;
};

void BM_ProfileReadAt115200(benchmark::State& state) {
  Link link(115200);
  if (!link.ok) {
    state.SkipWithError("no emulator link");
    return;
  }
  double measured = 0;
  double floor = 0;
  for (auto _ : state) {
    const uint64_t before = link.emulator.BytesIn() + link.emulator.BytesOut();
    const auto start = Clock::now();
    const int32_t result = link.manager->Execute(kBudgetMs, qv::kProfileReadMask, false, false, false);
    const auto took = Clock::now() - start;
    if (!qv::IsAnswered(result)) {
      state.SkipWithError("the profile read was not answered");
      return;
    }
    const uint64_t bytes = link.emulator.BytesIn() + link.emulator.BytesOut() - before;
    measured += std::chrono::duration<double>(took).count();
    floor += std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), 115200)).count();
    state.counters["bytes"] = double(bytes);
  }
  if (floor > 0) state.counters["vs_wire"] = measured / floor;
}
BENCHMARK(BM_ProfileReadAt115200)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QryUnthrottled(benchmark::State& state) {
  Link link(0);
  if (!link.ok) {
    state.SkipWithError("no emulator link");
    return;
  }
  for (auto _ : state) {
    if (!qv::IsAnswered(link.manager->Execute(kBudgetMs, kQryMask, false, false, false))) {
      state.SkipWithError("Qry was not answered");
      return;
    }
  }
}
BENCHMARK(BM_QryUnthrottled)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
