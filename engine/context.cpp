/*
 * Refines the device type; with both variant flags set, Variant9 wins.
 */
#include "engine/context.h"

namespace qv {

uint8_t EffectiveDevType(uint8_t devType, const QVDRV_HwInfo_t& hw) {
  if (devType != 5) return devType;
  if (hw.Variant9) return 9;
  if (hw.Variant10) return 10;
  return 5;
}

}  // namespace qv
