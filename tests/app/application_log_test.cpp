#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/application_log.h"
#include "app/local_time_text.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using std::chrono::system_clock;
using test::Eventually;
using test::ReadAll;

// A local wall-clock time as an instant, whatever the time zone.
system_clock::time_point Local(int year, int month, int day, int hour, int minute, int second, int micros = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return system_clock::from_time_t(std::mktime(&t)) + std::chrono::microseconds(micros);
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetClock(system_clock::time_point when) { now_->store(when.time_since_epoch().count()); }

  std::unique_ptr<LogFileEx> MakeLog(int writeRepeats = 1, const std::string& folder = {}) {
    auto now = now_;
    auto writerCalls = writerCalls_;
    const auto testThread = std::this_thread::get_id();
    return std::make_unique<LogFileEx>(folder.empty() ? logFolder_ : folder, 30, writeRepeats, [=] {
      const auto when = system_clock::time_point(system_clock::duration(now->load()));
      if (std::this_thread::get_id() != testThread) ++*writerCalls;
      return when;
    });
  }

  // The writer reads the clock when it wakes (at its start also for the
  // search), once per line and before it sleeps again, so three readings
  // after the count taken before the Add mean that the line's file was
  // chosen: the writer does not read the clock while it sleeps.
  void AddAndWaitUntilWritten(LogFileEx& log, const std::string& message) {
    const int start = writerCalls_->load();
    log.Add(message);
    ASSERT_TRUE(Eventually([&] { return writerCalls_->load() >= start + 3; }));
  }

  bool FileHolds(const std::string& path, const std::string& bytes) {
    return Eventually([&] { return ReadAll(path) == bytes; });
  }

  test::TempFolder temp_;
  std::string logFolder_ = temp_ / "QS_Log/";
  std::shared_ptr<std::atomic<int>> writerCalls_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<system_clock::rep>> now_ = std::make_shared<std::atomic<system_clock::rep>>(
      system_clock::now().time_since_epoch().count());
};

TEST(LogTimeText, SimpleFormOfBoostWithMicrosecondsOnlyWhenNotZero) {
  EXPECT_EQ(LocalTimeText(Local(2024, 1, 31, 14, 5, 7)), "2024-Jan-31 14:05:07");
  EXPECT_EQ(LocalTimeText(Local(2024, 1, 31, 14, 5, 7, 123456)), "2024-Jan-31 14:05:07.123456");
  EXPECT_EQ(LocalTimeText(Local(2023, 12, 1, 0, 0, 0, 1)), "2023-Dec-01 00:00:00.000001");
  EXPECT_EQ(LocalDateText(Local(2024, 1, 31, 23, 59, 59), "%Y%m%d"), "20240131");
}

TEST_F(LogFileTest, WritesStampedLinesWithCrLfToTheFileOfTheDay) {
  SetClock(Local(2024, 1, 31, 14, 5, 7));
  auto log = MakeLog();
  EXPECT_EQ(log->GetFileName(), logFolder_ + "20240131.log");
  EXPECT_EQ(log->Add("abc"), 1);
  SetClock(Local(2024, 1, 31, 14, 5, 7, 123456));
  log->Add("Порт COM3 открыт");
  const std::string firstDay =
      "2024-Jan-31 14:05:07: abc\r\n"
      "2024-Jan-31 14:05:07.123456: Порт COM3 открыт\r\n";
  EXPECT_TRUE(FileHolds(logFolder_ + "20240131.log", firstDay));

  // The next day's lines go to the next day's file.
  SetClock(Local(2024, 2, 1, 0, 0, 1));
  log->Add("next");
  EXPECT_TRUE(FileHolds(logFolder_ + "20240201.log", "2024-Feb-01 00:00:01: next\r\n"));
  EXPECT_EQ(ReadAll(logFolder_ + "20240131.log"), firstDay);
}

TEST_F(LogFileTest, RepeatedLinesAreWrittenOnceOnlyWithoutWriteRepeats) {
  SetClock(Local(2024, 3, 1, 10, 0, 0));
  auto once = MakeLog(0, temp_ / "once");
  once->Add("same");
  once->Add("same");
  once->Add("other");
  EXPECT_TRUE(FileHolds(temp_ / "once/20240301.log", "2024-Mar-01 10:00:00: same\r\n2024-Mar-01 10:00:00: other\r\n"));

  auto every = MakeLog(1, temp_ / "every");
  every->Add("same");
  every->Add("same");
  EXPECT_TRUE(FileHolds(temp_ / "every/20240301.log", "2024-Mar-01 10:00:00: same\r\n2024-Mar-01 10:00:00: same\r\n"));
}

