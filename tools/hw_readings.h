// The sensor readings of a hardware-information record that the
// calibration shows: the AN1..AN3 inputs, the level sensors' presence bits
// and their readings.
#pragma once
#include <cstdint>

#include "engine/hwinfo.h"

namespace qv {

inline uint8_t AnRaw(const QVDRV_HwInfo_t& hw, int n) { return n >= 0 && n < 3 ? hw.StateBytes[n] : 0; }
inline uint8_t LlsOk(const QVDRV_HwInfo_t& hw) { return hw.StateBitsD; }
inline uint16_t LlsRaw(const QVDRV_HwInfo_t& hw, int n) {
  switch (n) {
    case 0: return hw.Word1;
    case 1: return hw.Word2;
    case 2: return hw.Word3;
    default: return 0;
  }
}

}  // namespace qv
