// Waiting that never deadlocks the GUI thread: on the GUI thread these waits
// keep serving marshalled calls, sent and posted messages and timers (but not
// user input); on other threads they simply block.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

// Sleeps ms milliseconds.
void Sleep(int ms);

// Waits until ready() is true or timeout_ms passed (-1: no limit); returns
// ready()'s last value. ready() is polled every few milliseconds.
bool WaitUntil(const std::function<bool()>& ready, int timeout_ms = -1);

// Serves pending calls and messages once, without waiting (GUI thread only).
void ServePendingMessages();

// A manual-reset event: stays set until Reset.
class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool initially_set = false) : set_(initially_set) {}
  void Set();
  void Reset();
  bool IsSet() const;
  // True when the event is set within timeout_ms (-1: no limit).
  bool Wait(int timeout_ms = -1) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool set_;
};

}  // namespace platform
