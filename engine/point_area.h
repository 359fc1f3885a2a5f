// The report point area of the device record: one decoded page.
#pragma once
#include <cstdint>

namespace qv {

struct QVDRV_PointArea_t {
  uint8_t Bytes[38088];
};
static_assert(sizeof(QVDRV_PointArea_t) == 38088);

}  // namespace qv
