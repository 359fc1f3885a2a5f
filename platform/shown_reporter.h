// Writes "<name>: window shown" on standard error when the process's first
// window is exposed, then "<name>: window idle <ns>" once the window thread
// has first gone to sleep with nothing to do after that, <ns> the monotonic
// clock (steady_clock) when it began to wait. The start-up benchmark waits
// for both. Install it on the application with installEventFilter; it
// removes itself once both are written.
#pragma once
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <string>

namespace platform {

class ShownReporter : public QObject {
 public:
  explicit ShownReporter(const char* name) : name_(name) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (waiting_) WaitEnded();
    if (!shown_ && event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
        shown_ = true;
        Write(name_ + ": window shown");
        WatchForIdle();
      }
    }
    return false;
  }

 private:
  // The thread's voluntary context switches: one more each time it slept.
  static long Sleeps() {
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : -1;
  }

  static void Write(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }

  // The loop is about to wait; whether it slept before it had work again
  // shows at the next event it delivers or when it wakes. The wake-up timer
  // ends a wait that nothing else would end.
  void WatchForIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return;
    wakeUp_.start(kWakeUpMs);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      waitFrom_ = std::chrono::steady_clock::now();
      sleepsBefore_ = Sleeps();
      waiting_ = true;
    });
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
      if (waiting_) WaitEnded();
    });
  }

  void WaitEnded() {
    waiting_ = false;
    if (Sleeps() <= sleepsBefore_) return;  // there was work at once
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(waitFrom_.time_since_epoch()).count();
    Write(name_ + ": window idle " + std::to_string(ns));
    wakeUp_.stop();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->disconnect(this);
    QCoreApplication::instance()->removeEventFilter(this);
  }

  static constexpr int kWakeUpMs = 50;
  std::string name_;
  QTimer wakeUp_;
  bool shown_ = false;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point waitFrom_;
  long sleepsBefore_ = 0;
};

}  // namespace platform
