/*
 * Builds the report files as byte strings in memory: .lx and Dolmet files made of binary headers
 * with a text behind each, and plain text reports with one row per point. LxHeader is shared by
 * both binary formats, and the rows of the text report reuse the cell functions of the report
 * list. Texts are put together in UTF-8 and converted to Windows-1251 before they are measured or
 * padded. Only WriteReportFile touches the disk; the naming functions just compose paths.
 */
#include "tools/report_files.h"

#include <sys/time.h>

#include <cstring>
#include <ctime>

#include "common/file_io.h"
#include "common/format_std_string.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "tools/report_cells.h"

namespace qv {

using platform::SYSTEMTIME;
using platform::Utf8ToCp1251;

namespace {

constexpr char kNewerColumns[] =
    "          Время         |    Событие     |       Широта      |       Долгота     | Курс | Высота | Скорость | "
    "IN1...IN5 | AN1 | AN2 | AN3 | Счетчик IN1 | OUT1...OUT5 | SIM | GPS антенна | Внешнее питание | Зажигание | "
    "Регистрация GSM | Аккумулятор | Движение  | LLS1 | LLS2 | LLS3 | RFID";
constexpr char kOldestColumns[] =
    "          Время         |    Событие     |       Широта      |       Долгота     | Курс | Высота | Скорость | "
    "IN1...IN5 | AN1 | AN2 | AN3 | Счетчик IN1 | OUT1...OUT5 | SIM | GPS антенна | Внешнее питание | Зажигание | "
    "Регистрация GSM | Аккумулятор | Движение ";
constexpr size_t kNewerDashes = 277;
constexpr size_t kOldestDashes = 259;

// Writes the bytes lowest first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
// The string must already reach to at + 4, since nothing is appended.
void PutLe32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutLeDouble(std::string& out, size_t at, double d) {
  uint64_t v;
  // Copies the bits of the double into an integer, as reading them through a cast pointer would be
  // undefined behaviour.
  std::memcpy(&v, &d, sizeof v);
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads the same two bits as FixText but words them for the .lx text: state 2 is "Свежее 2D" here
// and "2D (+)" in the list.
const char* FixStateText(const QVDRV_Point_t& p) {
  static constexpr const char* kTexts[] = {"Устаревшее 2D", "Устаревшее 3D", "Свежее 2D", "Свежее 3D"};
  return kTexts[(p.Flags >> kPointFixKindShift) & 3];
}

// Takes a bit number, unlike Bit, which takes a mask.
int B(const QVDRV_Point_t& p, int bit) { return static_cast<int>((p.Flags >> bit) & 1); }

// Header 1 of the .lx format; the point time given as an OLE date.
std::string LxHeader(const QVDRV_Point_t& p, int64_t controllerId, double pointTime, const WritingTimes& now,
                     uint32_t flags, bool withPosition, size_t textLength) {
  // Starts filled with zeros, so the gaps that keep the doubles on multiples of eight, bytes 4 to
  // 7 and 36 to 39, need no writes of their own.
  std::string h(kLxHeaderSize, '\0');
  PutLe32(h, 0, static_cast<uint32_t>(controllerId));
  PutLeDouble(h, 8, pointTime);
  PutLeDouble(h, 16, SystemTimeToDate(now.utc));
  PutLeDouble(h, 24, SystemTimeToDate(now.local));
  PutLe32(h, 32, flags);
  // A header without a position still has these fields, set to zero, so the offsets behind them
  // don't move.
  PutLeDouble(h, 40, withPosition ? p.Longitude : 0.0);
  PutLeDouble(h, 48, withPosition ? p.Latitude : 0.0);
  PutLeDouble(h, 56, static_cast<double>(p.Course));
  PutLeDouble(h, 64, static_cast<double>(p.Speed));
  PutLe32(h, 72, static_cast<uint32_t>(kLxConstant));
  PutLe32(h, 76, static_cast<uint32_t>(textLength));
  return h;
}

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024 and
// month 1.
SYSTEMTIME FromTm(const std::tm& tm, int ms) {
  SYSTEMTIME t;
  t.wYear = static_cast<platform::WORD>(tm.tm_year + 1900);
  t.wMonth = static_cast<platform::WORD>(tm.tm_mon + 1);
  t.wDayOfWeek = static_cast<platform::WORD>(tm.tm_wday);
  t.wDay = static_cast<platform::WORD>(tm.tm_mday);
  t.wHour = static_cast<platform::WORD>(tm.tm_hour);
  t.wMinute = static_cast<platform::WORD>(tm.tm_min);
  t.wSecond = static_cast<platform::WORD>(tm.tm_sec);
  t.wMilliseconds = static_cast<platform::WORD>(ms);
  return t;
}

}  // namespace

// An OLE date counts days from 1899-12-30 with the time of day as the fraction: 1970-01-01 06:00
// is 25569.25. Milliseconds are rounded to a whole second, and 23:59:59.500 becomes 86400 seconds,
// which is exactly the next midnight.
double SystemTimeToDate(const SYSTEMTIME& t) {
  const int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - DaysFromCivil(1899, 12, 30);
  const int seconds = t.wHour * 3600 + t.wMinute * 60 + t.wSecond + (t.wMilliseconds >= 500 ? 1 : 0);
  return static_cast<double>(days) + seconds / 86400.0;
}

SYSTEMTIME ToSystemTime(const QVDRV_DateTime_t& time) {
  SYSTEMTIME t;
  t.wYear = time.Year;
  t.wMonth = time.Month;
  t.wDay = time.Day;
  t.wHour = time.Hour;
  t.wMinute = time.Minute;
  t.wSecond = time.Second;
  return t;
}

// Gives fewer decimals as the number grows, to keep the text about five characters wide: 7 is
// "7.000", 45 is "45.00", 512 is "512.0" and 1023 is "1023 " with a padding space. The minus sign
// takes one place, so -5 is "-5.00". Numbers beyond the limits become a zero text, and so does
// NaN, since every comparison with it is false.
std::string FormatNumber5(double x) {
  const char* format = nullptr;
  if (x < 0) {
    if (x > -10)
      format = "%-5.2f";
    else if (x > -100)
      format = "%-5.1f";
    else if (x > -9999)
      format = "%-5.0f";
    else
      return "-0.00";
  } else {
    if (x < 10)
      format = "%-5.3f";
    else if (x < 100)
      format = "%-5.2f";
    else if (x < 1000)
      format = "%-5.1f";
    else if (x < 99999)
      format = "%-5.0f";
    else
      return "0.000";
  }
  std::string s = FormatStdString(format, x);
  if (s.size() > 6) s.resize(5);
  return s;
}

WritingTimes SystemWritingTimes() {
  // Both times come from one reading of the clock, so UTC and local time describe the same
  // instant. The _r functions fill the caller's structures instead of a buffer shared between
  // threads.
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const time_t secs = tv.tv_sec;
  std::tm utc{}, local{};
  gmtime_r(&secs, &utc);
  localtime_r(&secs, &local);
  const int ms = static_cast<int>(tv.tv_usec / 1000);
  return {FromTm(utc, ms), FromTm(local, ms)};
}

// Appends two records for a point, each a header and its text: the first has the position, fix
// state and event code, the second the inputs, analog values, status and outputs. A point that is
// never listed adds nothing.
bool WriteLxRecord(std::string& out, const QVDRV_Point_t& p, int64_t controllerId, bool lastPoint,
                   const WritingClock& clock) {
  if (p.EventCode == kNeverListedEvent) return false;
  const double pointTime = SystemTimeToDate(ToSystemTime(p.Time));
  // Converted before the header is built, because the header holds the length in bytes and a
  // Cyrillic letter takes two bytes in UTF-8 but one in Windows-1251.
  const std::string text1 = Utf8ToCp1251(
      FormatStdString("(Q-S) %s %02X", FixStateText(p), static_cast<unsigned>(p.EventCode)));
  const std::string inputs = FormatStdString("%i %i %i %i %i", B(p, 0), B(p, 1), B(p, 2), B(p, 3), B(p, 4));
  const std::string analog = FormatNumber5(p.An1) + " " + FormatNumber5(p.An2) + " " + FormatNumber5(p.An3);
  // The fields have no separators, so a reader finds them by position and their order and widths
  // must stay. Seven single digits come first, the seventh being the battery level 0..3; event 18
  // and counter 255 then give "12" and "000000FF", and three more bits end the text.
  const std::string status = FormatStdString("%i%i%i%i%i%i%i%02X%08X%i%i%i", B(p, 10), B(p, 14), B(p, 13), B(p, 16),
                                             B(p, 17), B(p, 18), static_cast<int>((p.Flags >> kPointBatteryShift) & 3),
                                             static_cast<unsigned>(p.EventCode), p.Counter1, B(p, 12), B(p, 15),
                                             B(p, 11));
  const std::string levels = FormatNumber5(p.Lls1) + " " + FormatNumber5(p.Lls2) + " " + FormatNumber5(p.Lls3);
  const std::string outputs = FormatStdString("%i %i %i %i %i", B(p, 5), B(p, 6), B(p, 7), B(p, 8), B(p, 9));
  const std::string text2 = Utf8ToCp1251("(Q-S) Входы: " + inputs + " " + analog + " " + status + " " + levels +
                                         " Выходы: " + outputs);
  // Both records of the last point get the mark, not just the final one.
  const uint32_t last = lastPoint ? kLxLastPoint : 0;
  out += LxHeader(p, controllerId, pointTime, clock(), kLxFlagsText1 | last, true, text1.size());
  out += text1;
  // The clock is asked again for the second header, so its writing times may be slightly later
  // than those of the first.
  out += LxHeader(p, controllerId, pointTime, clock(), kLxFlagsText2 | last, false, text2.size());
  out += text2;
  return true;
}

std::string LxFile(std::span<const QVDRV_Point_t> points, int64_t controllerId, const WritingClock& clock) {
  // Only an estimate that saves reallocations; longer texts still fit because the string grows.
  constexpr size_t kTypicalPointBytes = 2 * kLxHeaderSize + 128;  // two headers and their texts
  std::string out;
  out.reserve(points.size() * kTypicalPointBytes);
  // The last mark goes by position in the span. The exporter's list has already left out code 30,
  // so its final element is a point that gets written.
  for (size_t i = 0; i < points.size(); ++i) WriteLxRecord(out, points[i], controllerId, i + 1 == points.size(), clock);
  return out;
}

bool DolmetRecord(std::string& out, const QVDRV_Point_t& p, int64_t controllerId, int32_t offsetMinutes,
                  bool lastElement, const WritingClock& clock) {
  if (p.EventCode == kNeverListedEvent) return false;
  // A day has 1440 minutes, so an offset of 180 adds 0.125 to the date.
  const double pointTime = SystemTimeToDate(ToSystemTime(p.Time)) + offsetMinutes / 1440.0;
  const std::string text = Utf8ToCp1251(FormatStdString("(Q-S) Входы: %i %i %i %i %i Выходы: %i %i %i %i %i", B(p, 0),
                                                        B(p, 1), B(p, 2), B(p, 3), B(p, 4), B(p, 5), B(p, 6), B(p, 7),
                                                        B(p, 8), B(p, 9)));
  // One record per point here, unlike the .lx file: the position and the input and output states
  // share a single header.
  out += LxHeader(p, controllerId, pointTime, clock(), kLxFlagsText1 | (lastElement ? kLxLastPoint : 0), true,
                  text.size());
  out += text;
  return true;
}

std::string DolmetFile(std::span<const QVDRV_Point_t> points, int64_t controllerId, int32_t offsetMinutes,
                       const WritingClock& clock) {
  std::string out;
  for (size_t i = 0; i < points.size(); ++i)
    DolmetRecord(out, points[i], controllerId, offsetMinutes, i + 1 == points.size(), clock);
  return out;
}

// Pads with zeros to three digits and never cuts: 7 gives "007", 12345 stays as it is.
std::string DolmetExtension(int64_t controllerId) {
  return FormatStdString("%03lli", static_cast<long long>(controllerId));
}

std::string DolmetFilter(int64_t controllerId) {
  const std::string ext = DolmetExtension(controllerId);
  // Pairs of a label and a pattern, separated by bars and closed by two; the extension appears in
  // both parts of the first pair.
  return FormatStdString("Формат Dolmet (*.%s)|*.%s|Все файлы|*.*||", ext.c_str(), ext.c_str());
}

bool WriteReportFile(const std::string& path, const std::string& bytes, platform::HWND owner) {
  // The failure is shown to the user here, so a caller only needs the result to decide how to go
  // on.
  if (WriteFileAtomically(path, bytes, FileAccess::Shared)) return true;
  platform::MessageBox(kWriteErrorText, platform::MB_OK | platform::MB_ICONERROR, {}, owner);
  return false;
}

// The cells that can hold Russian text are converted before the row is formatted, because the
// widths count bytes: "Разрыв" is 6 bytes in Windows-1251 and just fills its field, while its 12
// bytes in UTF-8 would upset the padding. The time and event names are ASCII and need no
// conversion.
std::string ReportTextRow(const QVDRV_Point_t& p, ReportLayout layout, int32_t offsetMinutes) {
  const std::string time = TimeCell(p, offsetMinutes);
  const std::string lat = Utf8ToCp1251(LatitudeCell(p));
  const std::string lon = Utf8ToCp1251(LongitudeCell(p));
  const bool newer = layout == ReportLayout::kNewer;
  const int ios = newer ? 3 : 5;
  const std::string inputs = InputsCell(p, ios), outputs = OutputsCell(p, ios);
  const std::string antenna = Utf8ToCp1251(GpsAntennaCell(p));
  const std::string ignition = Utf8ToCp1251(IgnitionCell(p));
  const char* event = newer ? EventName(p.EventCode) : OldestEventName(p.EventCode);
  std::string row = FormatStdString(
      "%s | %14s | %s  | %s  |  %3i |   %3i  |    %3i   |   %5s   | %3i | %3i | %3i |     %3u     |    %5s    |  %i  "
      "|     %3s     |        %i        |  %6s   |        %i        |     %s",
      time.c_str(), event, lat.c_str(), lon.c_str(), p.Course, p.Altitude, p.Speed, inputs.c_str(), p.An1, p.An2, p.An3,
      p.Counter1, outputs.c_str(), Bit(p, kPointSimState), antenna.c_str(), Bit(p, kPointExternalPower),
      ignition.c_str(), Bit(p, kPointGsmRegistered), BatteryCell(p));
  // The common part ends with the battery. The newer layout goes on with motion, three levels and
  // RFID, the oldest with motion alone, to match their column titles.
  if (newer) {
    row += FormatStdString("     |      %i    | %04i | %04i | %04i | %s", Bit(p, kPointMoving), p.Lls1, p.Lls2, p.Lls3,
                           RfidCell(p).c_str());
  } else {
    row += FormatStdString("   |   %i", Bit(p, kPointMoving));
  }
  return row;
}

std::string ReportTextFile(std::span<const QVDRV_Point_t> points, ReportLayout layout, int64_t controllerId,
                           const std::string& created, int32_t offsetMinutes) {
  const bool newer = layout == ReportLayout::kNewer;
  // Only the heading and the column titles are converted here; the rows come from ReportTextRow
  // already in Windows-1251, and a second conversion would garble them.
  std::string out = Utf8ToCp1251(FormatStdString("Отчеты из контроллера %lli.\r\nСоздан %s.\r\n",
                                                 static_cast<long long>(controllerId), created.c_str()));
  out += Utf8ToCp1251(newer ? kNewerColumns : kOldestColumns);
  out += "\r\n";
  out += std::string(newer ? kNewerDashes : kOldestDashes, '-');
  out += "\r\n";
  for (const QVDRV_Point_t& p : points) {
    if (p.EventCode == kNeverListedEvent) continue;
    out += ReportTextRow(p, layout, offsetMinutes);
    out += "\r\n";
  }
  return out;
}

// The year's format sets a minimum width, so all four digits appear, and the controller is given
// in hex: 5 March 2024 with id 31 makes Reports-20240305-1F.txt.
std::string ReportTextFileName(const std::string& folder, int64_t controllerId, const SYSTEMTIME& local) {
  return JoinPath(folder, FormatStdString("Reports-%02d%02d%02d-%llX.txt", local.wYear, local.wMonth, local.wDay,
                                          static_cast<unsigned long long>(controllerId)));
}

// The name holds day, hour, minute and second but no month: the 5th at 14:07:09 is 05140709.lx in
// any month. Names can therefore repeat, which is why WriteLxFile tries again with a later second.
std::string MakeLxFileName(const std::string& folder, const SYSTEMTIME& local) {
  return JoinPath(folder,
                  FormatStdString("%02d%02d%02d%02d.lx", local.wDay, local.wHour, local.wMinute, local.wSecond));
}

std::string MakeLxFileName(const std::string& folder) { return MakeLxFileName(folder, SystemWritingTimes().local); }

// The same time pattern as the .lx name, with the controller id as the extension, padded as in
// DolmetExtension: 05140709.007 for id 7.
std::string DolmetFileName(const std::string& folder, int64_t controllerId, const SYSTEMTIME& local) {
  return JoinPath(folder, FormatStdString("%02d%02d%02d%02d.%03lli", local.wDay, local.wHour, local.wMinute,
                                          local.wSecond, static_cast<long long>(controllerId)));
}

}  // namespace qv
