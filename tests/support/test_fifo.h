// A FIFO for tests of readers that must never block on one. Should a reader
// block all the same, a writer comes by after rescueAfter and ends its wait
// with end-of-file, so that the test fails on its time instead of hanging.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace qv::test {

class TestFifo {
 public:
  explicit TestFifo(std::string path, std::chrono::milliseconds rescueAfter = std::chrono::seconds(20))
      : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0600) == 0) {
    if (made_) rescuer_ = std::thread([this, rescueAfter] { Rescue(rescueAfter); });
  }
  ~TestFifo() {
    stop_ = true;
    if (rescuer_.joinable()) rescuer_.join();
  }
  TestFifo(const TestFifo&) = delete;
  TestFifo& operator=(const TestFifo&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

 private:
  void Rescue(std::chrono::milliseconds after) {
    const auto deadline = std::chrono::steady_clock::now() + after;
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::chrono::steady_clock::now() < deadline) continue;
      // Succeeds only while a reader holds the FIFO open (or waits in open).
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
  }

  std::string path_;
  bool made_;
  std::atomic<bool> stop_{false};
  std::thread rescuer_;
};

}  // namespace qv::test
