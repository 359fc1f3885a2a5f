// The controller's ring of report slots.
#pragma once
#include <cstdint>

#include "engine/device.h"

namespace qv {

// Capacity in points; 0 where the flash geometry gives no ring.
uint32_t RingCapacity(uint8_t devType, const QVDRV_Device_t& device);
uint32_t PointsCapacity(uint8_t devType, const QVDRV_Device_t& device);
// to - from, plus the capacity once when negative.
int32_t PointsDistance(int32_t from, int32_t to, uint8_t devType, const QVDRV_Device_t& device);
// position + count, less the capacity once when not below it.
uint32_t AdvancePtr(uint32_t position, uint16_t count, uint8_t devType, const QVDRV_Device_t& device);
// The position brought into 0..capacity-1; unchanged when the capacity is 0.
int32_t CORRECT_PTR(int32_t position, uint8_t devType, const QVDRV_Device_t& device);

}  // namespace qv
