// Collects the lines of failed writes (SetFileWriteLog) for the time of a test.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "common/file_io.h"

namespace qv::test {

class CapturedFileWriteLog {
 public:
  CapturedFileWriteLog() {
    SetFileWriteLog([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(lock_);
      lines_.push_back(line);
    });
  }
  ~CapturedFileWriteLog() { SetFileWriteLog({}); }
  CapturedFileWriteLog(const CapturedFileWriteLog&) = delete;
  CapturedFileWriteLog& operator=(const CapturedFileWriteLog&) = delete;

  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> lock(lock_);
    return lines_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

}  // namespace qv::test
