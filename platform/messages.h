// Window messages between threads: SendMessage blocks and runs the receiver's
// handler on the GUI thread (a direct call when already there), PostMessage
// queues in order, IsWindow tells whether a handle still names a window.
#pragma once
#include <functional>

#include "platform/gui_thread.h"
#include "platform/win_types.h"

namespace platform {

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// False when hwnd names no window now; the message is dropped if the window
// is gone when its turn comes.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool IsWindow(HWND hwnd);

// While a send batch lives on a thread other than the GUI thread, SendMessage
// from that thread to its window of a message that `defer` picks is queued
// (and returns 0) in the thread's call batch: the queued messages reach the
// window in order, in one turn of the GUI thread, with the thread's next call
// to it or at the batch's end (ScopedCallBatch); one that `unwaited` picks
// goes at once, after the queued ones, and is not waited for (returns 0).
// Only for messages whose result nobody reads and whose parameters are
// values, not pointers.
class ScopedSendBatch {
 public:
  using Defer = std::function<bool(UINT msg, WPARAM wParam)>;
  ScopedSendBatch(HWND window, Defer defer, Defer unwaited = {});
  ~ScopedSendBatch();
  ScopedSendBatch(const ScopedSendBatch&) = delete;
  ScopedSendBatch& operator=(const ScopedSendBatch&) = delete;

 private:
  friend LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM);
  ScopedCallBatch calls_;
  HWND window_;
  Defer defer_;
  Defer unwaited_;
  ScopedSendBatch* outer_;
};

}  // namespace platform
