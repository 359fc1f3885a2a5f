#include "link/server_blocks.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace qv {

// The wire blocks are the records' own layout, which engine/device.h and
// engine/profile.h pin field by field; the byte copies below rely on that and
// on the machine being little-endian like the blocks.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<QVDRV_Device_t> && std::is_standard_layout_v<QVDRV_Device_t>);
static_assert(std::is_trivially_copyable_v<QVDRV_Profile_t> &&
              std::has_unique_object_representations_v<QVDRV_Profile_t>);
static_assert(sizeof(QVDRV_Profile_t) == 1108);

void PackServerRequest(const QVDRV_CmdParams_t& params, const QVDRV_Profile_t* profile,
                       uint8_t out[kServerRequestSize]) {
  PackCmdParams(params, out);
  uint8_t* profileBytes = out + kRequestProfileOffset;
  if (profile) {
    std::memcpy(profileBytes, profile, sizeof(QVDRV_Profile_t));
  } else {
    std::memset(profileBytes, 0, sizeof(QVDRV_Profile_t));
  }
}

bool UnpackServerAnswer(const uint8_t* answer, size_t size, QVDRV_Device_t& device) {
  if (!answer || size != kServerAnswerSize) return false;
  auto* record = reinterpret_cast<uint8_t*>(&device);
  std::memset(record, 0, sizeof device);
  std::memcpy(record, answer, kAnswerRecordBytes);
  device.LinkFlags &= kLinkDecryptFailed | kLinkVcCallNonZero;
  return true;
}

}  // namespace qv
