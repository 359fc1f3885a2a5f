/*
 * Opens real dialogs with DoModal or Create and checks the result codes, focus, visibility and
 * messages that follow. DoModal blocks its caller, so a modal test must install its
 * ScopedModalHook first; the hook is where the test acts on the open dialog. Modeless tests call
 * Create and then work through the window handle. NameDialog is a prompt that a message can also
 * end, while RecordingDialog logs commands so that a test can count them.
 */
#include <boost/thread.hpp>

#include <QPushButton>

#include "gui_test.h"
#include "platform/controls.h"
#include "platform/dialog_widget.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/modal_loops.h"
#include "platform/user_messages.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;
using platform_test::RecordingDialog;

namespace {

const DialogTemplate kNameDialog = Dialog(
    9201, "Сохранение профиля",
    {
        Static("Введите имя профиля:"),
        Edit(1025),
        Row({Stretch(), Button(IDOK, "Сохранить").Default(), Button(IDCANCEL, "Отмена")}),
    });

// A dialog like the profile-name prompt: OnOK reads the edit while it exists.
class NameDialog : public CDialog {
 public:
  NameDialog() : CDialog(kNameDialog) {
    // Lets code that holds only the handle, on this thread or another, end the dialog: posting the
    // message with wParam 7 makes DoModal return 7.
    OnMessage(WM_QV_END_DIALOG, [this](WPARAM w, LPARAM) {
      EndDialog(static_cast<int>(w));
      return LRESULT{0};
    });
  }
  std::string name;
  bool initialised = false;

