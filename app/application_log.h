// The application log: lines stamped with the local time are queued by Add
// and appended by a writer thread to one file per day ("%Y%m%d.log") in the
// log folder; files created more than the keep days ago are deleted when the
// writer starts and on every new day.
//
// The writer sleeps until a line is queued, the day changes or the log is
// destroyed; lines still queued then are dropped. Log files are UTF-8 text
// with CR LF line ends.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include "common/checked_vector.h"

namespace qv {

class LogFileEx {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // An empty clock means the system clock.
  LogFileEx(std::string folder, int keepDays, int writeRepeats, Clock clock = {});
  ~LogFileEx();
  LogFileEx(const LogFileEx&) = delete;
  LogFileEx& operator=(const LogFileEx&) = delete;

  // Stamps and queues the message; never touches the disk. Returns 1.
  int Add(const std::string& message);

  // Starts the writer unless it runs already. Returns 1.
  int StartThread();

  // The file of today: folder, local date, ".log".
  std::string GetFileName() const;

  // Deletes the .log files of the folder created more than the keep days
  // ago. 1, or 0 when the folder could not be searched.
  int DeleteOldFiles();

  const std::string& Folder() const { return folder_; }

 private:
  void PushLine(const std::string& line);
  bool TakeLine(int index, std::string& line);
  // Throws LogFileError::LogFileErrorWrite when an error is raised while the
  // line is written; a file that cannot be opened or written loses the line.
  void WriteLines(const std::string& line);
  void WriterThread();
  // Sleeps until a line is queued, the stop or the next local midnight;
  // false at the stop.
  bool WaitForWork();

  boost::mutex queueLock_;
  CCheckedVector<std::string> queue_;
  boost::thread writer_;
  boost::condition_variable wake_;  // a line queued, or the stop
  bool stop_ = false;               // under queueLock_
  std::string folder_;
  int keepDays_;
  int writeRepeats_;
  std::string lastLine_;
  std::string dateFormat_ = "%Y%m%d";
  Clock clock_;
  std::string cleanedDate_;  // writer only: the day of the last DeleteOldFiles
};

}  // namespace qv
