/*
 * Turns one report point into the texts of its list row. ReportCell is the hub: it picks a column,
 * hands the point to the matching cell function, and ReportCells and ReportRowCells call it once
 * per column. Most cells decode bits of the point's Flags, while the time cell goes through
 * DisplayTime, which checks the date, shifts it as seconds since 1970 and converts it back. The
 * functions keep no state, so they can be called in any order.
 */
#include "tools/report_cells.h"

#include "common/format_std_string.h"

namespace qv {

namespace {

// The position in the table is the event code, so entries can't be reordered or dropped: 18 gives
// "DISTANCE" and 31 gives "REQ". The empty entry at 30 keeps "REQ" in its place.
constexpr const char* kEventNames[32] = {
    "POWER_UP",
    "POWER_DOWN",
    "GPS_ANT",
    "SIM",
    "GSM_REG",
    "NAVI_ON",
    "NAVI_OFF",
    "IGNITION",
    "EXT_VCC",
    "BATTERY",
    "IN1",
    "IN2",
    "IN3",
    "IN4(PIC)",
    "IN5",
    "AN1",
    "AN2",
    "AN3",
    "DISTANCE",
    "TIME",
    "SPEED",
    "COURSE",
    "COUNTER",
    "CALL_IN_START",
    "CALL_IN_END",
    "CALL_OUT_START",
    "CALL_OUT_END",
    "MOVE_SENSOR",
    "RFID",
    "LLS",
    "",
    "REQ",
};

// The mask keeps the result in 0..3, which lets FixText index its four texts without a range
// check.
int FixState(const QVDRV_Point_t& p) { return static_cast<int>((p.Flags >> kPointFixKindShift) & 3); }

}  // namespace

const char* EventName(int32_t code) { return code >= 0 && code < 32 ? kEventNames[code] : ""; }

// Two codes differ from the common table: 28 is "RFID" there and 29 is "LLS". The others,
// including those out of range, fall through to EventName.
const char* OldestEventName(int32_t code) {
  if (code == 28) return "RES1";
  if (code == 29) return "RES2";
  return EventName(code);
}

// Counts in years that start in March, so the leap day is the last day of a year and needs no
// special case. For 1970-01-01 the year becomes 1969, era is 4, doy 306 and doe 135080; 4 * 146097
// + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned month, unsigned day) {
  const int64_t m = month, d = day;
  y -= m <= 2;
  // Integer division truncates towards zero, so negative years are lowered by 399 first to get the
  // floor.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The factor 153 / 5 yields the days before each month counted from March: 0 for March, 31 for
  // April, 61 for May.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years. Day 0 gives doe 135080, yoe 369, doy
// 306 and mp 10, hence day 1, month 1 and, with the carry for January and February, year 1970.
void CivilFromDays(int64_t z, int64_t& year, unsigned& month, unsigned& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take out the leap days before dividing by 365. The last term matters on the
  // final day of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give
  // 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2);
}

bool IsValidDate(const QVDRV_DateTime_t& t) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes kDays below, so month 0 or 13 never reaches the table.
  if (t.Year < 100 || t.Year > 9999 || t.Month < 1 || t.Month > 12 || t.Day < 1) return false;
  // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
  const bool leap = (t.Year % 4 == 0 && t.Year % 100 != 0) || t.Year % 400 == 0;
  const unsigned days = kDays[t.Month - 1] + (t.Month == 2 && leap ? 1 : 0);
  return t.Day <= days && t.Hour < 24 && t.Minute < 60 && t.Second < 60;
}

