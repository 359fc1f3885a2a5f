// The report point area of the device record: one decoded page.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/point.h"
#include "engine/profile_rpt_fields.h"

namespace qv {

inline constexpr size_t kPagePoints = 512;
inline constexpr size_t kRawPacketRoom = 1201;

struct QVDRV_PointArea_t {
  QVDRV_Point_t PointList[kPagePoints];
  QVDRV_RptFields_t PageFields;  // fields the points carry: a set bit leaves the field out
  uint32_t PageFrom;             // ring position of the first point
  uint16_t PageCount;
  uint8_t PageCrcError;               // 1 when a block's CRC did not match
  uint8_t RawPacket[kRawPacketRoom];  // a foreign-protocol packet carried instead of points
  uint16_t RawLength;                 // 0 when points were decoded
};

static_assert(sizeof(QVDRV_PointArea_t) == 38088);
static_assert(offsetof(QVDRV_PointArea_t, PageFields) == 36864);
static_assert(offsetof(QVDRV_PointArea_t, PageFrom) == 36872);
static_assert(offsetof(QVDRV_PointArea_t, PageCount) == 36876);
static_assert(offsetof(QVDRV_PointArea_t, PageCrcError) == 36878);
static_assert(offsetof(QVDRV_PointArea_t, RawPacket) == 36879);
static_assert(offsetof(QVDRV_PointArea_t, RawLength) == 38080);

}  // namespace qv
