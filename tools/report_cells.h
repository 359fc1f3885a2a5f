// The texts of one report point: event names of both tables, the cell texts
// of the report lists and text reports, the display time with its offset.
// Texts are UTF-8; the file writers convert them to Windows-1251.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/point.h"

namespace qv {

inline constexpr int kNeverListedEvent = 30;  // a point with this code is never listed nor exported
inline constexpr int kReportColumns = 24;
inline constexpr int kOldestReportColumns = 20;

// The newer models' texts, or the oldest model's (its event names, five
// inputs and outputs, no level sensors nor RFID).
enum class ReportLayout { kNewer, kOldest };

// The event names of the GSM, WiFi and ST models and of the oldest model
// ("RES1", "RES2" for 28, 29); empty for 30 and codes outside 0..31.
const char* EventName(int32_t code);
const char* OldestEventName(int32_t code);

// Calendar arithmetic on point times.
bool IsValidDate(const QVDRV_DateTime_t& time);
// Days since 1970-01-01 of a Gregorian date, and back.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day);
// The point time minus offsetMinutes; false (and out untouched) when the
// point time or the result is no valid date.
bool DisplayTime(const QVDRV_DateTime_t& time, int32_t offsetMinutes, QVDRV_DateTime_t& out);
// Seconds of a point time since 1970 (any calendar date, even out of range).
int64_t PointSeconds(const QVDRV_DateTime_t& time);

// "(+) dd.mm.yyyy hh:mm:ss" of the display time; every number -1 when it is no valid date.
std::string TimeCell(const QVDRV_Point_t& p, int32_t offsetMinutes);
// "2D (-)", "3D (-)", "2D (+)", "3D (+)" by the fix state bits.
const char* FixText(const QVDRV_Point_t& p);
std::string LatitudeCell(const QVDRV_Point_t& p);
std::string LongitudeCell(const QVDRV_Point_t& p);
// IN1..IN3 / OUT1..OUT3 as "%i%i%i"; five of each for the oldest model.
std::string InputsCell(const QVDRV_Point_t& p, int count = 3);
std::string OutputsCell(const QVDRV_Point_t& p, int count = 3);
const char* GpsAntennaCell(const QVDRV_Point_t& p);
const char* IgnitionCell(const QVDRV_Point_t& p);
const char* BatteryCell(const QVDRV_Point_t& p);
std::string RfidCell(const QVDRV_Point_t& p);
int Bit(const QVDRV_Point_t& p, uint32_t mask);

// The 24 cells of the newer models' report list, column by column.
std::array<std::string, kReportColumns> ReportCells(const QVDRV_Point_t& p, int32_t offsetMinutes);
std::string ReportCell(const QVDRV_Point_t& p, int column, int32_t offsetMinutes,
                       ReportLayout layout = ReportLayout::kNewer);
// The list's columns of a layout: 24, or 20 for the oldest model.
int ReportColumnCount(ReportLayout layout);
// The cells of one list row in the layout.
std::vector<std::string> ReportRowCells(const QVDRV_Point_t& p, int32_t offsetMinutes, ReportLayout layout);
// The event name of the layout's table.
const char* LayoutEventName(int32_t code, ReportLayout layout);
// The inputs and outputs of the layout: three, or five for the oldest model.
int LayoutInputCount(ReportLayout layout);

}  // namespace qv
