// Decoders of the GetHwInfo answer. Each takes the item's data behind its
// code byte and the bytes left in the packet, never reads past them, and
// returns the position behind what it read, or null when the answer is too
// short (the fields decoded before that stay).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/byte_cursor.h"
#include "engine/device.h"

namespace qv {

// Chooses the decoder by device type and variant flags.
const uint8_t* ParseHwInfo(size_t length, const uint8_t* data, QVDRV_Device_t& device, uint8_t devType);

// Device types 0..4.
const uint8_t* ParseHwInfoCommon(const uint8_t* data, size_t length, QVDRV_Device_t& device, uint8_t devType);
// Device type 5 without variant flags, the WiFi model, the ST model, type 8.
const uint8_t* ParseHwInfo_T5(size_t length, QVDRV_Device_t& device, const uint8_t* data);
const uint8_t* ParseHwInfo_T6(size_t length, QVDRV_Device_t& device, const uint8_t* data);
const uint8_t* ParseHwInfo_T7(const uint8_t* data, size_t length, QVDRV_Device_t& device);
const uint8_t* ParseHwInfo_T8(const uint8_t* data, size_t length, QVDRV_Device_t& device);
// Device type 5 with the layouts of code 9 or code 10.
const uint8_t* ParseHwInfo_T9(size_t length, const uint8_t* data, QVDRV_Device_t& device);
const uint8_t* ParseHwInfo_T10(QVDRV_Device_t& device, size_t length, const uint8_t* data);
// The two layouts of code 10 behind the build date (firmware up to 300, above 300).
bool ParseHwInfo_T10a(ByteCursor& data, QVDRV_Device_t& device);
bool ParseHwInfo_T10b(ByteCursor& data, QVDRV_Device_t& device);

}  // namespace qv
