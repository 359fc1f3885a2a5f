// The report formats from their own words: cell texts, both tables of event
// names, FormatNumber5, OLE dates, the .lx records byte by byte at their
// offsets and the text report lines in Windows-1251.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "report_file_bytes.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"

namespace qv {
namespace {

using platform::SYSTEMTIME;
using test::Le32;
using test::LeDouble;

// Value-initialisation leaves Flags, CardState and CardLength at zero, so a test starts from all
// bits clear and sets only what it needs. The three An values and three Lls values have different
// digit counts (0, 255, 7 and 1023, 65535, 5), which brings out the padding in the text rows and
// .lx texts.
QVDRV_Point_t SamplePoint() {
  QVDRV_Point_t p{};
  p.EventCode = 19;
  p.Time = {2024, 3, 5, 7, 8, 9, 0};
  p.Latitude = 55.75;
  p.Longitude = -37.125;
  p.Course = 270;
  p.Altitude = -12;
  p.Speed = 60;
  p.An1 = 0;
  p.An2 = 255;
  p.An3 = 7;
  p.Counter1 = 123456;
  p.Lls1 = 1023;
  p.Lls2 = 65535;
  p.Lls3 = 5;
  return p;
}

// The two clocks differ in hour and lie on either side of the half second: 03:04:05.500 rounds up
// to second 6, while 06:04:05.499 stays at 5. Swapped UTC and local fields in a record would
// therefore show. The function itself is passed as the clock, so a test can call it again for the
// expected dates.
WritingTimes FixedClock() {
  SYSTEMTIME utc, local;
  utc.wYear = 2026;
  utc.wMonth = 1;
  utc.wDay = 2;
  utc.wHour = 3;
  utc.wMinute = 4;
  utc.wSecond = 5;
  utc.wMilliseconds = 500;
  local = utc;
  local.wHour = 6;
  local.wMilliseconds = 499;
  return {utc, local};
}

// The two tables differ here only at codes 28 and 29. Codes without a name (30, 32, -1) must give
// an empty string and not null, because EXPECT_STREQ tells the two apart.
TEST(ReportEventNames, BothTables) {
  const struct {
    int code;
    const char* gsm;
    const char* oldest;
  } cases[] = {
      {0, "POWER_UP", "POWER_UP"},
      {1, "POWER_DOWN", "POWER_DOWN"},
      {2, "GPS_ANT", "GPS_ANT"},
      {13, "IN4(PIC)", "IN4(PIC)"},
      {19, "TIME", "TIME"},
      {22, "COUNTER", "COUNTER"},
      {23, "CALL_IN_START", "CALL_IN_START"},
      {26, "CALL_OUT_END", "CALL_OUT_END"},
      {27, "MOVE_SENSOR", "MOVE_SENSOR"},
      {28, "RFID", "RES1"},
      {29, "LLS", "RES2"},
      {30, "", ""},
      {31, "REQ", "REQ"},
      {32, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(EventName(c.code), c.gsm);
    EXPECT_STREQ(OldestEventName(c.code), c.oldest);
  }
}

// Bits 21-22 hold the battery level, 0 to 3 for 10, 40, 70 and 100%. In bits 19-20 the low bit
// picks 2D or 3D and the high bit the sign, so 2 reads "2D (+)". The antenna state bit is
// inverted: set gives "0". The third case sets the short and break bits together with the plain
// state bits, and short and break win.
TEST(ReportCells, StatusCellsByTheirBits) {
  QVDRV_Point_t p = SamplePoint();
  const struct {
    uint32_t flags;
    const char* antenna;
    const char* ignition;
    const char* battery;
    const char* fix;
  } cases[] = {
      {0, "1", "0", "10%", "2D (-)"},
      {kPointAntennaState | kPointIgnition | (1u << 21) | (1u << 19), "0", "1", "40%", "3D (-)"},
      {kPointAntennaShort | kPointAntennaState | kPointIgnitionBreak | kPointIgnition | (2u << 21) | (2u << 19), "КЗ",
       "Разрыв", "70%", "2D (+)"},
      {(3u << 21) | (3u << 19), "1", "0", "100%", "3D (+)"},
  };
  for (const auto& c : cases) {
    p.Flags = c.flags;
    EXPECT_STREQ(GpsAntennaCell(p), c.antenna);
    EXPECT_STREQ(IgnitionCell(p), c.ignition);
    EXPECT_STREQ(BatteryCell(p), c.battery);
    EXPECT_STREQ(FixText(p), c.fix);
  }
  // Inputs are bits 0-4 and outputs bits 5-9, printed lowest bit first. Bits 0, 2 and 3 give
  // "10110" and bits 5, 6 and 9 give "11001". Without a count the cells stop after three, so bits
  // 3 and 9 show only in the five-wide calls.
  p.Flags = 0b101 | (0b011u << 5) | (1u << 3) | (1u << 9);
  EXPECT_EQ(InputsCell(p), "101");
  EXPECT_EQ(OutputsCell(p), "110");
  EXPECT_EQ(InputsCell(p, 5), "10110");
  EXPECT_EQ(OutputsCell(p, 5), "11001");
}

// Only state 3 prints the card code, and with length 0 even that is empty. State 5 has no text of
// its own and also gives an empty cell.
TEST(ReportCells, RfidByState) {
  QVDRV_Point_t p{};
  const struct {
    uint8_t state, length;
    const char* text;
  } cases[] = {
      {0, 0, "READER OFF"}, {1, 0, "READER ON"},  {2, 0, "NO CARD"}, {3, 0, ""},
      {3, 3, "A0FF"},       {4, 0, "CRC ERRROR"}, {5, 0, ""},
  };
  // Bytes print as hex without leading zeros: 0A, 00, FF become "A", "0", "FF", joined to "A0FF".
  // The fourth byte is filled in from the start, so the length 3 case also proves that CardLength
  // limits the output.
  p.CardCode[0] = 0x0A;
  p.CardCode[1] = 0x0;
  p.CardCode[2] = 0xFF;
  p.CardCode[3] = 0x01;
  for (const auto& c : cases) {
    p.CardState = c.state;
    p.CardLength = c.length;
    EXPECT_EQ(RfidCell(p), c.text);
  }
  // One more byte in the length brings in 0x01, again as the single digit "1".
  p.CardState = 3;
  p.CardLength = 4;
  EXPECT_EQ(RfidCell(p), "A0FF1");
}

// The offset is in minutes and is subtracted: -180 moves 07:08:09 on to 10:08:09, and 480 moves it
// back past midnight to the day before. The sign in front depends on kPointStatusBit4, not on the
// offset.
TEST(ReportCells, TheTimeCellWithItsOffsetAndAnInvalidDate) {
  QVDRV_Point_t p = SamplePoint();
  EXPECT_EQ(TimeCell(p, 0), "(-) 05.03.2024 07:08:09");
  p.Flags = kPointStatusBit4;
  EXPECT_EQ(TimeCell(p, 0), "(+) 05.03.2024 07:08:09");
  EXPECT_EQ(TimeCell(p, -180), "(+) 05.03.2024 10:08:09");  // UTC+3 shown
  EXPECT_EQ(TimeCell(p, 8 * 60), "(+) 04.03.2024 23:08:09");
  // One minute more has to carry through hour, day and month, and 2024 is a leap year, so the step
  // goes from 29 February to 1 March.
  p.Time = {2024, 2, 29, 23, 59, 0, 0};
  EXPECT_EQ(TimeCell(p, -1), "(+) 01.03.2024 00:00:00");
  // 2023 has no 29 February. An impossible date is not normalised to 1 March: each field is
  // printed as -1, padded to its width, hence "-001" for the year. The all-zero time below takes
  // the same path.
  p.Time = {2023, 2, 29, 0, 0, 0, 0};
  EXPECT_EQ(TimeCell(p, 0), "(+) -1.-1.-001 -1:-1:-1");
  p.Time = {0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(TimeCell(p, 0), "(+) -1.-1.-001 -1:-1:-1");
}

TEST(ReportCells, TheTwentyFourColumns) {
  QVDRV_Point_t p = SamplePoint();
  // Input bits 0 and 1 give "110", output bit 7 gives "001". The antenna bits stay clear, which
  // reads as "1" in its cell, and the battery bits stay clear, which reads as 10%.
  p.Flags = 0b011 | (0b100u << 5) | kPointSimState | kPointExternalPower | kPointMoving | (3u << 19);
  p.CardState = 2;
  // Comparing the whole array fixes the order of the columns as well as their texts. The fix text
  // stands before both the latitude and the longitude.
  const auto cells = ReportCells(p, 0);
  const std::array<std::string, kReportColumns> expected = {"(-) 05.03.2024 07:08:09",
                                                            "TIME",
                                                            "3D (+) 55.750000",
                                                            "3D (+) -37.125000",
                                                            "270",
                                                            "-12",
                                                            "60",
                                                            "110",
                                                            "0",
                                                            "255",
                                                            "7",
                                                            "123456",
                                                            "001",
                                                            "1",
                                                            "1",
                                                            "1",
                                                            "0",
                                                            "0",
                                                            "10%",
                                                            "1",
                                                            "1023",
                                                            "65535",
                                                            "5",
                                                            "NO CARD"};
  EXPECT_EQ(cells, expected);
}

TEST(FormatNumber5, ThePartsCases) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0.000"},    {255, "255.0"},   {1023, "1023 "},     {65535, "65535"}, {9.9999, "10.000"},
      {7, "7.000"},    {12.5, "12.50"},  {99999, "0.000"},    {-1.5, "-1.50"},  {-12.5, "-12.5"},
      {-123, "-123 "}, {-9999, "-0.00"}, {123456.0, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber5(c.x), c.text) << c.x;
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2 and 06:00 adds a quarter: 2.25.
// Milliseconds round to a whole second: 499 adds nothing, 500 adds 1/86400.
TEST(OleDates, DaysSince1899WithTheRoundedSecond) {
  SYSTEMTIME t;
  t.wYear = 1899;
  t.wMonth = 12;
  t.wDay = 30;
  EXPECT_EQ(SystemTimeToDate(t), 0.0);
  t.wYear = 1900;
  t.wMonth = 1;
  t.wDay = 1;
  t.wHour = 6;
  EXPECT_EQ(SystemTimeToDate(t), 2.25);
  t.wYear = 2000;
  t.wMonth = 1;
  t.wDay = 1;
  t.wHour = 12;
  t.wMilliseconds = 499;
  EXPECT_EQ(SystemTimeToDate(t), 36526.5);
  t.wMilliseconds = 500;
  EXPECT_EQ(SystemTimeToDate(t), 36526.5 + 1.0 / 86400);
}

TEST(LxFormat, OnePointGivesTwoRecordsWithTheLastPointFlags) {
  QVDRV_Point_t p = SamplePoint();
  // Inputs 0b10101 and outputs 0b01010 are mirror patterns, so swapping the two groups would
  // change the second text. Battery level 2 and fix 3 are set along with the moving, status and
  // ignition bits.
  p.Flags = 0b10101 | (0b01010u << 5) | kPointMoving | kPointStatusBit4 | kPointIgnition | (2u << 21) | (3u << 19);
  const std::vector<QVDRV_Point_t> points = {p};
  const int64_t id = 0x123456789ALL;
  const std::string file = LxFile(points, id, FixedClock);
  // The texts are converted first because sizes and offsets in the file count Windows-1251 bytes,
  // one per Cyrillic letter where UTF-8 takes two. The two spaces after 1023 are the padding of
  // FormatNumber5 plus the separator.
  const std::string text1 = platform::Utf8ToCp1251("(Q-S) Свежее 3D 13");
  const std::string text2 = platform::Utf8ToCp1251(
      "(Q-S) Входы: 1 0 1 0 1 0.000 255.0 7.000 1000102130001E240001 1023  65535 5.000 Выходы: 0 1 0 1 0");
  ASSERT_EQ(file.size(), 160 + text1.size() + text2.size());
  // The second header starts right after the first text, with no alignment or terminator between
  // them.
  const size_t second = 80 + text1.size();
  EXPECT_EQ(file.substr(80, text1.size()), text1);
  EXPECT_EQ(file.substr(second + 80), text2);
  const double pointDate = SystemTimeToDate(ToSystemTime(p.Time));
  // These header fields are the same in both records. The field at 4 stays zero even though the id
  // has bits above the low 32, so the upper part is dropped and not stored there.
  for (size_t at : {size_t{0}, second}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(Le32(file, at + 0), 0x3456789Au);  // the low 32 bits of the id
    EXPECT_EQ(Le32(file, at + 4), 0u);
    EXPECT_EQ(LeDouble(file, at + 8), pointDate);
    EXPECT_EQ(LeDouble(file, at + 16), SystemTimeToDate(FixedClock().utc));
    EXPECT_EQ(LeDouble(file, at + 24), SystemTimeToDate(FixedClock().local));
    EXPECT_EQ(Le32(file, at + 36), 0u);
    EXPECT_EQ(LeDouble(file, at + 56), 270.0);
    EXPECT_EQ(LeDouble(file, at + 64), 60.0);
    EXPECT_EQ(Le32(file, at + 72), 1000u);
  }
  // The top bit marks the last point and is set in both of its records. The 0xC bits are only in
  // the first, which is also the one carrying the position, longitude at 40 before latitude at 48;
  // the second has zeros there.
  EXPECT_EQ(Le32(file, 32), 0x8000000Cu);
  EXPECT_EQ(Le32(file, second + 32), 0x80000000u);
  EXPECT_EQ(LeDouble(file, 40), -37.125);
  EXPECT_EQ(LeDouble(file, 48), 55.75);
  EXPECT_EQ(LeDouble(file, second + 40), 0.0);
  EXPECT_EQ(LeDouble(file, second + 48), 0.0);
  EXPECT_EQ(Le32(file, 76), text1.size());
  EXPECT_EQ(Le32(file, second + 76), text2.size());
}

// A point with code 30 returns false and leaves the output untouched, even when passed as the last
// one. The same string can then take the next point at offset 0, so its flags are read at 32. An
// empty list gives an empty file, without any header.
TEST(LxFormat, OnlyTheLastPointIsFlaggedAndCode30IsSkipped) {
  QVDRV_Point_t a = SamplePoint(), b = SamplePoint();
  b.EventCode = 30;
  std::string out;
  EXPECT_FALSE(WriteLxRecord(out, b, 1, true, FixedClock));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(WriteLxRecord(out, a, 1, false, FixedClock));
  EXPECT_EQ(Le32(out, 32), 0x0000000Cu);
  EXPECT_TRUE(LxFile(std::vector<QVDRV_Point_t>{}, 1, FixedClock).empty());
}

// Here the offset is added, unlike in TimeCell: 60 minutes put the date 1/24 of a day later. That
// sum may differ in the last bits, so the dates are compared with EXPECT_DOUBLE_EQ. The text has
// only the inputs and outputs, all five of each.
TEST(DolmetFormat, OneRecordWithTheOffsetTime) {
  QVDRV_Point_t p = SamplePoint();
  p.Flags = 0b00001 | (0b10000u << 5);
  std::string out;
  ASSERT_TRUE(DolmetRecord(out, p, 7, 60, true, FixedClock));
  const std::string text = platform::Utf8ToCp1251("(Q-S) Входы: 1 0 0 0 0 Выходы: 0 0 0 0 1");
  ASSERT_EQ(out.size(), 80 + text.size());
  EXPECT_EQ(out.substr(80), text);
  EXPECT_EQ(Le32(out, 32), 0x8000000Cu);
  EXPECT_DOUBLE_EQ(LeDouble(out, 8), SystemTimeToDate(ToSystemTime(p.Time)) + 1.0 / 24);
}

// The bit goes on the list's last element; a last element with code 30 is
// not written, and then no record carries it.
TEST(DolmetFormat, TheLastElementCarriesTheLastPointBit) {
  const QVDRV_Point_t p = SamplePoint();
  QVDRV_Point_t never = p;
  never.EventCode = 30;
  const struct {
    std::vector<QVDRV_Point_t> list;
    size_t records;
    uint32_t lastFlags;
  } cases[] = {
      {{p, p, p}, 3, 0x8000000Cu},
      {{p, never}, 1, 0x0000000Cu},
      {{never, p}, 1, 0x8000000Cu},
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.size());
    const std::string file = DolmetFile(c.list, 7, 0, FixedClock);
    size_t at = 0, records = 0;
    uint32_t flags = 0;
    // Walks from header to header by the text size at 76. After the loop flags holds the value of
    // the last record, or the initial 0 for an empty file.
    while (at + 80 <= file.size()) {
      flags = Le32(file, at + 32);
      // True when more bytes follow this record, so it is not the last one written and must not
      // carry the top bit.
      if (at + 80 + Le32(file, at + 76) < file.size()) {
        EXPECT_EQ(flags, 0x0000000Cu);
      }
      at += 80 + Le32(file, at + 76);
      ++records;
    }
    // Ending exactly at the file's size shows that no partial record or stray bytes follow.
    EXPECT_EQ(at, file.size());
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(flags, c.lastFlags);
  }
}

// With an empty list the file is just two heading lines, the column line and the dashes.
TEST(ReportTextFile, HeaderLinesColumnsAndDashes) {
  for (ReportLayout layout : {ReportLayout::kNewer, ReportLayout::kOldest}) {
    const std::string file = ReportTextFile({}, layout, 4660, "15.12.2026 10:00", 0);
    const std::string utf8 = platform::Cp1251ToUtf8(file);
    const std::string head = "Отчеты из контроллера 4660.\r\nСоздан 15.12.2026 10:00.\r\n";
    ASSERT_EQ(utf8.substr(0, head.size()), head);
    // The search must start at the heading's length in Windows-1251 bytes; the UTF-8 length is
    // larger because of the Cyrillic letters and would start it too far on.
    const size_t columnsEnd = file.find("\r\n", platform::Utf8ToCp1251(head).size());
    const std::string columns = file.substr(platform::Utf8ToCp1251(head).size(),
                                            columnsEnd - platform::Utf8ToCp1251(head).size());
    const std::string dashes = file.substr(columnsEnd + 2);
    const bool newer = layout == ReportLayout::kNewer;
    // In the newer layout the dash line is ten characters shorter than the column line, 277
    // against 287; in the oldest both are 259.
    EXPECT_EQ(columns.size(), newer ? 287u : 259u);  // one byte per character
    EXPECT_EQ(dashes, std::string(newer ? 277 : 259, '-') + "\r\n");
    EXPECT_EQ(columns.back(), newer ? 'D' : ' ');
  }
}

// The newer layout prints three inputs and outputs, the oldest five, so the same bits read "110"
// and "11000". The oldest row also ends before the Lls and card cells. Lls3 is padded with zeros
// to four digits, "0005", while 65535 keeps its five.
TEST(ReportTextFile, RowsByteForByteInWindows1251) {
  QVDRV_Point_t p = SamplePoint();
  p.Flags = 0b011 | (0b100u << 5) | kPointAntennaShort | kPointIgnitionBreak | kPointMoving | (3u << 21) | (2u << 19);
  p.CardState = 3;
  p.CardLength = 2;
  p.CardCode[0] = 0xAB;
  p.CardCode[1] = 0x0C;
  QVDRV_Point_t skipped = p;
  skipped.EventCode = 30;
  const std::vector<QVDRV_Point_t> points = {p, skipped};
  const std::string newer = platform::Utf8ToCp1251(
      "(-) 05.03.2024 07:08:09 |           TIME | 2D (+) 55.750000  | 2D (+) -37.125000  |  270 |   -12  |     60   "
      "|     110   |   0 | 255 |   7 |     123456     |      001    |  0  |      КЗ     |        0        |  Разрыв   "
      "|        0        |     100%     |      1    | 1023 | 65535 | 0005 | ABC");
  const std::string oldest = platform::Utf8ToCp1251(
      "(-) 05.03.2024 07:08:09 |           TIME | 2D (+) 55.750000  | 2D (+) -37.125000  |  270 |   -12  |     60   "
      "|   11000   |   0 | 255 |   7 |     123456     |    00100    |  0  |      КЗ     |        0        |  Разрыв   "
      "|        0        |     100%   |   1");
  EXPECT_EQ(ReportTextRow(p, ReportLayout::kNewer, 0), newer);
  EXPECT_EQ(ReportTextRow(p, ReportLayout::kOldest, 0), oldest);
  const std::string file = ReportTextFile(points, ReportLayout::kNewer, 1, "x", 0);
  // The point with code 30 is last in the list, so finding the other row at the very end shows
  // that nothing was written after it.
  EXPECT_EQ(file.substr(file.size() - newer.size() - 2), newer + "\r\n");
  EXPECT_EQ(file.find("TIME"), file.rfind("TIME"));  // code 30 not written
}

// The text file name takes the id in upper-case hex at full width, not cut to 32 bits as in the
// .lx header. The other two names are built from day, hour, minute and second, without month or
// year; the Dolmet one puts the id in the extension, padded to three digits.
TEST(ReportFileNames, FolderDateAndId) {
  SYSTEMTIME t;
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 4;
  t.wHour = 5;
  t.wMinute = 6;
  t.wSecond = 7;
  EXPECT_EQ(ReportTextFileName("/home/u", 0x1A2B, t), "/home/u/Reports-20260304-1A2B.txt");
  EXPECT_EQ(ReportTextFileName("/home/u", 0x123456789ALL, t), "/home/u/Reports-20260304-123456789A.txt");
  EXPECT_EQ(MakeLxFileName("/srv/Inbox/", t), "/srv/Inbox/04050607.lx");
  EXPECT_EQ(DolmetFileName("/d", 7, t), "/d/04050607.007");
}

}  // namespace
}  // namespace qv
