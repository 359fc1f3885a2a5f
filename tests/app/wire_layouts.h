// The wire layouts the main dialog is tried on against an emulated
// controller: two firmwares of every layout generation the codec knows.
#pragma once
#include <cstdint>
#include <ostream>

#include "emulator/emulator_config.h"
#include "support/emulated_com_port.h"

namespace qv::test {

struct WireLayout {
  const char* name;
  uint8_t type;
  uint32_t fw;
  emu::Variant variant = emu::Variant::Plain;
};

inline std::ostream& operator<<(std::ostream& os, const WireLayout& l) { return os << l.name; }

inline constexpr WireLayout kWireLayouts[] = {
    {"T0_102", 0, 102},
    {"T0_103", 0, 103},
    {"T3_102", 3, 102},
    {"T3_104", 3, 104},
    {"T3_112", 3, 112},
    {"T4_102", 4, 102},
    {"T4_105", 4, 105},
    {"T4_201", 4, 201},
    {"T4_202", 4, 202},
    {"T4_207", 4, 207},
    {"T4Lite_207", 4, 207, emu::Variant::Lite},
    {"T5_102", 5, 102},
    {"T5_103", 5, 103},
    {"T5_104", 5, 104},
    {"T5_209", 5, 209},
    {"T5Lite_104", 5, 104, emu::Variant::Lite},
    {"T51_209", 5, 209, emu::Variant::V51},
    {"T5v9_104", 5, 104, emu::Variant::Variant9},
    {"T5v10_301", 5, 301, emu::Variant::Variant10},
    {"T5v10_309", 5, 309, emu::Variant::Variant10},
    {"T6_108", 6, 108},
    {"T6_110", 6, 110},
    {"T7_105", 7, 105},
    {"T7_107", 7, 107},
};

// The emulated controller of a layout.
inline emu::EmulatorConfig LayoutController(const WireLayout& layout) {
  emu::EmulatorConfig config = DefaultKeyController(layout.type, layout.fw, 1234);
  config.variant = layout.variant;
  return config;
}

}  // namespace qv::test
