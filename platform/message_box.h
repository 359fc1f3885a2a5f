// Message boxes through one call, always shown on the GUI thread, with the
// program's name as caption unless one is given; tests install an answerer
// that records each box and returns a scripted button, so no test ever blocks.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  UINT type = MB_OK;
  HWND owner;
};

// type: MB_OK .. MB_RETRYCANCEL | MB_ICON... | MB_DEFBUTTON...; returns IDOK, IDCANCEL, IDYES, ...
// While a box of the same text, caption and type is up, no second one opens:
// the call returns UnchosenButtonOf(type) at once.
int MessageBox(std::string_view text, UINT type = MB_OK, std::string_view caption = {}, HWND owner = {});

// The answer a box gets when nobody chooses: its first button.
int FirstButtonOf(UINT type);
// The answer of a box that was not shown: Cancel, else No, else its first button.
int UnchosenButtonOf(UINT type);

// Replaces the real boxes by a function (runs on the GUI thread); empty: real boxes.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

// For tests: answers boxes in order from a script (then with each box's first
// button) and records every box; restores the previous answerer when it goes.
class ScopedMessageBoxAnswers {
 public:
  explicit ScopedMessageBoxAnswers(std::vector<int> answers = {});
  ~ScopedMessageBoxAnswers();
  ScopedMessageBoxAnswers(const ScopedMessageBoxAnswers&) = delete;
  ScopedMessageBoxAnswers& operator=(const ScopedMessageBoxAnswers&) = delete;

  std::vector<MessageBoxRequest> Requests() const;
  std::vector<std::string> Texts() const;
  void Push(int answer);

 private:
  struct State;
  State* state_;
};

// The system beep; tests may count beeps through a hook.
void MessageBeep(UINT type);
void SetBeepHook(std::function<void(UINT)> hook);

}  // namespace platform
