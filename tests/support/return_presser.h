// A user who keeps pressing Return: every period, Return goes to the window
// on top of the GUI thread's modal stack (a message box, the key prompt, a
// tool dialog), whatever the program is doing. The presses are queued, never
// waited for, so a window that Return opens is pressed in its turn.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/gui_thread.h"

namespace qv::test {

class ReturnPresser {
 public:
  explicit ReturnPresser(std::chrono::milliseconds period = std::chrono::milliseconds(60))
      : thread_([state = state_, period] {
          while (!state->stop) {
            std::this_thread::sleep_for(period);
            platform::PostToGuiThread([state] { Press(*state); });
          }
        }) {}
  // Presses still queued do nothing once it is gone.
  ~ReturnPresser() {
    state_->stop = true;
    thread_.join();
  }
  ReturnPresser(const ReturnPresser&) = delete;
  ReturnPresser& operator=(const ReturnPresser&) = delete;

  // Returns pressed on a window so far.
  int Presses() const { return state_->presses; }

 private:
  struct State {
    std::atomic<bool> stop{false};
    std::atomic<int> presses{0};
  };

  static void Press(State& state) {
    if (state.stop) return;
    QPointer<QWidget> window = QApplication::activeModalWidget();
    if (!window) return;
    ++state.presses;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    if (!window) return;  // the press closed and deleted it
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
};

}  // namespace qv::test
