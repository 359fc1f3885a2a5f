// How deep the modal loops of the GUI thread (message boxes, modal dialogs,
// file dialogs) are nested: now, and the deepest since the last reset. Each
// nested loop runs on the stack of the one it is in.
#pragma once
#include "platform/win_types.h"

namespace platform {

// True when a modal window other than window itself is up (GUI thread): a
// message box, a prompt or a dialog opened over it or by a worker.
bool ModalWindowAbove(HWND window);

int ModalLoopDepth();
int PeakModalLoopDepth();
void ResetPeakModalLoopDepth();

// Counts one modal loop for its lifetime (GUI thread).
class ScopedModalLoop {
 public:
  ScopedModalLoop();
  ~ScopedModalLoop();
  ScopedModalLoop(const ScopedModalLoop&) = delete;
  ScopedModalLoop& operator=(const ScopedModalLoop&) = delete;
};

}  // namespace platform
