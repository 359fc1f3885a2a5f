// The emulated controller the benchmarks talk to: id 1234, the default key.
#pragma once
#include <cstdint>

#include "emulator/emulator_config.h"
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

}  // namespace qv::bench
