#include "engine/answered_commands.h"

#include "engine/cmd_techprm.h"
#include "engine/commands.h"

namespace qv {

uint32_t AwaitedAnswers(uint32_t placed, const QVDRV_CmdParams_t& params, uint8_t devType, const QVDRV_HwInfo_t& hw) {
  uint32_t awaited = placed & ~kUnansweredMask;
  if (awaited & CmdBit(GetTechPrm)) {
    QVDRV_CmdParams_t copy = params;  // the room check may rewrite the request kind
    if (TechPrmRoomNeeded(copy, devType, hw.FwVersion, hw.Variant10 != 0) == 0) awaited &= ~CmdBit(GetTechPrm);
  }
  return awaited;
}

}  // namespace qv
