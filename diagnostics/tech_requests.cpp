/*
 * Predicts whether a service request goes out as asked, by running the engine's own sizing step on
 * a throwaway copy of the parameters.
 */
#include "diagnostics/tech_requests.h"

#include "engine/cmd_params.h"
#include "engine/cmd_techprm.h"
#include "engine/model_kind.h"

namespace qv {

bool TechKindSent(uint8_t model, const QVDRV_HwInfo_t& hw, uint8_t kind) {
  const bool variant10 = hw.Variant10 != 0;
  if (ModelKindOf(model) == ModelKind::kGsm5 && variant10) return false;  // its fixed request goes out instead
  QVDRV_CmdParams_t probe{};
  probe.TechPrmReq = kind;
  // The room call must come first, since it may rewrite probe.TechPrmReq; zero room means nothing
  // is sent.
  return TechPrmRoomNeeded(probe, model, hw.FwVersion, variant10) != 0 && probe.TechPrmReq == kind;
}

}  // namespace qv
