// Which GetTechPrm kinds of the service actions reach a controller as asked:
// the engine turns some kinds into another request or drops them, by model,
// firmware and variant.
#pragma once
#include <cstdint>

#include "engine/hwinfo.h"

namespace qv {

bool TechKindSent(uint8_t model, const QVDRV_HwInfo_t& hw, uint8_t kind);

}  // namespace qv
