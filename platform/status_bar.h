// A dialog's status bar: parts along the bottom edge, each with a text and an
// optional icon, sized as shares of the width; a part can hold a progress
// control that is reached like any control (ProgressSetPos(dialog, id, ...)).
// A right click on it sends WM_CONTEXTMENU (status bar handle, screen x and y).
// All calls work from any thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

class CStatusBar {
 public:
  // Adds the bar to the bottom of dialog as its control id.
  bool Create(HWND dialog, int id = 32499);
  HWND GetSafeHwnd() const { return hwnd_; }

  // Right edges of the parts in percent of the width, the last one 100.
  void SetParts(const std::vector<int>& right_edges_percent);
  int GetParts() const;
  void SetText(int part, std::string_view text);
  std::string GetText(int part) const;
  void SetIcon(int part, int icon);  // 0: none
  int GetIcon(int part) const;
  // Puts a progress control (range 0..100) into part, as control id of the dialog.
  bool CreateProgress(int part, int id);

 private:
  HWND hwnd_;
};

}  // namespace platform
