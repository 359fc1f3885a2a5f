/*
 * Runs the window-thread side of the oldest model's diagnostics dialog: it wires the controls,
 * takes the clicks and ends the dialog. Clicks send nothing to the controller themselves; they
 * leave an action, statistics bits or a changed output box, which the worker thread picks up in
 * its cycle. The action, the bits and the close flag are atomics, while the phone number and
 * melody cross to the worker under requestLock_. Closing sets the stop event, and EndDialog
 * follows from a posted message after the worker has been stopped. The report viewer also needs
 * the worker stopped, and polling starts again when it closes.
 */
#include "diagnostics/oldest_diagnostics_dialog.h"

#include <mutex>

#include "common/call_number.h"
#include "diagnostics/stat_resets.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "platform/appearance.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/main_resources.h"
#include "resources/oldest_diagnostics_ids.h"
#include "resources/tool_dialogs.h"
#include "tools/oldest_report_viewer_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_diag;

namespace {

// The value fields, in the bold font (the AN values keep the dialog font).
constexpr int kValueFields[] = {
    1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1040, 1041, 1059, 1061,
    1062, 1063, 1065, 1069, 1070, 1071, 1073, 1074, 1075, 1076, 1077, 1079, 1080, 1081, 1082, 1083, 1084, 1085,
};

// Safe to call from each constructor: the once flag lets the registration run a single time per
// process, however many dialogs are opened.
void LoadLampIcons() {
  static std::once_flag once;
  std::call_once(once, [] { resources::RegisterProgramIcons(); });
}

}  // namespace

CTestDlg::CTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, HWND parent)
    : CDiagnosticsFrame(resources::kOldestDiagnosticsDialog, EndStyle::kOkAfterPause, manager, extendedMode,
                        voiceVolume, stopGprs, parent),
      device_(std::make_unique<QVDRV_Device_t>()) {
  LoadLampIcons();
  OnClicked(IDOK, &CTestDlg::OnBnClickedClose);
  OnClicked(IDCANCEL, &CTestDlg::OnBnClickedClose);
  OnClicked(kReportsButton, &CTestDlg::OnBnClickedReports);
  OnClicked(kResetIn1Button, &CTestDlg::OnBnClickedResetCounter);
  OnClicked(kDeleteReportsButton, &CTestDlg::OnBnClickedDeleteReports);
  OnClicked(kBatteryOffButton, &CTestDlg::OnBnClickedBatteryOff);
  OnClicked(kCallButton, &CTestDlg::OnBnClickedCall);
  OnClicked(kPlayButton, &CTestDlg::OnBnClickedMelody);
  // The handler captures its table entry by value, so it does not depend on the loop variable.
  for (const StatReset& r : kStatResets) {
    OnClicked(r.button, [this, r] { OnBnClickedResetStat(r.question, r.bits); });
  }
  // Relies on the five output labels having consecutive ids from kOut1Label on; i is also the
  // index into kOutBoxes.
  for (int i = 0; i < 5; ++i) OnCommand(kOut1Label + i, STN_CLICKED, [this, i] { OnClickedOutputLabel(i); });
  OnCommand(kPhoneEdit, EN_KILLFOCUS, [this] { OnKillFocusPhone(); });
  OnMessage(WM_QV_END_DIALOG, &CTestDlg::OnEndDialogMessageOk);
}

CTestDlg::~CTestDlg() { StopWorker(); }

BOOL CTestDlg::OnInitDialog() {
  CDiagnosticsFrame::OnInitDialog();
  const HWND self = GetSafeHwnd();
  phoneEdit_.SubclassDlgItem(kPhoneEdit, this);
  phoneEdit_.SetAllowedChars("0123456789+");
  SetDlgItemText(kPhoneEdit, phoneNumber);
  ComboSetCurSel(self, kMelodyCombo, melodyIndex);
  SetWindowText(Title());
  for (int field : kValueFields) SetDlgItemBold(self, field, true);
  // Disabled in the template; shown like the other lamps all the same.
  platform::EnableWindow(GetDlgItem(kIn1Lamp), true);
  InstallIndicators();
  // Must come before StartWorker: this call uses batch_ and shown_ on the window thread, and they
  // belong to the worker once it runs.
  ShowNoConnection();
  ShowExtendedControls(ExtendedMode());
  StartWorker();
  return TRUE;
}

void CTestDlg::InstallIndicators() {
  const HWND self = GetSafeHwnd();
  indicators_.AddBar(self, kAn1Bar, {0, 0});
  indicators_.AddBar(self, kAn2Bar, {0, 1});
  indicators_.AddBar(self, kAn3Bar, {0, 2});
  for (int lamp : {kMotionLamp, kIgnitionLamp, kHangUpLamp}) indicators_.AddLamp(self, lamp, kLampOff);
  indicators_.AddGauge(self, kBatteryGauge, GaugeState{0, 0, false});
}

