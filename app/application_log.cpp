/*
 * Passes log lines from the calling threads to one writer thread through queue_, which, like
 * stop_, is shared under queueLock_. Add stamps a message, and PushLine queues it and wakes the
 * writer. WriterThread takes lines from the front, hands each to WriteLines, then sleeps in
 * WaitForWork; each pass of its loop first compares the date and may run DeleteOldFiles. clock_ is
 * called by Add on the caller's thread and by the writer on its own, so a clock passed in must
 * stand calls from both.
 */
#include "app/application_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>

#include <boost/chrono/duration.hpp>

#include "app/local_time_text.h"
#include "app/log_file_error.h"
#include "common/format_std_string.h"
#include "common/unique_fd.h"

namespace qv {

namespace {

constexpr const char* kLogExtension = ".log";
// The longest sleep of an idle writer: a wall clock set forward or back is
// noticed within it.
constexpr auto kLongestSleep = std::chrono::seconds(60);

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Text-mode output: every LF goes to the disk as CR LF.
std::string WithCrLf(const std::string& line) {
  std::string out;
  out.reserve(line.size() + 2);
  for (const char c : line) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The creation time where the file system keeps one, else the last change.
bool FileCreationTime(const std::string& path, std::chrono::system_clock::time_point& created) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &sx) != 0) return false;
  // statx can succeed without a creation time, so the mask tells whether stx_btime was filled.
  const struct statx_timestamp& ts = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  created = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
  return true;
}

// The age in whole days, rounded by half a second away from zero.
long WholeDaysBetween(std::chrono::system_clock::time_point created, std::chrono::system_clock::time_point now) {
  // With 30 keep days, a file 30 days and 23 hours old gives 30 and stays; one 0.4 seconds short
  // of 31 days gives 31 and goes.
  const double days = std::chrono::duration<double>(now - created).count() / 86400.0;
  const double halfSecond = 0.5 / 86400.0;
  return static_cast<long>(std::trunc(days < 0 ? days - halfSecond : days + halfSecond));
}

// The time left until the next local midnight.
std::chrono::system_clock::duration UntilNextLocalDay(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_mday += 1;
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  // -1 lets mktime work out daylight saving for that midnight, so a day of 23 or 25 hours is
  // measured right.
  local.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&local);
  if (midnight == static_cast<std::time_t>(-1)) return kLongestSleep;
  return std::chrono::system_clock::from_time_t(midnight) - now;
}

}  // namespace

LogFileEx::LogFileEx(std::string folder, int keepDays, int writeRepeats, Clock clock)
    : folder_(std::move(folder)), keepDays_(keepDays), writeRepeats_(writeRepeats), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  if (!folder_.empty()) mkdir(folder_.c_str(), 0777);  // errors lose lines later, silently
  // Last, because the writer uses the members at once.
  StartThread();
}

LogFileEx::~LogFileEx() {
  {
    boost::lock_guard<boost::mutex> guard(queueLock_);
    // Set under the lock, so the writer cannot miss it between testing stop_ and starting to wait.
    stop_ = true;
  }
  wake_.notify_all();
  // The writer uses the members, so it must end before they are destroyed.
  if (writer_.joinable()) writer_.join();
}

int LogFileEx::Add(const std::string& message) {
  PushLine(FormatStdString("%s: %s\n", LocalTimeText(clock_()).c_str(), message.c_str()));
  return 1;
}

int LogFileEx::StartThread() {
  if (!writer_.joinable()) writer_ = boost::thread(&LogFileEx::WriterThread, this);
  return 1;
}

void LogFileEx::PushLine(const std::string& line) {
  {
    boost::lock_guard<boost::mutex> guard(queueLock_);
    queue_.Add(line);
  }
  wake_.notify_one();
}

bool LogFileEx::TakeLine(int index, std::string& line) {
  // Testing and removing share one lock, which is released before the disk is touched, so a slow
  // disk does not hold up Add.
  boost::lock_guard<boost::mutex> guard(queueLock_);
  if (queue_.GetCount() == 0) return false;
  line = queue_.GetAt(index);
  queue_.RemoveAt(index);
  return true;
}

std::string LogFileEx::GetFileName() const {
  return folder_ + LocalDateText(clock_(), dateFormat_.c_str()) + kLogExtension;
}

void LogFileEx::WriteLines(const std::string& line) {
  if (!writeRepeats_ && line == lastLine_) return;
  try {
    lastLine_ = line;
    const std::string bytes = WithCrLf(line);
    // The name is worked out for each line, so the first line written after midnight starts the
    // new day's file, even if it was stamped before.
    UniqueFd fd(open(GetFileName().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (!fd) return;
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fd.Get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // a full disk: the rest of the line is lost
      done += static_cast<size_t>(n);
    }
  } catch (...) {
    throw LogFileError::LogFileErrorWrite{};
  }
}

int LogFileEx::DeleteOldFiles() {
  namespace fs = std::filesystem;
  try {
    std::error_code ec;
    // An empty folder_ makes GetFileName give a bare name, so the working directory is searched.
    fs::directory_iterator it(folder_.empty() ? fs::path(".") : fs::path(folder_), ec);
    if (ec) return 0;
    const auto now = clock_();
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) return 0;
      const std::string name = it->path().filename().string();
      if (!EndsWith(name, kLogExtension)) continue;
      std::error_code typeError;
      // is_regular_file follows links, so links are ruled out separately.
      if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
      std::chrono::system_clock::time_point created;
      const std::string path = it->path().string();
      if (!FileCreationTime(path, created)) continue;
      if (keepDays_ < WholeDaysBetween(created, now)) unlink(path.c_str());  // a failure is tried again the next day
    }
    // A failed increment gives the end iterator, so its error is seen here.
    return ec ? 0 : 1;
  } catch (...) {
    return 0;
  }
}

bool LogFileEx::WaitForWork() {
  boost::unique_lock<boost::mutex> lock(queueLock_);
  while (!stop_ && queue_.GetCount() == 0) {
    // At 23:59:30 this waits 30 seconds, at noon the full 60; the lower bound keeps the wait above
    // zero.
    const auto left = std::clamp<std::chrono::system_clock::duration>(UntilNextLocalDay(clock_()),
                                                                      std::chrono::milliseconds(1), kLongestSleep);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // A timeout without a stop returns true with no line queued, so WriterThread compares the date
    // again.
    if (wake_.wait_for(lock, boost::chrono::milliseconds(ms)) == boost::cv_status::timeout) break;
  }
  return !stop_;
}

void LogFileEx::WriterThread() {
  bool first = true;
  for (;;) {
    try {
      // Expired files go at the start and on every new day.
      const std::string today = LocalDateText(clock_(), dateFormat_.c_str());
      if (first || today != cleanedDate_) {
        DeleteOldFiles();
        cleanedDate_ = today;
        first = false;
      }
      std::string line;
      while (TakeLine(0, line)) {
        try {
          WriteLines(line);
        } catch (const LogFileError::LogFileErrorWrite&) {
          // The line is lost; the program goes on.
        }
      }
    } catch (...) {
      // Nothing of the log may end the program.
    }
    // The stop is looked at after the queue is drained; once it is set, lines queued since are
    // dropped.
    if (!WaitForWork()) break;
  }
}

}  // namespace qv
