// The controller's settings record.
#pragma once
#include <cstdint>

namespace qv {

struct QVDRV_Profile_t {
  uint8_t Bytes[1108];
};
static_assert(sizeof(QVDRV_Profile_t) == 1108);

}  // namespace qv
