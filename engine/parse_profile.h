// Answers that write the profile inside the device record: the two wire
// parts and the server address.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device.h"

namespace qv {

// GetProfil1 (code 2) or GetProfil2 (code 3) for the context's device type;
// the variant flags choose the layouts of codes 9 and 10. Returns the
// position behind the part, or null when the item is short (nothing stored).
const uint8_t* ParseProfil(QVDRV_Device_t& device, uint8_t code, uint8_t devType, const uint8_t* data, size_t length);

// The server kind bits, the server address (IPv4 on device type 0, a text of
// 20 characters on the others) and the port.
const uint8_t* ParseGetIp(const uint8_t* data, QVDRV_Device_t& device, size_t length, uint8_t devType);

}  // namespace qv
