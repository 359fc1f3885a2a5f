/*
 * Registers hot keys for a recording window, presses keys in other windows and checks which
 * WM_HOTKEY messages arrive. The key events go to a separate dialog or its edit, so the messages
 * must cross from one window to another. Tests call WaitForCount before they read the records,
 * because the messages need not have arrived when the key call returns. A key stays taken until it
 * is unregistered, so each test depends on the earlier ones having released theirs.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui_test.h"
#include "platform/hot_keys.h"
#include "platform/recording_window.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;

namespace {

const DialogTemplate kToolDialog = Dialog(9401, "Диагностика", {Edit(1040), Button(IDOK, "OK")});

class HotKeysTest : public GuiTest {
 protected:
  void TearDown() override {
    // These are the ids the tests use with main_window. Some tests register only part of them,
    // which does no harm: unregistering an id that is not held just returns false.
    for (int id : {1, 2, 3}) UnregisterHotKey(main_window.GetSafeHwnd(), id);
  }
  RecordingWindow main_window;
};

TEST_F(HotKeysTest, AHotKeyReachesItsWindowFromAnyWindowOfTheProgram) {
  const ATOM ctrl_r = GlobalAddAtom("Ctrl-R");
  EXPECT_EQ(GlobalAddAtom("Ctrl-R"), ctrl_r);
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 1, MOD_CONTROL, 'R'));
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 2, MOD_CONTROL | MOD_ALT, VK_F10));

  CDialog other(kToolDialog);
  ASSERT_TRUE(other.Create());
  auto* edit = platform_test::As<QLineEdit>(other.GetSafeHwnd(), 1040);
  QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_F10, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(edit, Qt::Key_R);  // no modifier: an ordinary key
  ASSERT_TRUE(main_window.WaitForCount(2, 2000));
  // Three keys were pressed but two records are expected. The plain R ends up as text instead, and
  // the "r" in the edit shows that the hot keys typed nothing.
  const auto records = main_window.Records(WM_HOTKEY);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].wParam, 1u);
  // lParam carries the modifiers in its low word and the key code in its high word, while wParam
  // is the id given at registration.
  EXPECT_EQ(records[0].lParam, MAKELPARAM(MOD_CONTROL, 'R'));
  EXPECT_EQ(records[1].wParam, 2u);
  EXPECT_EQ(edit->text(), "r");
}

// A keymap that gives Ctrl+Alt+F10 the console keysym (XF86Switch_VT_10)
// without switching: the key still stands for F10.
TEST_F(HotKeysTest, TheConsoleKeysymOfAFunctionKeyStandsForThatKey) {
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 2, MOD_CONTROL | MOD_ALT, VK_F10));
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 3, MOD_CONTROL | MOD_ALT, VK_F11));
  CDialog other(kToolDialog);
  ASSERT_TRUE(other.Create());
  auto* edit = platform_test::As<QLineEdit>(other.GetSafeHwnd(), 1040);
  constexpr quint32 kSwitchVt10 = 0x1008FE0A, kSwitchVt11 = 0x1008FE0B, kSwitchVt12 = 0x1008FE0C;
  for (const quint32 sym : {kSwitchVt10, kSwitchVt11, kSwitchVt12}) {
    // The key is Key_unknown and the scan code is 0, so the native keysym is all that can identify
    // the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, 0, sym, 0);
    QApplication::sendEvent(edit, &press);
  }
  ASSERT_TRUE(main_window.WaitForCount(2, 2000));
  const auto records = main_window.Records(WM_HOTKEY);
  ASSERT_EQ(records.size(), 2u);  // nothing holds F12
  EXPECT_EQ(records[0].wParam, 2u);
  EXPECT_EQ(records[0].lParam, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F10));
  EXPECT_EQ(records[1].wParam, 3u);
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(HotKeysTest, HotKeysWorkUnderAModalDialog) {
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 3, MOD_CONTROL, 'D'));
  CDialog modal(kToolDialog);
  size_t seen_inside = 0;
  ScopedModalHook hook([&](CDialog& d) {
    QTest::keyClick(d.GetWidget(), Qt::Key_D, Qt::ControlModifier);
    main_window.WaitForCount(1, 2000);  // served while the modal loop runs
    // Counted before EndDialog: a count taken after DoModal could include a message delivered only
    // once the loop had ended.
    seen_inside = main_window.Count();
    d.EndDialog(IDOK);
  });
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_EQ(seen_inside, 1u);
}

TEST_F(HotKeysTest, AKeyBelongsToOneRegistrationAtATime) {
  RecordingWindow other;
  ASSERT_TRUE(RegisterHotKey(main_window.GetSafeHwnd(), 1, MOD_CONTROL, 'W'));
  // The key and its modifiers are what is taken, so another window with another id is refused too.
  EXPECT_FALSE(RegisterHotKey(other.GetSafeHwnd(), 9, MOD_CONTROL, 'W'));
  // Ctrl+E is free, but within one window an id can stand for only one key at a time.
  EXPECT_FALSE(RegisterHotKey(main_window.GetSafeHwnd(), 1, MOD_CONTROL, 'E'));  // id taken
  EXPECT_TRUE(UnregisterHotKey(main_window.GetSafeHwnd(), 1));
  EXPECT_FALSE(UnregisterHotKey(main_window.GetSafeHwnd(), 1));
  EXPECT_TRUE(RegisterHotKey(other.GetSafeHwnd(), 9, MOD_CONTROL, 'W'));

  CDialog dialog(kToolDialog);
  ASSERT_TRUE(dialog.Create());
  // Pressed after the handover, Ctrl+W must reach the new holder alone.
  QTest::keyClick(dialog.GetWidget(), Qt::Key_W, Qt::ControlModifier);
  ASSERT_TRUE(other.WaitForCount(1, 2000));
  EXPECT_EQ(main_window.Count(), 0u);
  // TearDown covers only main_window, so this registration has to be released here.
  EXPECT_TRUE(UnregisterHotKey(other.GetSafeHwnd(), 9));
}

}  // namespace
