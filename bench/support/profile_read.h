// One profile read from an emulated controller over a pseudo-terminal: the
// profile and the wire time of the read's bytes at the emulator's pace.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/support/bench_controller.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "engine/device.h"
#include "link/connection_manager.h"

namespace qv::bench {

// The controller paced to baud as COM port com; false when it did not answer
// the identification or the read.
inline bool ReadProfileOverWire(const qv::emu::EmulatorConfig& controller, int com, int baud,
                                qv::QVDRV_Profile_t& profile, double& wireSeconds) {
  constexpr uint32_t kQryMask = 0x2000000;
  constexpr int32_t kBudgetMs = 500;
  qv::emu::PtyEmulator emulator(controller, 0);
  if (!StartOnPort(emulator, baud, com)) return false;
  bool ok = false;
  {
    qv::QVDRVManager manager("/nonexistent", platform::HWND{});
    if (manager.SetPort(com, 1) && qv::IsAnswered(manager.Execute(kBudgetMs, kQryMask, {}))) {
      const uint64_t before = emulator.BytesIn() + emulator.BytesOut();
      if (qv::IsAnswered(manager.Execute(kBudgetMs, qv::kProfileReadMask, {}))) {
        const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut() - before;
        wireSeconds = std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), baud)).count();
        auto device = std::make_unique<qv::QVDRV_Device_t>();
        manager.GetDeviceState(device.get());
        profile = device->Profile;
        ok = wireSeconds > 0;
      }
    }
  }
  emulator.Stop();
  return ok;
}

}  // namespace qv::bench