 protected:
  BOOL OnInitDialog() override {
    initialised = true;
    // The controls exist by now, so the edit can get its starting text here. The first test's hook
    // reads it back, which shows that initialisation comes before the hook.
    SetDlgItemText(1025, "Профиль 1");
    return TRUE;
  }
  void OnOK() override {
    // Must come before the base call, which ends the dialog; once DoModal has returned, only this
    // copy of the text is left.
    name = GetDlgItemText(1025);
    CDialog::OnOK();
  }
};

class DialogTest : public GuiTest {};

TEST_F(DialogTest, AModalDialogIsDrivenByTheTest) {
  NameDialog dialog;
  ScopedModalHook hook([](CDialog& d) {
    EXPECT_EQ(GetDlgItemText(d.GetSafeHwnd(), 1025), "Профиль 1");
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd()));
    SetDlgItemText(d.GetSafeHwnd(), 1025, "Зимний");
    // The click travels as the button's command to OnOK, which stores the new text and ends the
    // loop with IDOK.
    As<QPushButton>(d.GetSafeHwnd(), IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_EQ(dialog.name, "Зимний");
  EXPECT_FALSE(IsWindow(dialog.GetSafeHwnd()));  // the window went with the modal loop
}

TEST_F(DialogTest, KeysAndTheCloseBoxGiveTheDialogCommands) {
  struct Case {
    const char* what;
    std::function<void(CDialog&)> act;
    int result;
  };
  // Each row is an action for the hook and the value DoModal must then return. The 7 matches no
  // button, so it can only have come from the message's wParam.
  const std::vector<Case> cases = {
      {"Enter presses the default button", [](CDialog& d) { QTest::keyClick(d.GetWidget(), Qt::Key_Return); }, IDOK},
      {"Escape is Cancel", [](CDialog& d) { QTest::keyClick(d.GetWidget(), Qt::Key_Escape); }, IDCANCEL},
      {"the close box is Cancel", [](CDialog& d) { d.GetWidget()->close(); }, IDCANCEL},
      {"a posted end message", [](CDialog& d) { PostMessage(d.GetSafeHwnd(), WM_QV_END_DIALOG, 7); }, 7},
  };
  // The dialog and the hook are made anew for each row, so no state of an ended dialog reaches the
  // next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameDialog dialog;
    ScopedModalHook hook(c.act);
    EXPECT_EQ(dialog.DoModal(), c.result);
  }
}

TEST_F(DialogTest, EnterWithoutADefaultButtonGivesIdOk) {
  // There is no IDOK button here, so an IDOK result can only come from the handling of Enter
  // itself.
  const DialogTemplate tpl = Dialog(9202, "", {Edit(1031), Button(IDCANCEL, "Продолжить")});
  RecordingDialog dialog(tpl);
  ScopedModalHook hook([](CDialog& d) {
    // The focus goes to the edit because a focused button could take the key as its own press.
    // Key_Enter is the keypad key; the table above covers Key_Return.
    platform_test::Widget(d.GetSafeHwnd(), 1031)->setFocus();
    QTest::keyClick(platform_test::Widget(d.GetSafeHwnd(), 1031), Qt::Key_Enter);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.Count(IDOK, BN_CLICKED), 1);
}

TEST_F(DialogTest, DoModalFromAWorkerRunsOnTheGuiThread) {
  NameDialog dialog;
  bool hook_on_gui = false;
  ScopedModalHook hook([&](CDialog& d) {
    hook_on_gui = IsGuiThread();
    // The worker that opened the dialog ends it through a message.
    PostMessage(d.GetSafeHwnd(), WM_QV_END_DIALOG, IDOK);
  });
  INT_PTR result = 0;
  boost::thread worker([&] { result = dialog.DoModal(); });
  // A plain join would block the GUI thread, which the worker's dialog needs for its own loop.
  // Polling with 1 ms joins inside WaitUntil leaves room for that loop to run.
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  EXPECT_TRUE(hook_on_gui);
  EXPECT_EQ(result, IDOK);
}

// A dialog that has ended still counts as above another window until its
// loop returns: the calls queued behind its end run inside that loop, and the
// one who opened it waits for that return.
TEST_F(DialogTest, AnEndedDialogCountsAsAboveUntilItsLoopReturns) {
  CDialog owner(Dialog(9208, "", {Edit(1032)}));
  ASSERT_TRUE(owner.Create());
  const HWND main = owner.GetSafeHwnd();
  EXPECT_FALSE(ModalWindowAbove(main));
  // Taken as a baseline, so that the later check is relative: one loop deeper than here, whatever
  // the depth outside is.
  const int outside = ModalLoopDepth();
  NameDialog dialog;
  // Each flag starts at the opposite of its expected value, so a hook or queued call that never
  // ran fails the test.
  bool aboveWhileUp = false, ownWhileUp = true, aboveAfterEnd = false, shownAfterEnd = true;
  int depthAfterEnd = 0;
  ScopedModalHook hook([&](CDialog& d) {
    const HWND self = d.GetSafeHwnd();
    aboveWhileUp = ModalWindowAbove(main);
    ownWhileUp = ModalWindowAbove(self);
    // The order of the two posts matters: the end message is queued first, so the call behind it
    // finds the dialog ended but DoModal not yet returned.
    PostMessage(self, WM_QV_END_DIALOG, IDOK);
    // self is captured by value because it is a local of the hook, which has returned when this
    // call runs. The other captures refer to variables of the test, which outlive DoModal.
    PostToGuiThread([&, self] {
      depthAfterEnd = ModalLoopDepth();
      shownAfterEnd = IsWindowVisible(self);
      aboveAfterEnd = ModalWindowAbove(main);
    });
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(aboveWhileUp);
  EXPECT_FALSE(ownWhileUp);
  EXPECT_EQ(depthAfterEnd, outside + 1);  // still inside its loop
  EXPECT_FALSE(shownAfterEnd);
  EXPECT_TRUE(aboveAfterEnd);
  EXPECT_FALSE(ModalWindowAbove(main));
  owner.DestroyWindow();
}

TEST_F(DialogTest, OnInitDialogCanRefuseToRun) {
  struct Failing : CDialog {
    Failing() : CDialog(kNameDialog) {}
    // A result of -1 refuses the dialog: DoModal passes the -1 on and the hook is not run.
    BOOL OnInitDialog() override { return -1; }
  } dialog;
  bool hook_ran = false;
  ScopedModalHook hook([&](CDialog&) { hook_ran = true; });
  EXPECT_EQ(dialog.DoModal(), -1);
  // Gives a hook call that was merely queued its chance to run, so that the check below would
  // notice it.
  ServePendingMessages();
  EXPECT_FALSE(hook_ran);
}

TEST_F(DialogTest, EnterAndEscapeNeverCloseAPage) {
  // The host has a default OK button on purpose: if Enter leaked out of the page, it would show up
  // in host.notes.
  const DialogTemplate host_tpl =
      Dialog(9203, "", {Tab(1000, {"Общие"}), Button(IDOK, "OK").Default()}).Style(dialog_style::Resizable);
  const DialogTemplate page_tpl = Dialog(9204, "", {Edit(1026), Button(1143, "Изменить")}).Style(dialog_style::Child);
  RecordingDialog host(host_tpl);
  ASSERT_TRUE(host.Create());
  RecordingDialog page(page_tpl, host.GetDlgItem(1000));
  // The host has to be created first, since the page's parent is the handle of the host's tab
  // control.
  ASSERT_TRUE(page.Create(host.GetDlgItem(1000)));
  EXPECT_TRUE(page.IsChild());
  EXPECT_FALSE(page.GetWidget()->isWindow());  // inside the host's window
  EXPECT_EQ(page.GetWidget()->window(), host.GetWidget());
  EXPECT_EQ(page.init_calls, 1);
  EXPECT_EQ(GetParent(page.GetSafeHwnd()), host.GetDlgItem(1000));

  QWidget* edit = platform_test::Widget(page.GetSafeHwnd(), 1026);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(IsWindow(page.GetSafeHwnd()));
  EXPECT_EQ(page.Count(IDOK, BN_CLICKED), 1);      // the page got its commands...
  EXPECT_EQ(page.Count(IDCANCEL, BN_CLICKED), 1);  // ...and did nothing with them
  EXPECT_TRUE(HasVisibleStyle(page.GetSafeHwnd()));
  EXPECT_TRUE(host.notes.empty());  // nothing reached the host

  // A page fills the page area of its tab control.
  host.GetWidget()->resize(600, 400);
  // Pending work is served before the geometry is compared, so the resize has taken effect.
  ServePendingMessages();
  QWidget* area = page.GetWidget()->parentWidget();
  EXPECT_EQ(page.GetWidget()->geometry(), area->rect());
  // Equal rectangles alone would also pass if both had stayed small; with the host 600 wide, more
  // than 300 shows that the area grew.
  EXPECT_GT(area->width(), 300);

  page.DestroyWindow();
  EXPECT_FALSE(IsWindow(page.GetSafeHwnd()));
  EXPECT_TRUE(IsWindow(host.GetSafeHwnd()));
}

TEST_F(DialogTest, AModelessDialogLivesUntilDestroyed) {
  RecordingDialog dialog(kNameDialog);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetWindowText(h), "Сохранение профиля");
  // Sends the command a Cancel button would give. With no modal loop to end, the window stays
  // alive until DestroyWindow is called.
  SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // hides it
  EXPECT_TRUE(IsWindow(h));
  EXPECT_FALSE(IsWindowVisible(h));
  // Fetched while the dialog exists, so that the handle can still be tested after the destruction.
  const HWND edit = dialog.GetDlgItem(1025);
  dialog.DestroyWindow();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(edit));  // the controls go with it
}

TEST_F(DialogTest, MessageMapEntriesRunTheirMembers) {
  struct Page : CDialog {
    Page() : CDialog(Dialog(9206, "", {Button(1143, "Изменить"), Slider(1124, 0, 7)})) {
      OnClicked(1143, &Page::OnChangeId);
      OnNotify(1124, NM_RELEASEDCAPTURE, &Page::OnSlider);
      OnMessage(WM_QV_CHANGE_ID, &Page::OnChangeIdMessage);
    }
    void OnChangeId() { ++clicks; }
    void OnSlider(const NMHDR& n) { slider_from = n.hwndFrom; }
    // Returning wParam plus one proves both directions at once: 41 goes in through SendMessage and
    // 42 comes back.
    LRESULT OnChangeIdMessage(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) + 1; }
    int clicks = 0;
    HWND slider_from;
  } page;
  ASSERT_TRUE(page.Create());
  As<QPushButton>(page.GetSafeHwnd(), 1143)->click();
  // One arrow key is enough to make the slider send NM_RELEASEDCAPTURE; no mouse drag is needed.
  QTest::keyClick(platform_test::Widget(page.GetSafeHwnd(), 1124), Qt::Key_Right);
  EXPECT_EQ(page.clicks, 1);
  EXPECT_EQ(page.slider_from, page.GetDlgItem(1124));
  EXPECT_EQ(SendMessage(page.GetSafeHwnd(), WM_QV_CHANGE_ID, 41, 0), 42);
}

TEST_F(DialogTest, NextDlgCtlMovesTheFocusOn) {
  const DialogTemplate tpl = Dialog(9205, "", {Edit(1001), Edit(1002)});
  RecordingDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  // Qt gives keyboard focus only inside the active window, so the dialog is activated before
  // SetFocus.
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  SetFocus(dialog.GetDlgItem(1001));
  EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1001));
  // With both parameters zero the focus moves to the next control, here from 1001 to 1002.
  SendMessage(dialog.GetSafeHwnd(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1002));
}

}  // namespace
