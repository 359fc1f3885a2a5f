// Writes a line on standard error when the process's first window is
// exposed, then removes itself (the start-up benchmark waits for it).
// Install it on the application with installEventFilter.
#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>

namespace platform {

class ShownReporter : public QObject {
 public:
  explicit ShownReporter(const char* line) : line_(line) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
        std::fprintf(stderr, "%s\n", line_);
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
      }
    }
    return false;
  }

 private:
  const char* line_;
};

}  // namespace platform
