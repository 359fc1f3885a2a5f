// How deep the modal loops of the GUI thread (message boxes, modal dialogs,
// file dialogs) are nested: now, and the deepest since the last reset. Each
// nested loop runs on the stack of the one it is in.
#pragma once
#include "platform/win_types.h"

class QWidget;

namespace platform {

// True when a modal window other than window itself is up (GUI thread): a
// message box, a prompt or a dialog opened over it or by a worker. A window
// whose loop has been ended but not yet returned still counts: its loop runs
// the events queued before it ends, and its caller waits for that return.
bool ModalWindowAbove(HWND window);

int ModalLoopDepth();
int PeakModalLoopDepth();
void ResetPeakModalLoopDepth();

// Counts one modal loop of window for its lifetime (GUI thread); without a
// window the loop is never a given window's own.
class ScopedModalLoop {
 public:
  explicit ScopedModalLoop(const QWidget* window = nullptr);
  ~ScopedModalLoop();
  ScopedModalLoop(const ScopedModalLoop&) = delete;
  ScopedModalLoop& operator=(const ScopedModalLoop&) = delete;
};

}  // namespace platform
