/*
 * Checks how settings pass between a CAppSettings object and the text file Quorvel.ini in its
 * folder: defaults, parsing, ranges, encodings and saves that fail. Most tests put exact bytes
 * into a temporary folder, read them with one object, write them back and compare the file, often
 * through a second object so that nothing remembered by the first can help. Message boxes are
 * captured instead of shown, and log lines are collected through SetLog, so the tests can tell
 * what the user hears from what is just logged. Two further tests cover the time-of-day text and
 * the program folder without the shared fixture.
 */
#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/app_settings.h"
#include "common/program_folder.h"
#include "common/settings_text.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"
#include "file_limit.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::ReadAll;

// The box expected when the new file could be created but not written in full. The other refusals
// are expected with NotSavedText.
constexpr char kWriteError[] =
    "Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.";

// The box of a refused save: the path, and why in the words of its kind.
std::string NotSavedText(const std::string& path, const std::string& why) {
  // The texts are compared whole, so the line breaks and the brackets around the reason count too.
  return "Настройки программы не записаны в файл:\r\n" + path + "\r\n(" + why +
         ")\r\nИзменения настроек действуют до закрытия программы.";
}
// These two helpers tell the kinds of refusal apart: an existing file that could not be read and
// is left alone, and a new file that could not be created.
std::string NotRead(const std::string& reason) { return "файл не удалось прочитать, он оставлен как был: " + reason; }
std::string NotCreated(const std::string& reason) { return "файл не удалось создать: " + reason; }

// The file of a fresh settings object, line by line as the format says.
const std::string kDefaultFile =
    "COM=1\r\n"
    "BAUD=0\r\n"
    "UpdFilePath=\r\n"
    "LastPhone=\r\n"
    "StopGPRSmode=1\r\n"
    "TimeParam=2\r\n"
    "TimeBias=00:00:00\r\n"
    "InboxFolder=\r\n"
    "LastProfile=Профиль по умолчанию\r\n"
    "PresaleProfilePath=\r\n"
    "QvSetupInfo=0,localhost,19000,20200\r\n";

// The test framework makes a new fixture object for each test, so each one starts with an empty
// folder and no recorded boxes.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }

  // Stores a default profile under the given name. LastProfile is kept in the file as a name and
  // looked up among the folder's profiles, so tests that expect a name to be found call this
  // before they build the settings object. The length 1024 is passed explicitly because the image
  // is binary and may hold zero bytes.
  void PutProfile(const std::string& name) {
    QVDRV_Profile_t p{};
    SetDefaultProfile(p);
    ProfileImage image{};
    SaveProfileImage(image, p);
    test::WriteAll(folder_ / (name + ".qvp"), std::string(reinterpret_cast<char*>(image.Bytes), 1024));
  }
  // Writes the bytes unchanged, so the line ends in a test are exactly the ones the reader meets.
  void PutIni(const std::string& bytes) { test::WriteAll(IniPath(), bytes); }
  std::string IniPath() const { return folder_ / "Quorvel.ini"; }

  test::TempFolder folder_;
  platform::ScopedMessageBoxAnswers boxes_;
};

// Compares whole files, so the order of the keys and the CR LF ends are part of what is checked.
TEST_F(SettingsTest, AFreshObjectWritesTheElevenDefaultLinesByteForByte) {
  CAppSettings settings(folder_.Path());
  EXPECT_EQ(settings.SettingsFilePath(), folder_ / "Quorvel.ini");
  // A missing file gives false, whereas the empty file further down gives true; both leave the
  // defaults in place.
  EXPECT_FALSE(settings.ReadSettings());  // no file: defaults stay, no message
  ASSERT_TRUE(settings.WriteSettings());
  EXPECT_EQ(ReadAll(IniPath()), kDefaultFile);
  EXPECT_TRUE(boxes_.Texts().empty());

  // An empty file reads to its end and gives the same.
  PutIni("");
  CAppSettings fromEmpty(folder_.Path());
  EXPECT_TRUE(fromEmpty.ReadSettings());
  ASSERT_TRUE(fromEmpty.WriteSettings());
  EXPECT_EQ(ReadAll(IniPath()), kDefaultFile);
}

