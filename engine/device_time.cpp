/*
 * Converts between calendar dates and the controller's seconds, tests calendar bitmaps and reads
 * the local clock. The date functions are pure arithmetic without a time zone, and NextDay steps
 * by going through seconds and back. The clock functions use local time; one MsOfDay overload
 * keeps the zone offset in a record of the caller to avoid most look-ups.
 */
#include "engine/device_time.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace qv {
namespace {

constexpr int64_t kSecsPerDay = 86400;

// Days since 1970-01-01 of a civil date.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = int64_t(yoe) + era * 400 + (m <= 2);
}

constexpr int64_t kEpochDays = DaysFromCivil(2001, 7, 28);

}  // namespace

uint32_t DateToSecs(const QVDRV_DateTime_t& date) {
  const int64_t y = int64_t(date.Year) - (date.Month < 3 ? 1 : 0);
  const int64_t m = date.Month < 3 ? date.Month + 9 : date.Month - 3;
  // 731000 is the day count of 2001-07-28 itself: 730485 + 365 + 122 + 28, so that date gives 0.
  const int64_t days = (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (m * 153 + 2) / 5 + date.Day - 731000;
  const int64_t secs = ((days * 24 + date.Hour) * 60 + date.Minute) * 60 + date.Second;
  // Earlier dates are negative and wrap to large values; the range reaches about 136 years past
  // the epoch.
  return uint32_t(secs);
}

void SecsToDate(uint32_t seconds, QVDRV_DateTime_t& date) {
  const int64_t days = int64_t(seconds / kSecsPerDay);
  uint32_t rest = uint32_t(seconds % kSecsPerDay);
  int64_t y;
  unsigned m, d;
  CivilFromDays(kEpochDays + days, y, m, d);
  date.Year = uint16_t(y);
  date.Month = uint8_t(m);
  date.Day = uint8_t(d);
  date.Hour = uint8_t(rest / 3600);
  date.Minute = uint8_t(rest / 60 % 60);
  date.Second = uint8_t(rest % 60);
}

bool NextDay(QVDRV_DateTime_t& date) {
  const uint16_t year = date.Year;
  // Keeps the time of day and handles month ends and leap days: 2023-12-31 becomes 2024-01-01 and
  // returns true.
  SecsToDate(DateToSecs(date) + uint32_t(kSecsPerDay), date);
  return date.Year != year;
}

// Leaves the date alone, so on true the caller has to move the day itself.
bool NextSecond(QVDRV_DateTime_t& date) {
  if (++date.Second < 60) return false;
  date.Second = 0;
  if (++date.Minute < 60) return false;
  date.Minute = 0;
  if (++date.Hour < 24) return false;
  date.Hour = 0;
  return true;
}

bool IsDayMarked(const QVDRV_DateTime_t& date, const uint8_t* bitmap) {
  if (!bitmap || date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31) return false;
  // Days run from the top bit down: March 10 is byte 2*4 + 1 = 9, bit 6. Each month has 32 bits,
  // so short months leave some unused.
  const unsigned byte = (date.Month - 1u) * 4u + (date.Day - 1u) / 8u;
  const unsigned bit = 7u - (date.Day - 1u) % 8u;
  return (bitmap[byte] >> bit) & 1;
}

bool IsSlotMarked(const QVDRV_DateTime_t& time, const uint8_t* bitmap) {
  // Only a slot's first second can match; the seconds between give false even in a marked slot.
  if (!bitmap || time.Second % 12 != 0 || time.Hour > 23 || time.Minute > 59) return false;
  // 01:02:24 is slot 62*5 + 2 = 312, the top bit of byte 39.
  const unsigned slot = (time.Hour * 60u + time.Minute) * 5u + time.Second / 12u;
  return (bitmap[slot / 8] >> (7 - slot % 8)) & 1;
}

void LogTimeStamp(char* out) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[32];
  // The remainders keep each field at its width, so the text is 11 characters plus the zero copied
  // below; 61 leaves room for a leap second.
  std::snprintf(text, sizeof text, "[%02d:%02d.%03d]", local.tm_min % 60, local.tm_sec % 61,
                int(now.tv_nsec / 1000000) % 1000);
  std::memcpy(out, text, 12);
}

int32_t MsOfDay(int32_t base) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const int32_t ms = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + int32_t(now.tv_nsec / 1000000);
  // Turns negative when midnight has passed since base was taken.
  return ms - base;
}

int32_t MsOfDay(int32_t base, QVDRV_LocalClock_t& clock) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Offsets change only at whole minutes; a clock set back looks up again.
  if (now.tv_sec >= clock.ValidUntil || now.tv_sec < clock.ValidUntil - 60) {
    tm local{};
    localtime_r(&now.tv_sec, &local);
    clock.Offset = int32_t(local.tm_gmtoff);
    clock.ValidUntil = int64_t(now.tv_sec) - local.tm_sec % 60 + 60;
  }
  constexpr int64_t kDay = 86400;
  // With an offset of 7200, 23:00 UTC gives 90000 % 86400 = 3600, which is 01:00 local time.
  int64_t seconds = (int64_t(now.tv_sec) + clock.Offset) % kDay;
  if (seconds < 0) seconds += kDay;
  return int32_t(seconds * 1000 + now.tv_nsec / 1000000) - base;
}

}  // namespace qv