TEST_F(LogFileTest, DeletesOnlyLogFilesCreatedThirtyOneOrMoreDaysAgo) {
  const auto created = system_clock::now();
  auto log = MakeLog();
  // The writer's start (its day, search and sleep) is behind it, today.
  ASSERT_TRUE(Eventually([&] { return writerCalls_->load() >= 3; }));
  test::WriteAll(logFolder_ + "20240101.log", "old\r\n");
  test::WriteAll(logFolder_ + "notes.txt", "keep\r\n");
  test::WriteAll(logFolder_ + "20240101.LOG", "other case\r\n");
  ASSERT_EQ(mkdir((logFolder_ + "folder.log").c_str(), 0700), 0);

  SetClock(created + std::chrono::hours(30 * 24 + 23));
  EXPECT_EQ(log->DeleteOldFiles(), 1);
  EXPECT_TRUE(test::Exists(logFolder_ + "20240101.log"));

  // The writer deletes it when it wakes on the new day (here for a line).
  SetClock(created + std::chrono::hours(31 * 24) + std::chrono::seconds(1));
  log->Add("a new day");
  EXPECT_TRUE(Eventually([&] { return !test::Exists(logFolder_ + "20240101.log"); }));
  EXPECT_TRUE(test::Exists(logFolder_ + "notes.txt"));
  EXPECT_TRUE(test::Exists(logFolder_ + "20240101.LOG"));
  EXPECT_TRUE(test::Exists(logFolder_ + "folder.log"));

  // A file dated in the future is no older than the keep days.
  SetClock(created - std::chrono::hours(40 * 24));
  test::WriteAll(logFolder_ + "future.log", "x");
  EXPECT_EQ(log->DeleteOldFiles(), 1);
  EXPECT_TRUE(test::Exists(logFolder_ + "future.log"));
}

// The local date of an instant, at a given time of that day.
system_clock::time_point SameDayAt(system_clock::time_point when, int hour, int minute, int second, int micros = 0) {
  const std::time_t t = system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  return Local(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, second, micros);
}

TEST_F(LogFileTest, AnIdleWriterNeitherPollsNorSearchesTheFolder) {
  SetClock(SameDayAt(system_clock::now(), 12, 0, 0));
  auto log = MakeLog();
  // Waking, the start's search and going to sleep.
  ASSERT_TRUE(Eventually([&] { return writerCalls_->load() >= 3; }));
  const int asleep = writerCalls_->load();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LE(writerCalls_->load(), asleep + 1);  // a spurious wake at most

  log->Add("wakes it");
  EXPECT_TRUE(
      FileHolds(log->GetFileName(), LocalTimeText(SameDayAt(system_clock::now(), 12, 0, 0)) + ": wakes it\r\n"));
}

TEST_F(LogFileTest, ExpiredFilesGoAtTheStartAndAtMidnightWithoutALine) {
  const auto created = system_clock::now();
  const auto later = created + std::chrono::hours(40 * 24);
  std::filesystem::create_directories(logFolder_);
  test::WriteAll(logFolder_ + "old-at-start.log", "x");
  SetClock(SameDayAt(later, 12, 0, 0));
  auto log = MakeLog();
  EXPECT_TRUE(Eventually([&] { return !test::Exists(logFolder_ + "old-at-start.log"); }));
  ASSERT_TRUE(Eventually([&] { return writerCalls_->load() >= 3; }));  // its search is over

  // Old by now, but the day has not changed since the start.
  test::WriteAll(logFolder_ + "old-at-midnight.log", "x");
  SetClock(SameDayAt(later, 23, 59, 59, 800000));
  log->Add("shortly before midnight");  // the writer sleeps until midnight from now on
  EXPECT_TRUE(FileHolds(log->GetFileName(),
                        LocalTimeText(SameDayAt(later, 23, 59, 59, 800000)) + ": shortly before midnight\r\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(test::Exists(logFolder_ + "old-at-midnight.log"));

  SetClock(SameDayAt(later + std::chrono::hours(24), 0, 0, 0, 500000));
  EXPECT_TRUE(Eventually([&] { return !test::Exists(logFolder_ + "old-at-midnight.log"); }));
}

TEST_F(LogFileTest, AFullDiskOrAMissingFolderLosesLinesButNeverEndsTheProgram) {
  SetClock(Local(2024, 5, 10, 8, 0, 0));
  auto log = MakeLog();
  ASSERT_EQ(symlink("/dev/full", (logFolder_ + "20240510.log").c_str()), 0);
  AddAndWaitUntilWritten(*log, "lost on a full disk");
  SetClock(Local(2024, 5, 11, 8, 0, 0));
  log->Add("written again");
  EXPECT_TRUE(FileHolds(logFolder_ + "20240511.log", "2024-May-11 08:00:00: written again\r\n"));

  // A log folder under a regular file cannot be created or written.
  test::WriteAll(temp_ / "plain", "");
  auto nowhere = MakeLog(1, temp_ / "plain/QS_Log/");
  EXPECT_EQ(nowhere->Add("nowhere"), 1);
  EXPECT_EQ(nowhere->DeleteOldFiles(), 0);
}

TEST_F(LogFileTest, CreatesItsFolderAndStopsPromptlyWhenDestroyed) {
  ASSERT_FALSE(test::Exists(logFolder_));
  for (int i = 0; i < 20; ++i) {
    auto log = MakeLog();
    log->Add("line " + std::to_string(i));
  }
  struct stat st {};
  ASSERT_EQ(stat(logFolder_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
}  // namespace qv