// Gives every key a value other than its default, so a key that is not written or not read back
// cannot pass unnoticed.
TEST_F(SettingsTest, EveryKeyRoundTrips) {
  PutProfile("Лето");
  PutProfile("Зима");
  CAppSettings settings(folder_.Path());
  settings.COM = 12;
  settings.BAUD = 1;
  settings.UpdFilePath = "/home/инженер/прошивки/qv 5.prg";
  settings.LastPhone = "+79001234567";
  settings.StopGPRSmode = false;
  settings.TimeParam = -1;
  // 5 * 3600 + 30 * 60 + 9 is 19809 seconds, which the file shows as 05:30:09.
  settings.TimeBias = TimeOfDay{true, 5 * 3600 + 30 * 60 + 9};
  settings.InboxFolder = "/srv/карта/Inbox";
  // In memory this is an index, in the file a name. With two stored profiles the name has to lead
  // to the right one.
  settings.LastProfile = settings.GetProfileList()->FindByName("Лето");
  settings.PresaleProfilePath = "/home/инженер/Зима.qvp";
  // The constructor takes mode, port, port2 and host, but the file line puts the host second,
  // right after the mode.
  settings.QvSetupInfo = QvSetupInfo(1, 19001, 20201, "relay.example");
  ASSERT_TRUE(settings.WriteSettings());
  EXPECT_EQ(ReadAll(IniPath()),
            "COM=12\r\nBAUD=1\r\nUpdFilePath=/home/инженер/прошивки/qv 5.prg\r\nLastPhone=+79001234567\r\n"
            "StopGPRSmode=0\r\nTimeParam=-1\r\nTimeBias=05:30:09\r\nInboxFolder=/srv/карта/Inbox\r\n"
            "LastProfile=Лето\r\nPresaleProfilePath=/home/инженер/Зима.qvp\r\n"
            "QvSetupInfo=1,relay.example,19001,20201\r\n");

  CAppSettings read(folder_.Path());
  ASSERT_TRUE(read.ReadSettings());
  EXPECT_EQ(read.COM, 12);
  EXPECT_EQ(read.BAUD, 1);
  EXPECT_EQ(read.UpdFilePath, settings.UpdFilePath);
  EXPECT_EQ(read.LastPhone, settings.LastPhone);
  EXPECT_FALSE(read.StopGPRSmode);
  EXPECT_EQ(read.TimeParam, -1);
  EXPECT_EQ(read.TimeBias, settings.TimeBias);
  EXPECT_EQ(read.InboxFolder, settings.InboxFolder);
  EXPECT_EQ(read.GetProfileList()->GetName(read.LastProfile), "Лето");
  EXPECT_EQ(read.PresaleProfilePath, settings.PresaleProfilePath);
  EXPECT_EQ(read.QvSetupInfo.ToString(), "1,relay.example,19001,20201");
}

