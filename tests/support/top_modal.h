// A look at a window that is no dialog of the program's own (a message box, a
// file dialog) as its user meets it: once it is on top of the GUI thread's
// modal stack, look runs inside its loop and ends it (a button or reject),
// so that no test waits for a user.
#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qv::test {

class WhenModalUp {
 public:
  explicit WhenModalUp(std::function<void(QWidget* window)> look) : look_(std::move(look)) {
    before_ = QApplication::activeModalWidget();
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
      QWidget* top = QApplication::activeModalWidget();
      if (!top || top == before_ || !top->isVisible()) return;
      timer_->stop();
      ++looked_;
      look_(top);
    });
    timer_->start();
  }
  WhenModalUp(const WhenModalUp&) = delete;
  WhenModalUp& operator=(const WhenModalUp&) = delete;

  // How many windows it has looked at (one at most).
  int Looked() const { return looked_; }

 private:
  std::function<void(QWidget*)> look_;
  QPointer<QWidget> before_;
  std::unique_ptr<QTimer> timer_;
  int looked_ = 0;
};

}  // namespace qv::test
