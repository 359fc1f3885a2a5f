// The GetTechPrm answer: technological parameters by kind, photo chunks,
// texts and calendar blocks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device.h"

namespace qv {

// The kind is the first byte's high nibble. Returns the position behind the
// answer, or null when it is short or its data would not fit the record.
const uint8_t* ParseGetTechPrm(QVDRV_Device_t& device, const uint8_t* data, size_t length);
// Device type 5 with the layouts of code 10: kind 0x10 is the kind byte
// alone, every other kind the generic form.
const uint8_t* ParseGetTechPrmShort(QVDRV_Device_t& device, const uint8_t* data, size_t length);

}  // namespace qv
