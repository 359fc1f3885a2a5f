// Firmware image files: a header block and the body of 128-byte blocks.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr size_t kFirmwareBlock = 128;
inline constexpr size_t kFirmwareImageRoom = 128 * 1024;  // the manager's image buffer
inline constexpr size_t kFirmwareVersionText = 64;

// Header fields (little-endian).
struct FirmwareHeader {
  uint32_t Blocks;     // N, body blocks
  uint8_t Md5[16];     // of the N x 128 body bytes
  uint32_t HeaderCrc;  // zlib CRC-32 of header bytes 0..19
  uint32_t Version;
  uint32_t BuildSecs;  // device seconds
};

// The header of an image of size bytes; false when it is shorter than one block.
bool ReadFirmwareHeader(const uint8_t* image, size_t size, FirmwareHeader& header);
// Device type of the version word, and its major and minor numbers.
uint8_t FirmwareDevType(uint32_t version, int& major, int& minor);

// Writes the device type and the version text (kFirmwareVersionText bytes)
// when asked, then checks the header CRC, a body of at least one block that
// lies within size bytes, and the body's MD5.
bool CheckFirmwareImage(const uint8_t* image, size_t size, char* versionText, uint8_t* devType);

}  // namespace qv
