/*
 * Waits are cut into short slices on the GUI thread, each a nested event loop that ends by timer,
 * while other threads sleep or block on a condition variable. ManualResetEvent shares its flag
 * under a mutex and falls back to WaitUntil's polling on the GUI thread. Handlers can therefore
 * run inside these waits and re-enter the caller's code.
 */
#include "platform/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/gui_thread.h"

namespace platform {
namespace {

constexpr int kSliceMs = 5;

// One slice of a nested loop that leaves user input queued.
void ServeFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void Sleep(int ms) {
  if (!IsGuiThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 0)));
    return;
  }
  QDeadlineTimer deadline(std::max(ms, 0));
  while (!deadline.hasExpired()) {
    // The last slice is only what remains: 50 ms is served as 20, 20 and 10.
    ServeFor(static_cast<int>(std::min<qint64>(deadline.remainingTime(), kSliceMs * 4)));
  }
}

bool WaitUntil(const std::function<bool()>& ready, int timeout_ms) {
  QDeadlineTimer deadline(timeout_ms < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeout_ms));
  const bool gui = IsGuiThread();
  while (!ready()) {
    // One more look after the deadline catches a condition that came true during the last slice.
    if (deadline.hasExpired()) return ready();
    int slice = kSliceMs;
    if (!deadline.isForever()) slice = static_cast<int>(std::min<qint64>(deadline.remainingTime(), kSliceMs));
    if (gui) {
      ServeFor(slice);
    } else {
      // At least 1 ms, so a remainder rounded down to 0 does not spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(std::max(slice, 1)));
    }
  }
  return true;
}

void ServePendingMessages() {
  if (IsGuiThread()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ManualResetEvent::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  cv_.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool ManualResetEvent::Wait(int timeout_ms) const {
  // The mutex is held only inside IsSet, so a handler served meanwhile can call Set without
  // deadlock.
  if (IsGuiThread()) return WaitUntil([this] { return IsSet(); }, timeout_ms);
  std::unique_lock lock(mutex_);
  if (timeout_ms < 0) {
    cv_.wait(lock, [this] { return set_; });
    return true;
  }
  return cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return set_; });
}

}  // namespace platform
