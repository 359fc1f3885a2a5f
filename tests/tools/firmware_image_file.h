// Firmware image files for the update tests: a header block and n body
// blocks of a pattern, digested and checked as the header format says.
#pragma once
#include <cstring>
#include <string>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"

namespace qv::test {

// version: the version word (0xFFFA.... a type 5 image, major 2, minor 7).
inline std::string FirmwareImageBytes(uint32_t blocks, uint32_t version = 0xFFFA2700) {
  std::string image((blocks + 1) * kFirmwareBlock, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(image.data());
  for (size_t i = 0; i < blocks * kFirmwareBlock; ++i) bytes[kFirmwareBlock + i] = uint8_t(i * 31 + (i >> 7));
  PutLe32(bytes, blocks);
  Md5Digest(bytes + kFirmwareBlock, blocks * kFirmwareBlock, bytes + 4);
  PutLe32(bytes + 20, Crc32(bytes, 20));
  PutLe32(bytes + 24, version);
  PutLe32(bytes + 28, 2 * 86400 + 5 * 3600 + 7 * 60);  // a build time two days and 5:07 into the device epoch
  return image;
}

}  // namespace qv::test
