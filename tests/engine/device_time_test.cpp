/*
 * Checks the device clock helpers: conversion between dates and seconds, steps by a day or a
 * second, bitmap marks, and local milliseconds of the day. The date cases build values with Date
 * and compare through ExpectSame field by field, so a failure names the field that differs. The
 * last case changes the process-wide TZ variable and restores it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <string>

#include "engine/device_time.h"

namespace qv {
namespace {

// Arguments are narrowed without a range check, so a month of 13 passes through unchanged, as the
// day bitmap case needs.
QVDRV_DateTime_t Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  QVDRV_DateTime_t t{};
  t.Year = uint16_t(y);
  t.Month = uint8_t(mo);
  t.Day = uint8_t(d);
  t.Hour = uint8_t(h);
  t.Minute = uint8_t(mi);
  t.Second = uint8_t(s);
  return t;
}

void ExpectSame(const QVDRV_DateTime_t& a, const QVDRV_DateTime_t& b) {
  EXPECT_EQ(a.Year, b.Year);
  EXPECT_EQ(a.Month, b.Month);
  EXPECT_EQ(a.Day, b.Day);
  EXPECT_EQ(a.Hour, b.Hour);
  EXPECT_EQ(a.Minute, b.Minute);
  EXPECT_EQ(a.Second, b.Second);
}

TEST(DeviceTime, DayZeroIs28July2001) {
  EXPECT_EQ(DateToSecs(Date(2001, 7, 28)), 0u);
  EXPECT_EQ(DateToSecs(Date(2001, 7, 29)), 86400u);
  QVDRV_DateTime_t t{};
  SecsToDate(0, t);
  ExpectSame(t, Date(2001, 7, 28));
  SecsToDate(86399, t);
  ExpectSame(t, Date(2001, 7, 28, 23, 59, 59));
  // 2002-01-01: 4 days of July, 31+30+31+30+31 of the rest of the year
  EXPECT_EQ(DateToSecs(Date(2002, 1, 1)), (4u + 153u) * 86400u);
}

// From 15 August 2069 the count passes 2^31, so it must be held and compared as unsigned; the end
// of 2136 still fits 32 bits.
TEST(DeviceTime, RoundTripsIncludingDatesAfter2069) {
  for (const auto& d : {Date(2004, 2, 29, 12, 34, 56), Date(2099, 12, 31, 23, 59, 59), Date(2070, 1, 1),
                        Date(2100, 2, 28, 1, 2, 3), Date(2136, 12, 31, 23, 59, 59)}) {
    QVDRV_DateTime_t back{};
    SecsToDate(DateToSecs(d), back);
    ExpectSame(back, d);
  }
  EXPECT_GT(DateToSecs(Date(2099, 12, 31)), DateToSecs(Date(2069, 1, 1)));
}

TEST(DeviceTime, NextDayRollsMonthAndYear) {
  QVDRV_DateTime_t t = Date(2010, 12, 31, 10, 0, 0);
  EXPECT_TRUE(NextDay(t));
  ExpectSame(t, Date(2011, 1, 1, 10, 0, 0));
  t = Date(2012, 2, 28);
  EXPECT_FALSE(NextDay(t));
  ExpectSame(t, Date(2012, 2, 29));
}

// True reports the wrap at midnight; the date stays as it was, so the caller has to step the day.
TEST(DeviceTime, NextSecondWrapsTheTimeOfDayOnly) {
  QVDRV_DateTime_t t = Date(2012, 5, 6, 23, 59, 59);
  EXPECT_TRUE(NextSecond(t));
  ExpectSame(t, Date(2012, 5, 6, 0, 0, 0));
  t = Date(2012, 5, 6, 10, 59, 59);
  EXPECT_FALSE(NextSecond(t));
  ExpectSame(t, Date(2012, 5, 6, 11, 0, 0));
}

// A month takes four bytes, day 1 in the top bit: 16 February has day index 15, so byte 4 + 15 / 8
// = 5 and bit 7 - 15 % 8 = 0. Month 13 would start at byte 48, just past the array.
TEST(DeviceTime, DayBitmapOfTheYear) {
  uint8_t bitmap[48] = {};
  bitmap[0] = 0x80;          // 1 January
  bitmap[4 * 1 + 1] = 0x01;  // 16 February: byte 5, bit 0
  EXPECT_TRUE(IsDayMarked(Date(2020, 1, 1), bitmap));
  EXPECT_FALSE(IsDayMarked(Date(2020, 1, 2), bitmap));
  EXPECT_TRUE(IsDayMarked(Date(2020, 2, 16), bitmap));
  EXPECT_FALSE(IsDayMarked(Date(2020, 13, 1), bitmap));
}

// 900 bytes hold 7200 slots of 12 seconds: 23:59:48 is second 86388, slot 7199, the lowest bit of
// byte 899. Second 13 starts no slot, so it gives false although slot 1 is marked.
TEST(DeviceTime, SlotBitmapOfTheDay) {
  uint8_t bitmap[900] = {};
  bitmap[899] = 0x01;
  bitmap[0] = 0x40;  // slot 1 = 00:00:12
  EXPECT_TRUE(IsSlotMarked(Date(2020, 1, 1, 23, 59, 48), bitmap));
  EXPECT_TRUE(IsSlotMarked(Date(2020, 1, 1, 0, 0, 12), bitmap));
  EXPECT_FALSE(IsSlotMarked(Date(2020, 1, 1, 0, 0, 13), bitmap));
  EXPECT_FALSE(IsSlotMarked(Date(2020, 1, 1, 0, 0, 0), bitmap));
}

TEST(DeviceTime, LogTimeStampForm) {
  char stamp[12];
  LogTimeStamp(stamp);
  EXPECT_TRUE(std::regex_match(std::string(stamp), std::regex(R"(\[\d\d:\d\d\.\d\d\d\])")));
}

// The offset kept for a minute gives what the time zone gives, also east
// and west of UTC and across midnight's wrap.
TEST(DeviceTime, MsOfDayThroughTheKeptOffsetMatchesTheTimeZone) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  for (const char* zone : {"UTC0", "XYZ-3", "ABC+11", "NPT-5:45"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    // A fresh clock for each zone keeps the offset of the previous zone out of the comparison.
    QVDRV_LocalClock_t clock{};
    for (int i = 0; i < 3; ++i) {
      const int32_t direct = MsOfDay(0);
      const int32_t kept = MsOfDay(0, clock);
      // The two readings may straddle midnight: direct 86399990 and kept 5 give 15 here, not
      // -86399985.
      const int32_t apart = (kept - direct + 86400000) % 86400000;
      EXPECT_TRUE(apart < 50 || apart > 86400000 - 50) << direct << " " << kept;
    }
    EXPECT_GT(clock.ValidUntil, 0);
  }
  if (saved)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace qv
