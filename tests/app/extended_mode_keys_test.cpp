// The extended mode's keys as a keyboard gives them: pressed through the X
// server's own keymap (XTest), under an X server (Xvfb, test
// extended_mode_keys_under_x). Ctrl+Shift+F10 and Ctrl+Shift+F11 reach the
// program on every desktop and toggle the title. Ctrl+Alt+F10 is pressed the
// same way: a keymap that keeps it for the console switch never lets the
// program see it (a bare Xvfb does so); where it comes through, as F10 or as
// the console keysym, it toggles the title too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "main_dialog_fixture.h"
#include "support/user_input.h"
#include "xtest_keyboard.h"

namespace qv::test {
namespace {

using namespace platform;

constexpr const char* kTitle = "Quorvel-Setup";
constexpr const char* kExtendedTitle = "Quorvel-Setup (расширенный режим)";

// Counts the presses of one key that reach the program's windows.
class KeySeen : public QObject {
 public:
  explicit KeySeen(unsigned keycode) : keycode_(keycode) { qApp->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(e)->nativeScanCode() == keycode_)
      ++count;
    return false;
  }

 private:
  unsigned keycode_;
};

// Waits serving user input too: the keys come as input from the X server.
bool WaitForKeys(const std::function<bool()>& cond) { return QTest::qWaitFor(cond, 5000); }

class ExtendedModeKeysUnderX : public MainDialogFixture {};

TEST_F(ExtendedModeKeysUnderX, BothCombinationsThroughTheXKeymapToggleTheTitle) {
  if (QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "needs an X server (the test extended_mode_keys_under_x)";
  XTestKeyboard keyboard;
  if (!keyboard.Open()) GTEST_SKIP() << "no XTest: built without it, or the X server lacks it";
  ScopedModalHook cancel([](CDialog& d) { d.EndDialog(IDCANCEL); });
  CQuorvelRSetupDlg& dlg = Start();
  QWidget* main = dlg.GetWidget();
  ASSERT_TRUE(user_input::ShowActive(main));
  // No window manager gives a window the keyboard: the keys go to the dialog's window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main->windowHandle()));
  keyboard.FocusWindow(main->winId());
  ASSERT_EQ(dlg.GetWindowText(), kTitle);

  keyboard.Press({kXkControlL, kXkShiftL, kXkF10});
  EXPECT_TRUE(WaitForKeys([&] { return dlg.GetWindowText() == kExtendedTitle; })) << "Ctrl+Shift+F10";
  keyboard.Press({kXkControlL, kXkShiftL, kXkF11});
  EXPECT_TRUE(WaitForKeys([&] { return dlg.GetWindowText() == kTitle; })) << "Ctrl+Shift+F11";
  keyboard.Press({kXkControlL, kXkShiftL, kXkF11});
  EXPECT_TRUE(WaitForKeys([&] { return dlg.GetWindowText() == kExtendedTitle; })) << "Ctrl+Shift+F11";
  keyboard.Press({kXkControlL, kXkShiftL, kXkF10});
  EXPECT_TRUE(WaitForKeys([&] { return dlg.GetWindowText() == kTitle; })) << "Ctrl+Shift+F10";

  // Ctrl+Alt+F10 (then F11), then a twin that surely comes through: once the
  // program has the twin, it has whatever the server let through before it.
  for (const auto& [fkey, twin] : {std::pair{kXkF10, kXkF11}, std::pair{kXkF11, kXkF10}}) {
    const char* name = fkey == kXkF10 ? "Ctrl+Alt+F10" : "Ctrl+Alt+F11";
    const bool before = dlg.ExtendedMode();
    KeySeen seen(keyboard.KeycodeOf(fkey));
    KeySeen sentinel(keyboard.KeycodeOf(twin));
    keyboard.Press({kXkControlL, kXkAltL, fkey});
    keyboard.Press({kXkControlL, kXkShiftL, twin});
    // Seen, it toggled the mode and the twin toggled it back; kept, only the twin toggled it.
    ASSERT_TRUE(WaitForKeys([&] {
      return sentinel.count > 0 && dlg.ExtendedMode() == (seen.count ? before : !before);
    })) << name;
    EXPECT_EQ(dlg.GetWindowText(), dlg.ExtendedMode() ? kExtendedTitle : kTitle) << name;
    const std::string outcome = seen.count ? "came through and toggled the title" : "kept by the X server's keymap";
    std::printf("%s pressed through the X keymap: %s\n", name, outcome.c_str());
    RecordProperty(fkey == kXkF10 ? "ctrl_alt_f10" : "ctrl_alt_f11", outcome);
  }
}

}  // namespace
}  // namespace qv::test
