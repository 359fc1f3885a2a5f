// How deep the modal loops of the GUI thread (message boxes, modal dialogs,
// file dialogs) are nested: now, and the deepest since the last reset. Each
// nested loop runs on the stack of the one it is in.
#pragma once

namespace platform {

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
