// The diagnostics dialogs as the main dialog runs them: each opens modally
// with its caption, registers with the notify window, follows the extended
// mode and ends on WM_QV_END_DIALOG its own way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "diagnostics/diagnostics_page.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/wifi_diagnostics_dialog.h"
#include "engine/profile_defaults.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"

namespace qv {
namespace {

using namespace platform;

// The application must exist before a test creates its first window.
class DiagnosticsDialogs : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// One dialog class with what its run must give. It holds a factory and not a dialog, so each run
// gets a fresh one, built only after SetUp has made the application.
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

// Differs from IDOK and IDCANCEL, so a dialog that ends with it has passed on the wParam of the
// message and was not closed by a button.
constexpr WPARAM kEndResult = 7;

TEST_F(DiagnosticsDialogs, OpenRegisterFollowTheExtendedModeAndEnd) {
  for (const DialogCase& c : kCases) {
    for (bool extendedAtStart : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (extendedAtStart ? " extended" : " normal"));
      // A new window for each run, so its records hold the registration of this dialog alone. It
      // is declared before the dialog and therefore outlives it.
      RecordingWindow mainWindow;
      std::unique_ptr<CDiagnosticsFrame> dialog = c.make(extendedAtStart);
      // Set before DoModal, because the dialog registers with this window while it runs.
      dialog->NotifyWnd = mainWindow.GetSafeHwnd();
      HWND opened{};
      std::vector<bool> modes;
      std::chrono::steady_clock::time_point endSent;
      INT_PTR result = 0;
      {
        // DoModal blocks until the dialog ends, so all that is done to the open dialog happens in
        // this hook. The inner scope removes the hook before the results are checked.
        ScopedModalHook hook([&](CDialog& d) {
          opened = d.GetSafeHwnd();
          EXPECT_EQ(GetWindowText(opened), c.caption);
          modes.push_back(dialog->ExtendedMode());
          // SendMessage returns only after the dialog has handled the message, so the mode can be
          // read on the next line.
          SendMessage(opened, WM_QV_EXTENDED_MODE, 1, 0);
          modes.push_back(dialog->ExtendedMode());
          SendMessage(opened, WM_QV_EXTENDED_MODE, 0, 0);
          modes.push_back(dialog->ExtendedMode());
          endSent = std::chrono::steady_clock::now();
          // Posted, not sent: the hook returns first, and the dialog's own message loop then takes
          // the request to end.
          PostMessage(opened, WM_QV_END_DIALOG, kEndResult, 0);
        });
        result = dialog->DoModal();
      }
      // Runs from the posting of the end message to the return of DoModal, so it includes any
      // pause the dialog makes.
      const auto waited = std::chrono::steady_clock::now() - endSent;

      EXPECT_EQ(dialog->Template().id, c.dialogId);
      // A dialog started in normal mode gives false, true, false; one started in extended mode
      // gives true, true, false. The messages set the mode outright and do not toggle it.
      EXPECT_EQ(modes, (std::vector<bool>{extendedAtStart, true, false}));
      const auto registrations = mainWindow.Records(WM_QV_REGISTER_CHILD);
      ASSERT_EQ(registrations.size(), 1u);
      EXPECT_EQ(registrations[0].wParam, 0u);
      EXPECT_EQ(HwndFromLParam(registrations[0].lParam), opened);
      // Such a dialog drops the wParam and ends with IDOK. Only the lower bound of the pause is
      // checked, so a slow machine cannot fail the test.
      if (c.okAfterPause) {
        EXPECT_EQ(result, IDOK);
        EXPECT_GE(waited, std::chrono::milliseconds(50));
      } else {
        EXPECT_EQ(result, static_cast<INT_PTR>(kEndResult));
      }
      // The dialog object is still alive here, but its window must be gone once DoModal has
      // returned.
      EXPECT_FALSE(IsWindow(opened));
    }
  }
}

// NotifyWnd is left unset, so opening and closing must work with no window to register with.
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
  // The hook lasts for this one call and presses Cancel as soon as the dialog is open. The result
  // is checked separately because it depends on the class: the callers below expect IDOK or 1
  // although Cancel was sent.
  ScopedModalHook hook(
      [](CDialog& d) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  EXPECT_EQ(dialog.DoModal(), result);
  // The same object comes back, so the caller can read the members the dialog left after closing.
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

// What the statics and boxes of a dialog or page show: text and check state by id.
using Face = std::map<int, std::pair<std::string, UINT>>;

// Goes by the dialog's template and looks up the live text and check state of each static and
// check box. Other kinds, such as edits and combos, are left out, and controls that share an id
// give one entry.
Face FaceOf(const CDialog& dialog) {
  Face face;
  for (const ControlTemplate* c : ControlsOf(dialog.Template())) {
    if (c->kind != ControlKind::Static && c->kind != ControlKind::Check) continue;
    face[c->id] = {GetDlgItemText(dialog.GetSafeHwnd(), c->id), IsDlgButtonChecked(dialog.GetSafeHwnd(), c->id)};
  }
  return face;
}

// A controller whose every state byte is set: faults, sensors short-circuited
// or missing, outputs on, a fix; the variant flags and the profile as delivered.
std::unique_ptr<QVDRV_Device_t> BusyDevice() {
  auto device = std::make_unique<QVDRV_Device_t>();
  // The fill comes first, as the lines below replace the parts that need sensible values.
  std::memset(device.get(), 0x5A, sizeof *device);
  SetDefaultProfile(device->Profile);
  QVDRV_HwInfo_t& hw = device->HwInfo;
  // The fill would leave both variant flags nonzero, so they are cleared again.
  hw.Lite = hw.V51 = 0;
  hw.NavFlags = 0x1F;
  hw.Latitude = 55.75;
  hw.Longitude = 37.62;
  // The fill contains no zero byte, so without this one the name would have no end and a reader
  // would run on into the fields after it.
  hw.RcvName[sizeof hw.RcvName - 1] = 0;
  return device;
}

// Each dialog and its pages (or none), with one display of an answer.
struct NoConnectionCase {
  const char* name;
  std::function<std::unique_ptr<CDiagnosticsFrame>()> make;
  std::function<void(CDiagnosticsFrame&, const QVDRV_Device_t&)> show;
  std::function<void(CDiagnosticsFrame&)> showNoConnection;
};

// The frame itself comes first, then its pages up to the first null, then the SD card dialog. A
// CTestDlg is not a CQV3TestDlg, so it gives only itself. The pointers are borrowed and valid only
// while the frame lives.
std::vector<const CDialog*> FacesOf(CDiagnosticsFrame& frame) {
  std::vector<const CDialog*> dialogs{&frame};
  if (auto* newer = dynamic_cast<CQV3TestDlg*>(&frame)) {
    for (int tab = 0; newer->Page(tab); ++tab) dialogs.push_back(newer->Page(tab));
    dialogs.push_back(newer->SdCardDialog());
  }
  return dialogs;
}

TEST_F(DiagnosticsDialogs, AFormerAnswerLeavesNoValueTextAndNoTickedBoxWithoutConnection) {
  // Returns the display step for one model number. The number is captured by value, because the
  // step runs long after this call has returned.
  const auto newer = [](uint8_t model) {
    return [model](CDiagnosticsFrame& d, const QVDRV_Device_t& device) {
      static_cast<CQV3TestDlg&>(d).ShowDevice(device, model);
    };
  };
  const auto newerOff = [](CDiagnosticsFrame& d) { static_cast<CQV3TestDlg&>(d).ShowNoConnection(); };
  const NoConnectionCase cases[] = {
      {"CTestDlg", [] { return std::make_unique<CTestDlg>(nullptr, false, 5, false); },
       [](CDiagnosticsFrame& d, const QVDRV_Device_t& device) { static_cast<CTestDlg&>(d).ShowDevice(device); },
       [](CDiagnosticsFrame& d) { static_cast<CTestDlg&>(d).ShowNoConnection(); }},
      {"CQV3TestDlg", [] { return std::make_unique<CQV3TestDlg>(nullptr, false, 5, false); }, newer(5), newerOff},
      {"CQV3TestDlg GSM 4", [] { return std::make_unique<CQV3TestDlg>(nullptr, false, 5, false); }, newer(4), newerOff},
      {"CQVWifiTestDlg", [] { return std::make_unique<CQVWifiTestDlg>(nullptr, false, 5, false); }, newer(6), newerOff},
      {"CQVSTTestDlg", [] { return std::make_unique<CQVSTTestDlg>(nullptr, false, 5, false); }, newer(7), newerOff},
  };
  const auto device = BusyDevice();
  for (const NoConnectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDiagnosticsFrame> dialog = c.make();
    // Created without a modal loop, so the test can call the display steps directly, one after the
    // other.
    ASSERT_TRUE(dialog->Create());
    const std::vector<const CDialog*> dialogs = FacesOf(*dialog);
    // The faces of the untouched dialog are the reference: fixed labels and the initial texts and
    // ticks are what must be back at the end.
    std::vector<Face> before;
    for (const CDialog* d : dialogs) before.push_back(FaceOf(*d));

    c.show(*dialog, *device);
    int changed = 0;
    for (size_t i = 0; i < dialogs.size(); ++i) changed += FaceOf(*dialogs[i]) != before[i];
    // Each face must have changed, or the check after the lost connection would prove nothing for
    // it. The comparison adds 0 or 1 per face, so a CTestDlg must give 1. The assertion is fatal
    // for that reason.
    ASSERT_EQ(changed, int(dialogs.size())) << "the answer shows on the dialog and on each page";

    c.showNoConnection(*dialog);
    EXPECT_EQ(GetWindowText(dialog->GetSafeHwnd()), "Нет связи с контроллером.");
    for (size_t i = 0; i < dialogs.size(); ++i) {
      SCOPED_TRACE(dialogs[i]->Template().id);
      const Face after = FaceOf(*dialogs[i]);
      for (const auto& [id, shown] : after) {
        // Compared control by control, so that a failure names the one that kept its value. Both
        // faces come from the same template, so the id is found in the earlier one too.
        EXPECT_EQ(shown, before[i].at(id))
            << "control " << id << " shows \"" << shown.first << "\", check " << shown.second;
      }
    }
  }
}

}  // namespace
}  // namespace qv
