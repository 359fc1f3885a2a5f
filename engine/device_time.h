// The controller's time scale: seconds since 2001-07-28 00:00:00.
#pragma once
#include <cstdint>

namespace qv {

struct QVDRV_DateTime_t {
  uint16_t Year;
  uint8_t Month;  // 1..12
  uint8_t Day;    // 1..31
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Spare;
};
static_assert(sizeof(QVDRV_DateTime_t) == 8);

uint32_t DateToSecs(const QVDRV_DateTime_t& date);
void SecsToDate(uint32_t seconds, QVDRV_DateTime_t& date);
// Moves the date on by one day; true when the year changed.
bool NextDay(QVDRV_DateTime_t& date);
// Moves the time of day on by one second; true when it wrapped to 00:00:00.
bool NextSecond(QVDRV_DateTime_t& date);
// Day bitmap of a year: 48 bytes, 4 per month.
bool IsDayMarked(const QVDRV_DateTime_t& date, const uint8_t* bitmap);
// Slot bitmap of a day: 900 bytes, one bit per 12 seconds.
bool IsSlotMarked(const QVDRV_DateTime_t& time, const uint8_t* bitmap);
// Writes "[mm:ss.mmm]" of the local time and its terminating zero; out holds 12 bytes.
void LogTimeStamp(char* out);
// Milliseconds since local midnight, minus base.
int32_t MsOfDay(int32_t base);

// The local time's offset from UTC as last looked up, kept by its owner so
// that the time zone is consulted once a minute, not at every call. A zeroed
// record holds nothing.
struct QVDRV_LocalClock_t {
  int64_t ValidUntil;  // UTC seconds: the start of the minute after the look-up
  int32_t Offset;      // seconds east of UTC
};
// MsOfDay through the owner's record of the offset.
int32_t MsOfDay(int32_t base, QVDRV_LocalClock_t& clock);

}  // namespace qv
