// Statistics read by GetStat.
#pragma once
#include <cstdint>

namespace qv {

struct QVDRV_Stat_t {
  uint8_t Bytes[60];
};
static_assert(sizeof(QVDRV_Stat_t) == 60);

}  // namespace qv
