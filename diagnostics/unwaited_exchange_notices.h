// While it lives on a diagnostics worker, the busy and link-icon notices of
// the worker's exchanges go to the main window without the worker waiting for
// them: they only redraw the status bar. The other notices (the controller's
// state, which reads the manager, and the log lines, which carry a pointer)
// are still waited for, after the notices before them.
#pragma once
#include "platform/messages.h"

namespace qv {

class UnwaitedExchangeNotices {
 public:
  explicit UnwaitedExchangeNotices(platform::HWND notifyWindow);

 private:
  platform::ScopedSendBatch batch_;
};

}  // namespace qv
