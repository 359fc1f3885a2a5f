// The diagnostics dialogs as the main dialog runs them: each opens modally
// with its caption, registers with the notify window, follows the extended
// mode and ends on WM_QV_END_DIALOG its own way.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "diagnostics/qv3_test_dlg.h"
#include "diagnostics/qv_wifi_test_dlg.h"
#include "diagnostics/qvst_test_dlg.h"
#include "diagnostics/test_dlg.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"

namespace qv {
namespace {

using namespace platform;

class DiagnosticsDialogs : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

struct DialogCase {
  const char* name;
  int dialogId;
  std::function<std::unique_ptr<CDiagnosticsFrame>(bool extendedMode)> make;
  bool okAfterPause;    // ends with IDOK after 50 ms instead of with wParam
  const char* caption;  // once open
};

const DialogCase kCases[] = {
    {"CTestDlg", 150, [](bool ext) { return std::make_unique<CTestDlg>(nullptr, ext, 5, true); }, true,
     "Нет связи с контроллером."},
    // Without a controller it opens in its no-connection state.
    {"CQV3TestDlg", 192, [](bool ext) { return std::make_unique<CQV3TestDlg>(nullptr, ext, 5, true); }, false,
     "Нет связи с контроллером."},
    {"CQVWifiTestDlg", 213, [](bool ext) { return std::make_unique<CQVWifiTestDlg>(nullptr, ext, 5, true); }, false,
     "Нет связи с контроллером."},
    {"CQVSTTestDlg", 223, [](bool ext) { return std::make_unique<CQVSTTestDlg>(nullptr, ext, 5, true); }, false,
     "Нет связи с контроллером."},
};

constexpr WPARAM kEndResult = 7;

TEST_F(DiagnosticsDialogs, OpenRegisterFollowTheExtendedModeAndEnd) {
  for (const DialogCase& c : kCases) {
    for (bool extendedAtStart : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (extendedAtStart ? " extended" : " normal"));
      RecordingWindow mainWindow;
      std::unique_ptr<CDiagnosticsFrame> dialog = c.make(extendedAtStart);
      dialog->NotifyWnd = mainWindow.GetSafeHwnd();
      HWND opened{};
      std::vector<bool> modes;
      std::chrono::steady_clock::time_point endSent;
      INT_PTR result = 0;
      {
        ScopedModalHook hook([&](CDialog& d) {
          opened = d.GetSafeHwnd();
          EXPECT_EQ(GetWindowText(opened), c.caption);
          modes.push_back(dialog->ExtendedMode());
          SendMessage(opened, WM_QV_EXTENDED_MODE, 1, 0);
          modes.push_back(dialog->ExtendedMode());
          SendMessage(opened, WM_QV_EXTENDED_MODE, 0, 0);
          modes.push_back(dialog->ExtendedMode());
          endSent = std::chrono::steady_clock::now();
          PostMessage(opened, WM_QV_END_DIALOG, kEndResult, 0);
        });
        result = dialog->DoModal();
      }
      const auto waited = std::chrono::steady_clock::now() - endSent;

      EXPECT_EQ(dialog->Template().id, c.dialogId);
      EXPECT_EQ(modes, (std::vector<bool>{extendedAtStart, true, false}));
      const auto registrations = mainWindow.Records(WM_QV_REGISTER_CHILD);
      ASSERT_EQ(registrations.size(), 1u);
      EXPECT_EQ(registrations[0].wParam, 0u);
      EXPECT_EQ(HwndFromLParam(registrations[0].lParam), opened);
      if (c.okAfterPause) {
        EXPECT_EQ(result, IDOK);
        EXPECT_GE(waited, std::chrono::milliseconds(50));
      } else {
        EXPECT_EQ(result, static_cast<INT_PTR>(kEndResult));
      }
      EXPECT_FALSE(IsWindow(opened));
    }
  }
}

TEST_F(DiagnosticsDialogs, TheCloseButtonEndsThemAlsoWithoutANotifyWindow) {
  for (const DialogCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDiagnosticsFrame> dialog = c.make(false);
    ScopedModalHook hook([](CDialog& d) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(dialog->DoModal(), IDOK);
  }
}

// Closed by the user (Cancel here): the main dialog reads back the last phone
// it gave, and no exit request. The GSM dialog's close ends it with 1.
template <class Dialog>
Dialog& CloseByUser(Dialog& dialog, INT_PTR result = IDCANCEL) {
  ScopedModalHook hook(
      [](CDialog& d) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(dialog.DoModal(), result);
  return dialog;
}

TEST_F(DiagnosticsDialogs, AUserCloseKeepsTheLastPhoneAndAsksForNoExit) {
  CTestDlg oldest(nullptr, false, 3, false);
  oldest.phoneNumber = "+79120000000";
  EXPECT_EQ(CloseByUser(oldest, IDOK).phoneNumber, "+79120000000");

  CQV3TestDlg gsm(nullptr, false, 3, false);
  CQVWifiTestDlg wifi(nullptr, false, 3, false);
  CQVSTTestDlg st(nullptr, false, 3, false);
  EXPECT_EQ(CloseByUser(gsm, 1).exitRequested, 0);
  EXPECT_EQ(CloseByUser(wifi, 1).exitRequested, 0);
  EXPECT_EQ(CloseByUser(st, 1).exitRequested, 0);
}

}  // namespace
}  // namespace qv
