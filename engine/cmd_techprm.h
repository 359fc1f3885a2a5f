// The GetTechPrm item.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cmd_params.h"

namespace qv {

// True when the engine sends GetTechPrm kinds other than 0x20 (the photo
// and service requests) as asked: type 5 from firmware 103.
bool TechPrmKindsSent(uint8_t devType, uint32_t fwVersion);
// Item bytes (code byte included) that the request needs as room, 0 when
// the request is dropped. May reset params.TechPrmReq to 0.
size_t TechPrmRoomNeeded(QVDRV_CmdParams_t& params, uint8_t devType, uint32_t fwVersion, bool variant10);
// Writes the item; returns the cursor behind it.
uint8_t* PackGetTechPrm(uint8_t* cursor, const QVDRV_CmdParams_t& params);
uint8_t* PackGetTechPrmT10(uint8_t* cursor, uint32_t fwVersion);

}  // namespace qv
