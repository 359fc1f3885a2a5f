// Statistics read by GetStat. The record is part of the server record of
// QVDRV_Device_t, so every offset is fixed.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

struct QVDRV_Stat_t {
  uint16_t SmsIn;
  uint16_t SmsOut;
  uint16_t SmsDecoded;
  uint16_t PowerOns;
  uint16_t Resets;  // 0 in the 26- and 30-byte answers
  uint8_t Align10[2];
  uint32_t RunTime;  // units of 30 seconds
  uint32_t GprsIn;   // bytes
  uint32_t GprsOut;  // bytes
  uint16_t SimChanges;
  uint16_t AuthErrors;
  char ValueText[32];  // Windows-1251, zero-terminated
};

static_assert(sizeof(QVDRV_Stat_t) == 60);
static_assert(offsetof(QVDRV_Stat_t, SmsOut) == 2);
static_assert(offsetof(QVDRV_Stat_t, SmsDecoded) == 4);
static_assert(offsetof(QVDRV_Stat_t, PowerOns) == 6);
static_assert(offsetof(QVDRV_Stat_t, Resets) == 8);
static_assert(offsetof(QVDRV_Stat_t, RunTime) == 12);
static_assert(offsetof(QVDRV_Stat_t, GprsIn) == 16);
static_assert(offsetof(QVDRV_Stat_t, GprsOut) == 20);
static_assert(offsetof(QVDRV_Stat_t, SimChanges) == 24);
static_assert(offsetof(QVDRV_Stat_t, AuthErrors) == 26);
static_assert(offsetof(QVDRV_Stat_t, ValueText) == 28);

}  // namespace qv
