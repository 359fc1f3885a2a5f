// Internal: the move to the next field that a control makes by itself once
// a field is full. The separator typed right after it is the one the user
// meant for the field just left, so it moves no further. Keys that type
// nothing themselves (Shift held for the separator, a layout switch) may come
// in between.
#pragma once

class QKeyEvent;

namespace platform::detail {

class AutoAdvance {
 public:
  void Moved() { moved_ = true; }
  void Reset() { moved_ = false; }
  // For every key pressed: true when it comes right after such a move.
  bool JustMoved(const QKeyEvent& key);

 private:
  bool moved_ = false;
};

}  // namespace platform::detail
