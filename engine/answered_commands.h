// Which commands of a request the controller answers with an item of their own.
#pragma once
#include <cstdint>

#include "engine/cmd_params.h"
#include "engine/hwinfo.h"

namespace qv {

// Commands whose answer carries no item of their own (AckPoints, SmsTxtRpt,
// Null end the walk; AnsSmsRpt is never sent), and the two bits of no command.
inline constexpr uint32_t kUnansweredMask = 0x2 | 0x200000 | 0x4000000 | 0x100000 | 0xC0000000;

// Of the commands placed in one packet, those that an answer must hold
// before the exchange counts as answered: all but the unanswered ones and a
// GetTechPrm request that the packet builder drops for this model.
uint32_t AwaitedAnswers(uint32_t placed, const QVDRV_CmdParams_t& params, uint8_t devType, const QVDRV_HwInfo_t& hw);

}  // namespace qv
