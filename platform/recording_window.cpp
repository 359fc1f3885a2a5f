/*
 * Records each message that arrives, then answers with the handler set for it, or 0 when there is
 * none. One mutex guards both the records and the handlers, so a test can script and query the
 * window from a thread other than the one that runs WindowProc. Queries return copies, which later
 * messages do not change.
 */
#include "platform/recording_window.h"

#include "platform/gui_thread.h"
#include "platform/wait.h"

namespace platform {

RecordingWindow::RecordingWindow() { CreateMessageWindow(); }

LRESULT RecordingWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The handler is copied out and runs after the lock is released, so it may itself call
  // SetHandler, Records or Clear without deadlock.
  std::function<LRESULT(WPARAM, LPARAM)> handler;
  {
    std::lock_guard lock(mutex_);
    records_.push_back({msg, wParam, lParam, std::this_thread::get_id(), IsGuiThread()});
    auto it = handlers_.find(msg);
    if (it != handlers_.end()) handler = it->second;
  }
  return handler ? handler(wParam, lParam) : 0;
}

void RecordingWindow::SetResult(UINT msg, LRESULT result) {
  SetHandler(msg, [result](WPARAM, LPARAM) { return result; });
}

void RecordingWindow::SetHandler(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  std::lock_guard lock(mutex_);
  handlers_[msg] = std::move(handler);
}

std::vector<RecordingWindow::Record> RecordingWindow::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<RecordingWindow::Record> RecordingWindow::Records(UINT msg) const {
  std::lock_guard lock(mutex_);
  std::vector<Record> out;
  for (const Record& r : records_) {
    if (r.msg == msg) out.push_back(r);
  }
  return out;
}

size_t RecordingWindow::Count() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

void RecordingWindow::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

bool RecordingWindow::WaitForCount(size_t count, int timeout_ms) const {
  // The count starts again at Clear. Count locks only for each check, which lets WindowProc record
  // in between.
  return WaitUntil([&] { return Count() >= count; }, timeout_ms);
}

}  // namespace platform
