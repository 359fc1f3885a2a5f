/*
 * Brings messages to a window's WindowProc on the GUI thread, whichever thread sends them.
 * SendMessage calls the handler directly when already there; elsewhere it first offers the message
 * to the thread's innermost send batch, then falls back to CallOnGuiThread. The window is looked
 * up again at delivery, so one that has gone meanwhile gets nothing and the result is 0.
 */
#include "platform/messages.h"

#include "platform/gui_thread.h"
#include "platform/window_registry.h"
#include "platform/wnd.h"

namespace platform {
namespace {

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = detail::WndOf(hwnd);
  return wnd ? wnd->WindowProc(msg, wParam, lParam) : 0;
}

thread_local ScopedSendBatch* t_sendBatch = nullptr;

}  // namespace

ScopedSendBatch::ScopedSendBatch(HWND window, Defer defer, Defer unwaited)
    : window_(window), defer_(std::move(defer)), unwaited_(std::move(unwaited)), outer_(t_sendBatch) {
  t_sendBatch = this;
}

ScopedSendBatch::~ScopedSendBatch() { t_sendBatch = outer_; }  // calls_ then delivers the rest

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsGuiThread()) return Deliver(hwnd, msg, wParam, lParam);
  if (!detail::Exists(hwnd)) return 0;
  // Only the innermost batch is asked: inside a batch for A nested in one for B, a send to B takes
  // the waiting call below.
  if (ScopedSendBatch* batch = t_sendBatch; batch && hwnd == batch->window_) {
    const auto deliver = [=] { Deliver(hwnd, msg, wParam, lParam); };
    if (batch->defer_(msg, wParam) && DeferToGuiThread(deliver)) return 0;
    if (batch->unwaited_ && batch->unwaited_(msg, wParam) && SendToGuiThreadUnwaited(deliver)) return 0;
  }
  LRESULT result = 0;
  CallOnGuiThread([&] { result = Deliver(hwnd, msg, wParam, lParam); });
  return result;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!detail::Exists(hwnd)) return false;
  return PostToGuiThread([=] { Deliver(hwnd, msg, wParam, lParam); });
}

bool IsWindow(HWND hwnd) { return detail::Exists(hwnd); }

}  // namespace platform
