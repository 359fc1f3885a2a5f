// Identification and hardware state of a controller.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device_time.h"

namespace qv {

struct QVDRV_HwInfo_t {
  uint8_t FwMajor;
  uint8_t FwMinor;
  uint8_t VerPart3;
  uint8_t VerPart4;
  uint8_t HwCode;
  uint8_t FlashCode;
  uint8_t Reserved6[2];
  int32_t SectorSize;
  int32_t UpdateSize;
  uint16_t RingFactor;
  uint8_t Reserved18[2];
  uint32_t FwVersion;
  QVDRV_DateTime_t BuildDate;
  uint8_t Lite;
  uint8_t V51;
  uint8_t Variant9;
  uint8_t Variant10;
  uint8_t Rest[1720 - 36];
};
static_assert(sizeof(QVDRV_HwInfo_t) == 1720);
static_assert(offsetof(QVDRV_HwInfo_t, SectorSize) == 8);
static_assert(offsetof(QVDRV_HwInfo_t, RingFactor) == 16);
static_assert(offsetof(QVDRV_HwInfo_t, FwVersion) == 20);
static_assert(offsetof(QVDRV_HwInfo_t, BuildDate) == 24);
static_assert(offsetof(QVDRV_HwInfo_t, Variant10) == 35);

}  // namespace qv
