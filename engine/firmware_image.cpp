/*
 * Reads the header block of a firmware image, splits its version word into device type and
 * numbers, and decides whether the image is intact. CheckFirmwareImage drives the other two
 * functions. It fills the optional outputs before any checksum is tested, so they can hold values
 * from an image that is then rejected.
 */
#include "engine/firmware_image.h"

#include <cstdio>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/device_time.h"
#include "engine/md5_digest.h"

namespace qv {

bool ReadFirmwareHeader(const uint8_t* image, size_t size, FirmwareHeader& header) {
  if (!image || size < kFirmwareBlock) return false;
  header.Blocks = GetLe32(image);
  std::memcpy(header.Md5, image + 4, sizeof header.Md5);
  header.HeaderCrc = GetLe32(image + 20);
  header.Version = GetLe32(image + 24);
  header.BuildSecs = GetLe32(image + 28);
  return true;
}

uint8_t FirmwareDevType(uint32_t version, int& major, int& minor) {
  uint8_t type = 0;
  switch (version >> 16) {
    case 0xFFFF: type = 1; break;
    case 0xFFFE: type = 2; break;
    case 0xFFFD: type = 3; break;
    case 0xFFFC: type = 4; break;
    case 0xFFFA:
    case 0xFFF4:
    case 0xFFF3: type = 5; break;
    case 0xFFF8: type = 6; break;
    case 0xFFF6: type = 8; break;
    // Any other upper half is itself the version of a type 0 device: 0x01020000 gives major 1 and
    // minor 2.
    default:
      major = int(version >> 24);
      minor = int((version >> 16) & 0xFF);
      return 0;
  }
  // For the types above, the numbers are the two nibbles of bits 15..8: 0xFFFA1200 is type 5,
  // printed as 1.02.
  major = int((version >> 12) & 0x0F);
  minor = int((version >> 8) & 0x0F);
  return type;
}

bool CheckFirmwareImage(const uint8_t* image, size_t size, char* versionText, uint8_t* devType) {
  FirmwareHeader header;
  if (!ReadFirmwareHeader(image, size, header)) return false;
  int major = 0;
  int minor = 0;
  const uint8_t type = FirmwareDevType(header.Version, major, minor);
  if (devType) *devType = type;
  if (versionText) {
    QVDRV_DateTime_t built;
    SecsToDate(header.BuildSecs, built);
    std::snprintf(versionText, kFirmwareVersionText, "%d.%02d (%02d/%02d/%04d %02d:%02d)", major, minor, built.Day,
                  built.Month, built.Year, built.Hour, built.Minute);
  }
  if (Crc32(image, 20) != header.HeaderCrc) return false;
  // Widened to 64 bits first, so a huge block count cannot wrap round to a small size.
  const uint64_t body = uint64_t(header.Blocks) * kFirmwareBlock;
  if (body == 0 || body > size - kFirmwareBlock) return false;
  uint8_t digest[kMd5Size];
  return Md5Digest(image + kFirmwareBlock, size_t(body), digest) && std::memcmp(digest, header.Md5, kMd5Size) == 0;
}

}  // namespace qv
