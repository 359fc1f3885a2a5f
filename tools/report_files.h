// The report file formats: the text report (both layouts), the map format
// .lx (two records per point) and the dispatch format, with their default
// file names, OLE Automation dates and FormatNumber5. Writers append
// Windows-1251 bytes to a buffer that the caller writes out whole.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/point.h"
#include "platform/win_types.h"
#include "tools/report_cells.h"

namespace qv {

inline constexpr size_t kLxHeaderSize = 80;
inline constexpr uint32_t kLxFlagsText1 = 0x0000000C;
inline constexpr uint32_t kLxFlagsText2 = 0x00000000;
inline constexpr uint32_t kLxLastPoint = 0x80000000;
inline constexpr int32_t kLxConstant = 1000;
inline constexpr char kWriteErrorText[] = "Ошибка записи файла на диск.";
inline constexpr char kTextReportFilter[] = "Текстовые документы (*.txt)|*.txt|Все файлы|*.*||";
inline constexpr char kLxFilter[] = "Формат Tervak Kartovid (*.lx)|*.lx|Все файлы|*.*||";

// Days since 1899-12-30 with the time of day as the fraction; milliseconds
// of 500 or more add one second.
double SystemTimeToDate(const platform::SYSTEMTIME& time);
platform::SYSTEMTIME ToSystemTime(const QVDRV_DateTime_t& time);

// The about-five-character number text of the .lx text 2.
std::string FormatNumber5(double x);

// The times a record is written: UTC and local, with milliseconds.
struct WritingTimes {
  platform::SYSTEMTIME utc;
  platform::SYSTEMTIME local;
};
using WritingClock = std::function<WritingTimes()>;
WritingTimes SystemWritingTimes();

// Header 1, text 1, header 2, text 2 of one point; false without writing for
// event code 30. The object id is the controller id's low 32 bits.
bool WriteLxRecord(std::string& out, const QVDRV_Point_t& p, int64_t controllerId, bool lastPoint,
                   const WritingClock& clock = SystemWritingTimes);
// Every point in order, the last-point flag on the last element.
std::string LxFile(std::span<const QVDRV_Point_t> points, int64_t controllerId,
                   const WritingClock& clock = SystemWritingTimes);

// One dispatch record (point time plus offsetMinutes); false for code 30.
bool DolmetRecord(std::string& out, const QVDRV_Point_t& p, int64_t controllerId, int32_t offsetMinutes,
                  bool lastElement, const WritingClock& clock = SystemWritingTimes);

// The text report: two header lines, the column line, the dashes and one
// row per point (code 30 skipped); created is the local date and time text.
std::string ReportTextFile(std::span<const QVDRV_Point_t> points, ReportLayout layout, int64_t controllerId,
                           const std::string& created, int32_t offsetMinutes);
// One row of the text report, Windows-1251, without CR LF.
std::string ReportTextRow(const QVDRV_Point_t& p, ReportLayout layout, int32_t offsetMinutes);

// Writes a report file atomically; a failure shows "Ошибка записи файла на
// диск." owned by owner, leaves an old file whole and gives false.
bool WriteReportFile(const std::string& path, const std::string& bytes, platform::HWND owner);

// The dispatch format's file dialog filter with the controller id.
std::string DolmetFilter(int64_t controllerId);
// The dispatch file's extension: the controller id with three digits at least.
std::string DolmetExtension(int64_t controllerId);
// Every point of the list in list order, the last element flagged.
std::string DolmetFile(std::span<const QVDRV_Point_t> points, int64_t controllerId, int32_t offsetMinutes,
                       const WritingClock& clock = SystemWritingTimes);

// folder/Reports-YYYYMMDD-ID.txt, folder/DDHHMMSS.lx, folder/DDHHMMSS.NNN
// with the local time now (local is the local time of the names).
std::string ReportTextFileName(const std::string& folder, int64_t controllerId, const platform::SYSTEMTIME& local);
std::string MakeLxFileName(const std::string& folder, const platform::SYSTEMTIME& local);
std::string MakeLxFileName(const std::string& folder);
std::string DolmetFileName(const std::string& folder, int64_t controllerId, const platform::SYSTEMTIME& local);

}  // namespace qv
