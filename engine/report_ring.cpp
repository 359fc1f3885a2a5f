/*
 * Derives how many points a controller's ring holds from its type, firmware number and flash
 * geometry, and does position arithmetic that wraps at that capacity. RingCapacity picks a fixed
 * number or a formula; the distance, advance and correction functions ask it anew on every call,
 * so nothing is cached and a changed HwInfo takes effect at once.
 */
#include "engine/report_ring.h"

#include "engine/engine_log.h"

namespace qv {
namespace {

constexpr uint32_t kLargeFlash = 16777216;
constexpr uint32_t kSmallFlash = 4194304;

uint32_t LaterLayoutCapacity(uint32_t fw, const QVDRV_HwInfo_t& hw) {
  const bool large = hw.FlashCode == 1;
  if (fw <= 103) return 41340;
  if (fw <= 207) return large ? 171058 : 41340;
  const uint32_t sector = uint32_t(hw.SectorSize);
  const uint32_t update = uint32_t(hw.UpdateSize);
  const uint32_t flash = large ? kLargeFlash : kSmallFlash;
  // Guards the divisions by sector and keeps the unsigned subtraction below from wrapping.
  if (sector == 0 || update > flash) return 0;
  const uint32_t usable = flash - update;
  // Both divisions round down: sector 65536, update 262144 and large flash give 252 sectors of 689
  // points, 173628 in all.
  if (fw <= 209) return (usable / sector) * (sector / 95);
  return (sector / 113) * (usable / sector);
}

}  // namespace

uint32_t RingCapacity(uint8_t devType, const QVDRV_Device_t& device) {
  const QVDRV_HwInfo_t& hw = device.HwInfo;
  const uint32_t fw = hw.FwVersion;
  // Must come before the switch, or such a device would get the default layout.
  if (devType == 5 && hw.Variant10) devType = 10;
  switch (devType) {
    case 0: return 29124;
    case 3:
      if (fw <= 102) return 61504;
      if (fw <= 110) return 57226;
      return 55380;
    case 4:
      if (fw <= 104) return 57226;
      if (fw <= 112) return 55380;
      if (fw <= 114) return 53100;
      if (fw <= 201) return 45720;
      return 41340;
    case 6:
    case 7: return hw.FlashCode == 1 ? 126976 : 30720;
    case 10: return (uint32_t(hw.SectorSize) / 113) * hw.RingFactor;
    default: return LaterLayoutCapacity(fw, hw);
  }
}

uint32_t PointsCapacity(uint8_t devType, const QVDRV_Device_t& device) { return RingCapacity(devType, device); }

int32_t PointsDistance(int32_t from, int32_t to, uint8_t devType, const QVDRV_Device_t& device) {
  int64_t d = int64_t(to) - from;
  // With capacity 41340, from 41330 to 10 gives -41320 + 41340 = 20.
  if (d < 0) d += RingCapacity(devType, device);
  return int32_t(d);
}

uint32_t AdvancePtr(uint32_t position, uint16_t count, uint8_t devType, const QVDRV_Device_t& device) {
  const uint32_t capacity = RingCapacity(devType, device);
  uint32_t sum = position + count;
  // One subtraction is enough only while position is below the capacity and count does not exceed
  // it.
  if (capacity && sum >= capacity) sum -= capacity;
  return sum;
}

int32_t CORRECT_PTR(int32_t position, uint8_t devType, const QVDRV_Device_t& device) {
  const int64_t capacity = RingCapacity(devType, device);
  if (capacity == 0) return position;
  int64_t result = position % capacity;
  // The remainder keeps the sign of position: -1 becomes 41339 for capacity 41340.
  if (result < 0) result += capacity;
  if (result != position)
    EngineLog(" CORRECT_PTR: %d -> %d (max = %d)\n", position, int32_t(result), int32_t(capacity));
  return int32_t(result);
}

}  // namespace qv
