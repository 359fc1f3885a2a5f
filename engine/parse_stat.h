// The GetStat answer: counters of the controller and its value text.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device.h"

namespace qv {

inline constexpr uint32_t kGetStatRefused = 0x8000;  // GetStat bit of RefusedMask

// Byte 0 status (not on device types 6 and 7), byte 1 the length of what
// follows, then the counters of the device type's form. Returns the position
// behind the answer, or null when it is short.
const uint8_t* ParseGetStat(const uint8_t* data, size_t length, QVDRV_Device_t& device, uint8_t devType);

// The value of a status byte and a signed 24-bit number in hundredths.
void StatValueText(char (&out)[32], uint8_t status, int32_t hundredths);

}  // namespace qv
