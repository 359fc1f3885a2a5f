// The controller's identification from the version word of its
// authorisation request.
#pragma once
#include <cstdint>

#include "engine/hwinfo.h"

namespace qv {

inline constexpr int32_t kSizeUnknown = -1;

// Writes version, hardware code, flash geometry and the variant flag into hw
// and returns the device type. The other variant flags are left as they are.
uint8_t IdentifyController(uint32_t version, QVDRV_HwInfo_t& hw);

}  // namespace qv