// A line feed is dropped wherever it stands and a carriage return ends the line. So "CO\nM=5\r\n"
// gives "COM=5", while "COM=5\nBAUD=1\n" never ends a line and leaves COM at its default 1.
TEST_F(SettingsTest, LinesCountOnlyWhenACarriageReturnEndsThem) {
  const struct {
    const char* name;
    std::string file;
    int com;
  } cases[] = {
      {"LF only", "COM=5\nBAUD=1\n", 1},
      {"last line without CR", "COM=5\r\nBAUD=1", 5},
      {"CR only", "COM=5\r", 5},
      {"LF inside a line is dropped", "CO\nM=5\r\n", 5},
      {"the last of two lines wins", "COM=3\r\nCOM=5\r\n", 5},
      {"the last of two lines wins over one out of range", "COM=99\r\nCOM=5\r\n", 5},
      {"leading blanks and a sign", "COM= \t+12abc\r\n", 12},
      {"key not at the start", " COM=5\r\nxCOM=6\r\n", 1},
      {"keys are case-sensitive", "com=5\r\n", 1},
      {"key without '='", "COM5\r\n", 1},
      {"damaged bytes", "\xff\r\xfe=COM=9\r\nCOM=7\x01zz\r\n\x01", 7},
  };
  for (const auto& c : cases) {
    PutIni(c.file);
    CAppSettings settings(folder_.Path());
    EXPECT_TRUE(settings.ReadSettings()) << c.name;
    EXPECT_EQ(settings.COM, c.com) << c.name;
    // BAUD stays 0 even where the file has "BAUD=1", because no carriage return ends that text.
    EXPECT_EQ(settings.BAUD, 0) << c.name;
  }
  EXPECT_TRUE(boxes_.Texts().empty());
}