int64_t PointSeconds(const QVDRV_DateTime_t& t) {
  return DaysFromCivil(t.Year, t.Month, t.Day) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

bool DisplayTime(const QVDRV_DateTime_t& time, int32_t offsetMinutes, QVDRV_DateTime_t& out) {
  if (!IsValidDate(time)) return false;
  // The offset is subtracted, so -180 shows a time three hours later. It is widened to 64 bits
  // before the multiplication, so a large offset can't overflow.
  const int64_t s = PointSeconds(time) - int64_t{offsetMinutes} * 60;
  int64_t days = s / 86400, rest = s % 86400;
  // Division truncates towards zero, so times before 1970 leave a negative remainder. One second
  // before 1970 gives days 0 and rest -1, corrected to day -1 and 86399, which is 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t year;
  unsigned month, day;
  CivilFromDays(days, year, month, day);
  // A valid point time can still be shifted out of the year range, for example from the last hour
  // of 9999 by a negative offset.
  if (year < 100 || year > 9999) return false;
  out = QVDRV_DateTime_t{static_cast<uint16_t>(year),
                         static_cast<uint8_t>(month),
                         static_cast<uint8_t>(day),
                         static_cast<uint8_t>(rest / 3600),
                         static_cast<uint8_t>(rest / 60 % 60),
                         static_cast<uint8_t>(rest % 60),
                         0};
  return true;
}

int Bit(const QVDRV_Point_t& p, uint32_t mask) { return (p.Flags & mask) ? 1 : 0; }

// The sign in front comes from a status bit and is shown even when the time is invalid. The
// padding then turns the -1 values into "-1.-1.-001 -1:-1:-1".
std::string TimeCell(const QVDRV_Point_t& p, int32_t offsetMinutes) {
  const char* flag = (p.Flags & kPointStatusBit4) ? "(+)" : "(-)";
  QVDRV_DateTime_t t{};
  if (!DisplayTime(p.Time, offsetMinutes, t))
    return FormatStdString("%s %02i.%02i.%04i %02i:%02i:%02i", flag, -1, -1, -1, -1, -1, -1);
  return FormatStdString("%s %02i.%02i.%04i %02i:%02i:%02i", flag, t.Day, t.Month, t.Year, t.Hour, t.Minute, t.Second);
}

// The low bit of the state chooses 2D or 3D and the high bit chooses the sign, so state 2 is "2D
// (+)".
const char* FixText(const QVDRV_Point_t& p) {
  static constexpr const char* kTexts[] = {"2D (-)", "3D (-)", "2D (+)", "3D (+)"};
  return kTexts[FixState(p)];
}

std::string LatitudeCell(const QVDRV_Point_t& p) { return FormatStdString("%s %f", FixText(p), p.Latitude); }
std::string LongitudeCell(const QVDRV_Point_t& p) { return FormatStdString("%s %f", FixText(p), p.Longitude); }

// Input 1 is bit 0 and comes first, so the text reads in the opposite order to the binary number:
// low bits 110 with count 3 give "011".
std::string InputsCell(const QVDRV_Point_t& p, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (p.Flags >> i) & 1 ? '1' : '0';
  return s;
}

std::string OutputsCell(const QVDRV_Point_t& p, int count) {
  std::string s;
  // The outputs follow the five input bits, so they start at bit 5 even when only three inputs are
  // shown.
  for (int i = 0; i < count; ++i) s += (p.Flags >> (5 + i)) & 1 ? '1' : '0';
  return s;
}

// The short circuit is tested first and hides the state bit. That bit is inverted: set gives "0",
// clear gives "1".
const char* GpsAntennaCell(const QVDRV_Point_t& p) {
  if (p.Flags & kPointAntennaShort) return "КЗ";
  return (p.Flags & kPointAntennaState) ? "0" : "1";
}

// A break in the line takes precedence over the ignition bit.
const char* IgnitionCell(const QVDRV_Point_t& p) {
  if (p.Flags & kPointIgnitionBreak) return "Разрыв";
  return (p.Flags & kPointIgnition) ? "1" : "0";
}

const char* BatteryCell(const QVDRV_Point_t& p) {
  static constexpr const char* kTexts[] = {"10%", "40%", "70%", "100%"};
  return kTexts[(p.Flags >> kPointBatteryShift) & 3];
}

std::string RfidCell(const QVDRV_Point_t& p) {
  switch (p.CardState) {
    case 0: return "READER OFF";
    case 1: return "READER ON";
    case 2: return "NO CARD";
    case 3: {
      std::string s;
      // The length comes with the point, so it is capped at the size of the code array to keep the
      // loop inside it.
      const size_t n = std::min<size_t>(p.CardLength, sizeof p.CardCode);
      for (size_t i = 0; i < n; ++i) s += FormatStdString("%X", p.CardCode[i]);
      return s;
    }
    case 4: return "CRC ERRROR";
    default: return "";
  }
}

const char* LayoutEventName(int32_t code, ReportLayout layout) {
  return layout == ReportLayout::kOldest ? OldestEventName(code) : EventName(code);
}

int LayoutInputCount(ReportLayout layout) { return layout == ReportLayout::kOldest ? 5 : 3; }

int ReportColumnCount(ReportLayout layout) {
  return layout == ReportLayout::kOldest ? kOldestReportColumns : kReportColumns;
}

// The column numbers are shared by both layouts; the oldest one just ends after column 19, so the
// check above the switch cuts off the level and RFID cells. A negative column passes that check
// and ends in the default as an empty text.
std::string ReportCell(const QVDRV_Point_t& p, int column, int32_t offsetMinutes, ReportLayout layout) {
  if (column >= ReportColumnCount(layout)) return "";
  switch (column) {
    case 0: return TimeCell(p, offsetMinutes);
    case 1: return LayoutEventName(p.EventCode, layout);
    case 2: return LatitudeCell(p);
    case 3: return LongitudeCell(p);
    case 4: return std::to_string(p.Course);
    case 5: return std::to_string(p.Altitude);
    case 6: return std::to_string(p.Speed);
    case 7: return InputsCell(p, LayoutInputCount(layout));
    case 8: return std::to_string(p.An1);
    case 9: return std::to_string(p.An2);
    case 10: return std::to_string(p.An3);
    case 11: return std::to_string(p.Counter1);
    case 12: return OutputsCell(p, LayoutInputCount(layout));
    case 13: return std::to_string(Bit(p, kPointSimState));
    case 14: return GpsAntennaCell(p);
    case 15: return std::to_string(Bit(p, kPointExternalPower));
    case 16: return IgnitionCell(p);
    case 17: return std::to_string(Bit(p, kPointGsmRegistered));
    case 18: return BatteryCell(p);
    case 19: return std::to_string(Bit(p, kPointMoving));
    case 20: return std::to_string(p.Lls1);
    case 21: return std::to_string(p.Lls2);
    case 22: return std::to_string(p.Lls3);
    case 23: return RfidCell(p);
    default: return "";
  }
}

std::array<std::string, kReportColumns> ReportCells(const QVDRV_Point_t& p, int32_t offsetMinutes) {
  std::array<std::string, kReportColumns> cells;
  // Leaves the layout at its default, the newer one, whose column count is the size of this array.
  for (int c = 0; c < kReportColumns; ++c) cells[c] = ReportCell(p, c, offsetMinutes);
  return cells;
}

}  // namespace qv

namespace qv {

// Sized at run time because the layouts have different widths: 20 or 24 cells.
std::vector<std::string> ReportRowCells(const QVDRV_Point_t& p, int32_t offsetMinutes, ReportLayout layout) {
  std::vector<std::string> cells(static_cast<size_t>(ReportColumnCount(layout)));
  for (int c = 0; c < ReportColumnCount(layout); ++c)
    cells[static_cast<size_t>(c)] = ReportCell(p, c, offsetMinutes, layout);
  return cells;
}

}  // namespace qv
