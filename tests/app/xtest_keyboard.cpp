/*
 * Sends made-up key events to an X server over a connection of its own, or does nothing when built
 * without QV_HAVE_XTEST. The constructor opens the display, and the other calls test it first, so
 * a failed open gives false, keycode 0 or no action.
 */
#include "xtest_keyboard.h"

#ifdef QV_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace qv::test {

#ifdef QV_HAVE_XTEST

// Inside the class this name hides Xlib's type, hence ::Display for the connection.
struct XTestKeyboard::Display {
  ::Display* x = nullptr;
  ~Display() {
    if (x) XCloseDisplay(x);
  }
};

XTestKeyboard::XTestKeyboard() : display_(std::make_unique<Display>()) { display_->x = XOpenDisplay(nullptr); }

// Defined here because unique_ptr needs the complete Display to delete it.
XTestKeyboard::~XTestKeyboard() = default;

bool XTestKeyboard::Open() const {
  int event = 0, error = 0, major = 0, minor = 0;
  return display_->x && XTestQueryExtension(display_->x, &event, &error, &major, &minor);
}

unsigned XTestKeyboard::KeycodeOf(unsigned long keysym) const {
  return display_->x ? XKeysymToKeycode(display_->x, keysym) : 0;
}

void XTestKeyboard::FocusWindow(unsigned long window) const {
  if (!display_->x) return;
  XSetInputFocus(display_->x, window, RevertToParent, CurrentTime);
  // Waits until the server has handled the focus change, so later keys find it done.
  XSync(display_->x, False);
}

void XTestKeyboard::Press(std::initializer_list<unsigned long> keysyms) const {
  if (!display_->x) return;
  for (unsigned long k : keysyms) XTestFakeKeyEvent(display_->x, KeycodeOf(k), True, CurrentTime);
  for (auto k = std::rbegin(keysyms); k != std::rend(keysyms); ++k)
    XTestFakeKeyEvent(display_->x, KeycodeOf(*k), False, CurrentTime);
  // Xlib buffers requests; without the flush the keys could stay unsent.
  XFlush(display_->x);
}

#else

struct XTestKeyboard::Display {};
XTestKeyboard::XTestKeyboard() = default;
XTestKeyboard::~XTestKeyboard() = default;
bool XTestKeyboard::Open() const { return false; }
unsigned XTestKeyboard::KeycodeOf(unsigned long) const { return 0; }
void XTestKeyboard::FocusWindow(unsigned long) const {}
void XTestKeyboard::Press(std::initializer_list<unsigned long>) const {}

#endif

}  // namespace qv::test
