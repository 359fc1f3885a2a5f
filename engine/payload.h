// The payload inside a frame: items, end mark, ring fill and CRC-32,
// encrypted under the session key.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

inline constexpr uint8_t kPayloadEndMark = 0xFF;

// Padded size of a payload of n item bytes: (n + 19) rounded down to 16.
inline constexpr size_t PaddedSize(size_t n) { return (n + 19) & ~size_t(15); }

// Pads the n item bytes in packet (room for PaddedSize(n) bytes), appends the
// CRC-32 and encrypts in place under the session key. Returns the padded size,
// or 0 (packet wiped) when the cipher fails.
size_t EncryptPayload(QVDRV_Security_t& security, uint8_t* packet, size_t n);

// Decrypts length bytes in place under the session key; true when length is a
// whole number of blocks and the CRC-32 over all of them is 0.
bool DecryptPayload(QVDRV_Security_t& security, uint8_t* payload, size_t length);

}  // namespace qv
