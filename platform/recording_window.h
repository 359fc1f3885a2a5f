// A message-only window for tests: records every message it receives (with
// the thread that ran the handler) and answers with a scripted result.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wnd.h"

namespace platform {

class RecordingWindow : public CWnd {
 public:
  struct Record {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::thread::id thread;
    bool on_gui_thread = false;
  };

  RecordingWindow();

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The result of msg; or a function that also sees the parameters (on the GUI thread).
  void SetResult(UINT msg, LRESULT result);
  void SetHandler(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler);

  std::vector<Record> Records() const;
  std::vector<Record> Records(UINT msg) const;
  size_t Count() const;
  void Clear();
  // Waits (serving messages on the GUI thread) until count records arrived.
  bool WaitForCount(size_t count, int timeout_ms = 5000) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Record> records_;
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> handlers_;
};

}  // namespace platform
