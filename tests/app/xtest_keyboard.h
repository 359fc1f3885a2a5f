// Keys pressed through the X server's own keymap (XTest), as a keyboard
// gives them; for the tests run under an X server. Keys are named by their
// keysyms (X11/keysymdef.h). Without XTest at build time Open() is false.
#pragma once
#include <initializer_list>
#include <memory>

namespace qv::test {

class XTestKeyboard {
 public:
  XTestKeyboard();
  ~XTestKeyboard();
  // The display of $DISPLAY is open and has XTest.
  bool Open() const;
  // The server's keycode of a keysym (0 when no key gives it).
  unsigned KeycodeOf(unsigned long keysym) const;
  // The keys go to this window (an X window id) from now on.
  void FocusWindow(unsigned long window) const;
  // The keys pressed in order, then let go in reverse, as fingers do.
  void Press(std::initializer_list<unsigned long> keysyms) const;

 private:
  struct Display;
  std::unique_ptr<Display> display_;
};

// Keysyms the tests press.
inline constexpr unsigned long kXkControlL = 0xffe3;
inline constexpr unsigned long kXkShiftL = 0xffe1;
inline constexpr unsigned long kXkAltL = 0xffe9;
inline constexpr unsigned long kXkF10 = 0xffc7;
inline constexpr unsigned long kXkF11 = 0xffc8;

}  // namespace qv::test
