// The link's checksums, each named by its standard parameters.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

uint16_t Crc16(const uint8_t* data, size_t n);                      // CRC-16/XMODEM
uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t n);  // continues a CRC-16/XMODEM
uint8_t Crc8(const uint8_t* data, size_t n);                        // CRC-8 (poly 0x07, init 0)
uint32_t Crc32Mpeg2(const uint8_t* data, size_t n);                 // CRC-32/MPEG-2
uint32_t Crc32(const uint8_t* data, size_t n);                      // CRC-32 of zlib

}  // namespace qv