void CTestDlg::ExtendedModeChanged(bool on) { ShowExtendedControls(on); }

void CTestDlg::ShowExtendedControls(bool on) {
  for (int button : {kResetRunTimeButton, kResetPowerOnsButton, kResetSimChangesButton}) {
    ShowWindow(GetDlgItem(button), on ? SW_SHOW : SW_HIDE);
  }
}

bool CTestDlg::Ask(const char* question, UINT icon) const {
  return MessageBox(question, MB_YESNO | icon, {}, GetSafeHwnd()) == IDYES;
}

void CTestDlg::OnBnClickedResetCounter() {
  if (Ask(kResetCounterQuestion, MB_ICONQUESTION)) RequestAction(kActionResetCounter);
}

void CTestDlg::OnBnClickedDeleteReports() {
  if (Ask(kDeleteReportsQuestion, MB_ICONQUESTION)) RequestAction(kActionDeleteReports);
}

// The worker asks the question: it reads the supply field first.
void CTestDlg::OnBnClickedBatteryOff() { RequestAction(kActionBatteryOff); }

void CTestDlg::OnBnClickedCall() {
  TakePhoneAndMelody();
  RequestAction(kActionCall);
}

void CTestDlg::OnBnClickedMelody() {
  TakePhoneAndMelody();
  RequestAction(kActionMelody);
}

// Packs the action with a raised request count in one atomic step. The first click, if it is a
// call, turns 0x00000000FFFFFFFF into 0x0000000100000004. A failed exchange reloads old, so the
// count is taken from the newest value. A later click replaces an action that has not run yet.
void CTestDlg::RequestAction(int32_t action) {
  uint64_t old = actionRequest_;
  while (!actionRequest_.compare_exchange_weak(old, ((old >> 32) + 1) << 32 | uint32_t(action))) {
  }
}

void CTestDlg::TakePhoneAndMelody() {
  phoneNumber = GetDlgItemText(kPhoneEdit);
  melodyIndex = ComboGetCurSel(GetSafeHwnd(), kMelodyCombo);
  // The public members stay with the window thread; the worker reads these two copies, so number
  // and melody come from the same click.
  std::lock_guard<std::mutex> lock(requestLock_);
  requestedNumber_ = phoneNumber;
  requestedMelody_ = melodyIndex;
}

// Bits of several clicks add up until the worker has sent them, so clearing two statistics in
// quick succession loses neither.
void CTestDlg::OnBnClickedResetStat(const char* question, uint32_t bits) {
  if (Ask(question, MB_ICONQUESTION)) ClrStatFlags.fetch_or(bits);
}

// Flips the box and sends nothing: SyncOutputs later finds the box different from the controller's
// output bit and sends the command.
void CTestDlg::OnClickedOutputLabel(int output) {
  const HWND self = GetSafeHwnd();
  const int box = kOutBoxes[output];
  platform::CheckDlgButton(self, box,
                           platform::IsDlgButtonChecked(self, box) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

void CTestDlg::OnKillFocusPhone() {
  const std::string text = GetDlgItemText(kPhoneEdit);
  const std::string normal = NormalizeCallNumber(text);
  if (normal != text) SetDlgItemText(kPhoneEdit, normal);
}

// The ending worker ends the dialog; without one the dialog ends itself.
void CTestDlg::OnBnClickedClose() {
  // A second click on close does nothing, so the ending is started once.
  if (closeRequested.exchange(true)) return;
  stopEvent.Set();
  InterruptExchange(worker_);
  // With the viewer open, OnBnClickedReports posts the message after the viewer has returned.
  if (!workerActive_ && !inViewer_) PostMessage(GetSafeHwnd(), WM_QV_END_DIALOG, 0, 0);
}

// Ends the dialog only once no worker runs, 50 ms after the message, with IDOK.
LRESULT CTestDlg::OnEndDialogMessageOk(WPARAM, LPARAM) {
  StopWorker();
  Sleep(kEndDialogPauseMs);
  EndDialog(IDOK);
  return 0;
}

// The viewer's first exchange starts only after the worker has ended; a new
// worker resumes polling after the viewer.
void CTestDlg::OnBnClickedReports() {
  if (closeRequested || inViewer_) return;
  StopWorker();
  inViewer_ = true;
  {
    // The inner scope destroys the viewer before the worker can start again on the same manager.
    CReportDlg viewer(manager_);
    viewer.NotifyWnd = NotifyWnd;
    viewer.TimeBias = TimeBias;
    viewer.TimeParam = TimeParam;
    viewer.DoModal();
  }
  inViewer_ = false;
  if (closeRequested) {
    PostMessage(GetSafeHwnd(), WM_QV_END_DIALOG, 0, 0);
    return;
  }
  // StopWorker left this manual-reset event set; without the reset the new worker would leave its
  // loop at the first check.
  stopEvent.Reset();
  StartWorker();
}

}  // namespace qv
