// The emulated controller the benchmarks talk to: id 1234, the default key,
// on a pseudo-terminal that the manager finds as a COM port.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "emulator/emulator_config.h"
#include "emulator/pty_emulator.h"
#include "link/device_key.h"

namespace qv::bench {

inline qv::emu::EmulatorConfig BenchController(uint8_t devType = 5, uint32_t fw = 104) {
  qv::emu::EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.id = 1234;
  config.key = qv::kDefaultDeviceKey;
  return config;
}

// Opens and starts the emulator, paced to baud (0: unpaced), as COM port
// com; false when there is no pseudo-terminal.
inline bool StartOnPort(qv::emu::PtyEmulator& emulator, int baud, int com) {
  std::string error;
  if (!emulator.Open(error)) return false;
  emulator.SetThrottle(baud);
  emulator.Start();
  ::setenv(("QV_COM" + std::to_string(com)).c_str(), emulator.Path().c_str(), 1);
  return true;
}

}  // namespace qv::bench