// The numbers of a line as the C conversion reads them, before any range.
TEST_F(SettingsTest, NumbersAreTheLeadingDecimalOfTheirValue) {
  // Numbers too large for 32 bits stop at the nearest end of the range instead of wrapping. The
  // lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int before
  // the minus is applied.
  const struct {
    const char* line;
    int32_t value;
  } cases[] = {
      {"COM= \t-12abc", -12},
      {"COM=abc", 0},
      {"COM=99999999999999999999", 2147483647},
      {"COM=-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    CAppSettings settings(folder_.Path());
    // Parsing one line directly shows the raw number; -12 stays in COM here although a full read
    // would replace it.
    settings.ParseSettingsLine(c.line);
    EXPECT_EQ(settings.COM, c.value) << c.line;
  }
}

// A number outside its range gives its default, with one log line, and the
// next write stores the default; the ends of each range are kept.
TEST_F(SettingsTest, NumbersOutsideTheirRangeGiveTheDefaultWithOneLogLine) {
  using Field = int32_t (*)(const CAppSettings&);
  // Lambdas without captures convert to plain function pointers, so the table can name the field
  // each case looks at.
  const Field com = [](const CAppSettings& s) { return s.COM; };
  const Field baud = [](const CAppSettings& s) { return s.BAUD; };
  const Field time = [](const CAppSettings& s) { return s.TimeParam; };
  const Field mode = [](const CAppSettings& s) { return s.QvSetupInfo.mode; };
  const Field port = [](const CAppSettings& s) { return s.QvSetupInfo.port; };
  const Field port2 = [](const CAppSettings& s) { return s.QvSetupInfo.port2; };
  // The number is first cut to 32 bits and then checked, so twenty nines are logged as 2147483647.
  // TimeParam has a gap at 0 between its two ranges. The parts of QvSetupInfo fall back one by
  // one: a mode of 3 becomes 0 while the host and both ports of that line are kept.
  const struct {
    const char* line;
    Field field;
    const char* logged;   // what the log line says after the path
    int32_t fallback;     // what the settings then hold
    const char* written;  // the line the next write holds
  } cases[] = {
      {"COM=99999999999999999999", com, "COM=2147483647 is outside 1..32, the default 1 is taken", 1, "COM=1"},
      {"COM=0", com, "COM=0 is outside 1..32, the default 1 is taken", 1, "COM=1"},
      {"COM=33", com, "COM=33 is outside 1..32, the default 1 is taken", 1, "COM=1"},
      {"COM=-5", com, "COM=-5 is outside 1..32, the default 1 is taken", 1, "COM=1"},
      {"BAUD=2", baud, "BAUD=2 is outside 0..1, the default 0 is taken", 0, "BAUD=0"},
      {"BAUD=-1", baud, "BAUD=-1 is outside 0..1, the default 0 is taken", 0, "BAUD=0"},
      {"TimeParam=0", time, "TimeParam=0 is outside -3..-1 and 1..3, the default 2 is taken", 2, "TimeParam=2"},
      {"TimeParam=4", time, "TimeParam=4 is outside -3..-1 and 1..3, the default 2 is taken", 2, "TimeParam=2"},
      {"TimeParam=-2147483648", time, "TimeParam=-2147483648 is outside -3..-1 and 1..3, the default 2 is taken", 2,
       "TimeParam=2"},
      {"QvSetupInfo=3,relay.example,19001,20201", mode, "QvSetupInfo mode=3 is outside 0..2, the default 0 is taken", 0,
       "QvSetupInfo=0,relay.example,19001,20201"},
      {"QvSetupInfo=1,relay.example,0,20201", port,
       "QvSetupInfo port=0 is outside 1..65535, the default 19000 is taken", 19000,
       "QvSetupInfo=1,relay.example,19000,20201"},
      {"QvSetupInfo=2,relay.example,19001,65536", port2,
       "QvSetupInfo port2=65536 is outside 1..65535, the default 20200 is taken", 20200,
       "QvSetupInfo=2,relay.example,19001,20200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PutIni(std::string(c.line) + "\r\n");
    CAppSettings settings(folder_.Path());
    std::vector<std::string> lines;
    settings.SetLog([&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(settings.ReadSettings());
    EXPECT_EQ(c.field(settings), c.fallback);
    // Comparing the whole vector also proves that nothing else was logged.
    EXPECT_EQ(lines, std::vector<std::string>{IniPath() + ": " + c.logged});
    ASSERT_TRUE(settings.WriteSettings());
    EXPECT_NE(ReadAll(IniPath()).find(std::string(c.written) + "\r\n"), std::string::npos);
    CAppSettings again(folder_.Path());
    again.SetLog([&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(again.ReadSettings());
    // lines still holds the entry of the first read, so a size of 1 means that the second read
    // added none.
    EXPECT_EQ(lines.size(), 1u);  // the default is in range: no second line
  }

  // The ends of every range are taken as they are, without a line.
  PutIni("COM=32\r\nBAUD=1\r\nTimeParam=-3\r\nQvSetupInfo=2,relay.example,1,65535\r\n");
  CAppSettings ends(folder_.Path());
  std::vector<std::string> lines;
  ends.SetLog([&](const std::string& line) { lines.push_back(line); });
  ASSERT_TRUE(ends.ReadSettings());
  EXPECT_EQ(ends.COM, 32);
  EXPECT_EQ(ends.BAUD, 1);
  EXPECT_EQ(ends.TimeParam, -3);
  EXPECT_EQ(ends.QvSetupInfo.ToString(), "2,relay.example,1,65535");
  EXPECT_TRUE(lines.empty());
  // The file above can test one value for each key, so the remaining ends are read one at a time,
  // among them -1 and 1 on both sides of the gap.
  for (const char* line : {"COM=1", "TimeParam=-1", "TimeParam=1", "TimeParam=3"}) {
    PutIni(std::string(line) + "\r\n");
    CAppSettings settings(folder_.Path());
    settings.SetLog([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(settings.ReadSettings());
  }
  EXPECT_TRUE(lines.empty());
}

// Blanks in a text value are kept, any nonzero flag such as 7 counts as true and is written back
// as 1, and 12:15 PM is a quarter past noon, 44100 seconds. The comma inside the quotes does not
// split the host, and the quotes stay part of it.
TEST_F(SettingsTest, ValuesAreReadAsTheFormatSays) {
  PutProfile("A");
  PutIni(
      "UpdFilePath= /with blank \r\n"
      "StopGPRSmode=7\r\n"
      "TimeParam=3\r\n"
      "TimeBias=12:15 PM\r\n"
      "LastProfile=Нет такого\r\n"
      "QvSetupInfo=2,\"a,b\",1,2\r\n");
  CAppSettings settings(folder_.Path());
  // Starts from 1 so that the fall to 0 for an unknown profile name can be seen.
  settings.LastProfile = 1;
  ASSERT_TRUE(settings.ReadSettings());
  EXPECT_EQ(settings.UpdFilePath, " /with blank ");
  EXPECT_TRUE(settings.StopGPRSmode);
  EXPECT_EQ(settings.TimeParam, 3);
  EXPECT_EQ(settings.TimeBias, (TimeOfDay{true, 12 * 3600 + 15 * 60}));
  EXPECT_EQ(settings.LastProfile, 0);
  EXPECT_EQ(settings.QvSetupInfo.mode, 2);
  EXPECT_EQ(settings.QvSetupInfo.GetHost(), "\"a,b\"");
  ASSERT_TRUE(settings.WriteSettings());
  const std::string written = ReadAll(IniPath());
  EXPECT_NE(written.find("\r\nStopGPRSmode=1\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nTimeBias=12:15:00\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nLastProfile=Профиль по умолчанию\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nQvSetupInfo=2,\"a,b\",1,2\r\n"), std::string::npos);

  // Reading resets the time settings first, also when the file lacks them.
  PutIni("COM=2\r\n");
  // Both values differ from the defaults, so the read must have reset them: the file holds no line
  // for either.
  settings.TimeParam = 1;
  settings.TimeBias = TimeOfDay{false, 0};
  ASSERT_TRUE(settings.ReadSettings());
  EXPECT_EQ(settings.TimeParam, 2);
  EXPECT_EQ(settings.TimeBias, TimeOfDay{});
  unlink(IniPath().c_str());
  settings.TimeParam = 1;
  // The read fails because the file is gone, yet TimeParam has gone back to 2, so the reset does
  // not depend on a file being there.
  EXPECT_FALSE(settings.ReadSettings());
  EXPECT_EQ(settings.TimeParam, 2);
}

// Hour 12 is the special case of the 12-hour form: 12:00:00 AM is 0 and 12:30:00 pm is 45000
// seconds, while 1:02:03 PM adds twelve hours and gives 46923. An hour of 13 with PM is refused,
// and so are one-digit minutes and text after the time.
TEST(SettingsTimeOfDay, ReadsTheFormsOfTheUsualLocalesAndMarksTheRestInvalid) {
  const struct {
    const char* text;
    bool valid;
    int seconds;
  } cases[] = {
      {"00:00:00", true, 0},
      {"0:00:00", true, 0},
      {"23:59:59", true, 86399},
      {"9:05", true, 9 * 3600 + 300},
      {"12:00:00 AM", true, 0},
      {"12:30:00 pm", true, 12 * 3600 + 1800},
      {"1:02:03 PM", true, 13 * 3600 + 123},
      {" 7:00:00 ", true, 7 * 3600},
      {"Invalid DateTime", false, 0},
      {"", false, 0},
      {"24:00:00", false, 0},
      {"10:60:00", false, 0},
      {"13:00 PM", false, 0},
      {"10:5:00", false, 0},
      {"10:00:00 x", false, 0},
      {"2024-01-31 10:00:00", false, 0},
  };
  for (const auto& c : cases) {
    const TimeOfDay t = ParseTimeOfDay(c.text);
    EXPECT_EQ(t.valid, c.valid) << c.text;
    // For an invalid time just the flag is checked, so the seconds that come with it are not part
    // of the rule.
    if (c.valid) {
      EXPECT_EQ(t.seconds, c.seconds) << c.text;
    }
  }
  EXPECT_EQ(FormatTimeOfDay(TimeOfDay{false, 0}), "Invalid DateTime");
  EXPECT_EQ(FormatTimeOfDay(TimeOfDay{true, 3600 + 2 * 60 + 3}), "01:02:03");
}

// A TimeBias that does not parse keeps the default, and what is written is
// always a time the reader takes.
TEST_F(SettingsTest, AnInvalidTimeBiasKeepsTheDefaultAndIsNeverWrittenInvalid) {
  // The good line comes first on purpose: the bad one after it must bring back the default
  // 00:00:00 and not leave 09:30:00 standing.
  for (const char* text : {"half past nine", "Invalid DateTime", "", "25:00:00"}) {
    SCOPED_TRACE(text);
    PutIni(std::string("TimeBias=09:30:00\r\nTimeBias=") + text + "\r\n");
    CAppSettings settings(folder_.Path());
    ASSERT_TRUE(settings.ReadSettings());
    EXPECT_EQ(settings.TimeBias, TimeOfDay{});
    ASSERT_TRUE(settings.WriteSettings());
    EXPECT_NE(ReadAll(IniPath()).find("\r\nTimeBias=00:00:00\r\n"), std::string::npos);
  }
  CAppSettings settings(folder_.Path());
  // The 3600 seconds must not reach the file as 01:00:00, because the flag says that the time is
  // invalid.
  settings.TimeBias = TimeOfDay{false, 3600};
  ASSERT_TRUE(settings.WriteSettings());
  const std::string written = ReadAll(IniPath());
  EXPECT_EQ(written.find("Invalid DateTime"), std::string::npos);
  EXPECT_NE(written.find("\r\nTimeBias=00:00:00\r\n"), std::string::npos);
}

// The stored profile has a UTF-8 name and the file a Windows-1251 one, so the lookup succeeds just
// when the text is converted first. The next write then stores it as UTF-8.
TEST_F(SettingsTest, TextsOfTheWindowsProgramInWindows1251StayReadable) {
  PutProfile("Летний");
  // "Летний" and "Диспетчер" in Windows-1251.
  PutIni("LastProfile=\xCB\xE5\xF2\xED\xE8\xE9\r\nLastPhone=\xC4\xE8\xF1\xEF\xE5\xF2\xF7\xE5\xF0\r\n");
  CAppSettings settings(folder_.Path());
  ASSERT_TRUE(settings.ReadSettings());
  EXPECT_EQ(settings.GetProfileList()->GetName(settings.LastProfile), "Летний");
  EXPECT_EQ(settings.LastPhone, "Диспетчер");
  ASSERT_TRUE(settings.WriteSettings());
  EXPECT_NE(ReadAll(IniPath()).find("\r\nLastProfile=Летний\r\n"), std::string::npos);

  EXPECT_TRUE(IsValidUtf8("Летний ё №"));
  // 0xCB announces a two-byte character, but 0xE5 cannot continue one, which is how such text is
  // told from UTF-8.
  EXPECT_FALSE(IsValidUtf8("\xCB\xE5"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xD0"));          // cut short
  // In Windows-1251 the letter ё is 0xB8, outside the block from 0xC0 that holds the rest of the
  // alphabet, so it needs its own check.
  EXPECT_EQ(SettingsTextFromFile("\xB8\xEB\xEA\xE0"), "ёлка");
}

// The old file must survive a write that breaks off partway, and the changed COM must not show up
// in it.
TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  CAppSettings settings(folder_.Path());
  ASSERT_TRUE(settings.WriteSettings());
  settings.COM = 4;
  {
    // The default file is longer than 50 bytes, so the write starts and then fails. The block ends
    // the limit before the checks below.
    test::ScopedFileSizeLimit limit(50);  // the disk is full after 50 bytes
    EXPECT_FALSE(settings.WriteSettings());
  }
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kWriteError});
  EXPECT_EQ(boxes_.Requests().back().type, platform::MB_ICONERROR);
  EXPECT_EQ(ReadAll(IniPath()), kDefaultFile);
  // One entry in the folder means that no half-written file was left beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);

  // A folder under a regular file cannot take the file: false, and the first
  // such save says where and why.
  test::WriteAll(folder_ / "plain", "");
  CAppSettings nowhere(folder_ / "plain");
  // Two saves fail here but one more box appears. The earlier write error has not used up that
  // single notice.
  EXPECT_FALSE(nowhere.WriteSettings());
  EXPECT_FALSE(nowhere.WriteSettings());
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::string>{kWriteError, NotSavedText(folder_ / "plain/Quorvel.ini",
                                                                                NotCreated(std::strerror(ENOTDIR)))}));
}

TEST_F(SettingsTest, AFolderWithoutWritePermissionKeepsTheOldFile) {
  CAppSettings settings(folder_.Path());
  ASSERT_TRUE(settings.WriteSettings());
  settings.COM = 4;
  {
    test::ScopedUnprivileged unprivileged(folder_.Path());
    // A process with full privileges could write despite the folder's permissions, so the test is
    // meaningful only when they were really dropped.
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_FALSE(settings.WriteSettings());
  }
  chmod(folder_.Path().c_str(), 0700);
  // The reason is the system's own text for EACCES, built with strerror so that the comparison
  // does not depend on its wording.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{NotSavedText(IniPath(), NotCreated(std::strerror(EACCES)))});
  EXPECT_EQ(boxes_.Requests().back().type, platform::MB_ICONERROR);
  EXPECT_EQ(ReadAll(IniPath()), kDefaultFile);
}

// Two objects share one file. The first has read an empty path, the second then saves a new one,
// and the first saves COM = 3 with its old copy. The path in the file must win, because the first
// object did not change it.
TEST_F(SettingsTest, AStaleCopyNeverUndoesThePreSaleFileChosenOnAMainPage) {
  CAppSettings mainDialog(folder_.Path());
  ASSERT_TRUE(mainDialog.WriteSettings());
  mainDialog.ReadSettings();

  CAppSettings mainPage(folder_.Path());
  mainPage.ReadSettings();
  mainPage.PresaleProfilePath = "/profiles/presale.qvp";
  ASSERT_TRUE(mainPage.WriteSettings());

  mainDialog.COM = 3;
  ASSERT_TRUE(mainDialog.WriteSettings());
  CAppSettings check(folder_.Path());
  ASSERT_TRUE(check.ReadSettings());
  EXPECT_EQ(check.COM, 3);
  EXPECT_EQ(check.PresaleProfilePath, "/profiles/presale.qvp");
  // The save also brings the newer path into the object, so its copy is no longer stale.
  EXPECT_EQ(mainDialog.PresaleProfilePath, "/profiles/presale.qvp");

  // A path the object sets itself is written as it is.
  mainDialog.PresaleProfilePath = "/profiles/other.qvp";
  ASSERT_TRUE(mainDialog.WriteSettings());
  ASSERT_TRUE(check.ReadSettings());
  EXPECT_EQ(check.PresaleProfilePath, "/profiles/other.qvp");
}

// A file of 1 MiB is read to its last line; one byte more and it is not read,
// is named in the log, and the next write leaves it as it was.
TEST_F(SettingsTest, AFileOfTheLimitIsReadAndOneByteMoreIsLeftAsItWas) {
  const size_t limit = 1u << 20;
  // This line has 24 bytes and the tail 9. The loop stops after 43690 lines, 1048560 bytes, and 7
  // letters fill the gap to exactly 1048576.
  const std::string line = "LastPhone=+79001234567\r\n";
  const std::string tail = "\r\nCOM=7\r\n";
  std::string file;
  while (file.size() + line.size() + tail.size() <= limit) file += line;
  // The tail begins with CR LF, which ends this filler line, so COM=7 starts on a line of its own.
  file.append(limit - tail.size() - file.size(), 'x');  // a line of no key
  file += tail;
  ASSERT_EQ(file.size(), limit);

  std::vector<std::string> log;
  PutIni(file);
  CAppSettings settings(folder_.Path());
  settings.SetLog([&](const std::string& text) { log.push_back(text); });
  ASSERT_TRUE(settings.ReadSettings());
  EXPECT_EQ(settings.COM, 7);
  EXPECT_EQ(settings.LastPhone, "+79001234567");
  EXPECT_TRUE(log.empty());

  // One byte at the front makes 1048577. Nothing is taken from the file then, so COM below is the
  // default 1 and not 7.
  file.insert(0, "x");
  PutIni(file);
  CAppSettings larger(folder_.Path());
  larger.SetLog([&](const std::string& text) { log.push_back(text); });
  EXPECT_FALSE(larger.ReadSettings());
  EXPECT_EQ(larger.COM, 1);
  larger.COM = 4;
  EXPECT_FALSE(larger.WriteSettings());
  EXPECT_EQ(ReadAll(IniPath()), file);
  EXPECT_EQ(log, (std::vector<std::string>{
                     IniPath() + ": settings not read: larger than 1048576 bytes",
                     IniPath() + ": settings not saved, the file could not be read: larger than 1048576 bytes"}));
  // The refused read and the refused write each have a log line, but just the write shows a box.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{NotSavedText(IniPath(), NotRead("larger than 1048576 bytes"))});
}

// Every save the file refuses keeps its log line; the user hears of it at the
// first one only, over any settings object of the run, and the file stays.
TEST_F(SettingsTest, ARefusedSaveSaysSoOnceWithThePathAndTheReason) {
  // The zero byte is appended as a character because a string built from a literal would end at
  // it. It is what makes the reader treat the file as binary.
  const std::string binary = std::string("COM=5\r\n") + '\0' + "\r\n";
  PutIni(binary);
  std::vector<std::string> log;
  CAppSettings settings(folder_.Path());
  settings.SetLog([&](const std::string& text) { log.push_back(text); });
  EXPECT_FALSE(settings.ReadSettings());
  EXPECT_TRUE(boxes_.Texts().empty());  // reading says nothing
  settings.StopGPRSmode = false;
  EXPECT_FALSE(settings.WriteSettings());
  settings.COM = 3;
  EXPECT_FALSE(settings.WriteSettings());
  // This object has no log set, so three saves fail but log holds two lines for them. The box is
  // not repeated either, although the object is a new one.
  CAppSettings page(folder_.Path());
  page.PresaleProfilePath = "/profiles/presale.qvp";
  EXPECT_FALSE(page.WriteSettings());
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{NotSavedText(IniPath(), NotRead("binary data, not text"))});
  EXPECT_EQ(boxes_.Requests().front().type, platform::MB_ICONERROR);
  const std::string line = IniPath() + ": settings not saved, the file could not be read: binary data, not text";
  EXPECT_EQ(std::count(log.begin(), log.end(), line), 2);
  EXPECT_EQ(ReadAll(IniPath()), binary);
  EXPECT_FALSE(settings.StopGPRSmode);  // kept in memory
  EXPECT_EQ(settings.COM, 3);
}

TEST(AppProgramFolder, FollowsTheOverrideWithoutTrailingSlash) {
  const char* saved = std::getenv("QV_PROGRAM_DIR");
  // A copy is kept because setenv may invalidate the pointer that getenv returned.
  const std::string before = saved ? saved : "";
  setenv("QV_PROGRAM_DIR", "/opt/quorvel/", 1);
  EXPECT_EQ(GetProgramFolder(), "/opt/quorvel");
  // A variable that was unset is removed again instead of being set to an empty text, so later
  // tests find the environment as it was.
  if (saved)
    setenv("QV_PROGRAM_DIR", before.c_str(), 1);
  else
    unsetenv("QV_PROGRAM_DIR");
  // These checks run with the original environment, so they hold for whatever folder applies
  // there, overridden or not.
  EXPECT_FALSE(GetProgramFolder().empty());
  EXPECT_NE(GetProgramFolder().back(), '/');
}

}  // namespace
}  // namespace qv
