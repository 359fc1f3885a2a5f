// Answers that carry report points: a GetPoints page behind its position
// header, the short form of 1 to 7 points and the AnsSmsRpt list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device.h"

namespace qv {

// The position header goes to UnreadCount of the hardware information, the
// page to the point area by the decoder of the device type and firmware. On
// the later forms a header whose first byte is above 15 announces a raw
// packet of the outside protocol instead of points. Returns the position
// behind what was read, or null when the answer is short or malformed.
const uint8_t* ParseGetPoints(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data);
const uint8_t* ParseGetPts_1_7(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data);
// The AnsSmsRpt item: 71 bytes at least (27 on device type 0).
const uint8_t* ParseSmsReport(size_t length, QVDRV_Device_t& device, uint8_t devType, const uint8_t* data);

}  // namespace qv
