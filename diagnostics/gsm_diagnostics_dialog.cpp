/*
 * Runs the diagnostics dialog for several controller variants, whose differences lie in an id set
 * chosen at construction. The constructor builds the page objects and handlers, OnInitDialog
 * creates their windows, and a worker thread is started last. Window handlers leave requests in
 * pendingAction and ClrStatFlags, while display changes gathered in batch_ reach the window
 * through Flush. Closing and opening the report viewer both stop the worker first; only the
 * viewer's end may start a new one.
 */
#include "diagnostics/gsm_diagnostics_dialog.h"

#include <mutex>

#include "common/format_std_string.h"
#include "diagnostics/camera_page.h"
#include "diagnostics/can_page.h"
#include "diagnostics/ibutton_page.h"
#include "diagnostics/lbs_page.h"
#include "diagnostics/rfid_page.h"
#include "diagnostics/rs485_page.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/stat_resets.h"
#include "diagnostics/status_colours.h"
#include "diagnostics/temperature_page.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/thread_joins.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/tab.h"
#include "platform/user_messages.h"
#include "resources/diagnostics_ids.h"
#include "resources/main_resources.h"
#include "resources/tool_dialogs.h"
#include "tools/report_viewer_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

constexpr WPARAM kEndResult = 1;

// The value fields of dialogs 192 and 223, in the bold font.
const std::vector<int> kGsmValueFields = {
    1024, 1025, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041,
    1042, 1046, 1047, 1048, 1055, 1059, 1061, 1062, 1063, 1065, 1069, 1070, 1072, 1073, 1074, 1075, 1076,
    1077, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1091, 1092, 1102, 1104, 1193, 1194, 1198, 1199,
};

// Emptied without a connection in dialogs 192 and 223 besides the fields all share.
const std::vector<int> kGsmNoConnectionTexts = {1065, 1070, 1079, 1091, 1102, 1061, 1062, 1069,
                                                1077, 1080, 1063, 1081, 1082, 1083, 1084, 1085};

// The GSM and ST sets take the whole reset table, while the Wi-Fi set lists its own buttons.
std::vector<int> AllStatResets() {
  std::vector<int> buttons;
  for (const StatReset& reset : kStatResets) buttons.push_back(reset.button);
  return buttons;
}

// The 24 cells of dialog 213's networks table, row by row (name, level, address).
std::vector<int> NetworkCells() {
  // The Wi-Fi set uses this list twice, for the bold font and for the texts to empty, so both
  // cover the same cells.
  std::vector<int> cells;
  for (int row = 0; row < 8; ++row) {
    cells.insert(cells.end(), {kNetworkNames[row], kNetworkLevels[row], kNetworkMacs[row]});
  }
  return cells;
}

// The icons the lamps show, drawn once for the program.
void LoadLampIcons() {
  static std::once_flag once;
  // Each dialog's constructor comes through here, and only the first call registers the icons.
  std::call_once(once, [] { resources::RegisterProgramIcons(); });
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid for any dialog.
const DiagnosticsIdSet& GsmIdSet() {
  static const DiagnosticsIdSet ids = [] {
    DiagnosticsIdSet s;
    s.boldFields = kGsmValueFields;
    s.outputBoxes = {kOut1Box, kOut2Box, kOut3Box};
    s.outputLabels = {kOut1Label, kOut2Label, kOut3Label};
    // The order is that of pages_ in the constructor. The seventh text belongs to the LBS page.
    s.tabTexts = {"CAN", "RFID", "1-wire", "iButton", "Камера", "RS485", "LBS"};
    s.statResetButtons = AllStatResets();
    s.extendedControls = {kResetRunTimeButton, kResetPowerOnsButton, kResetSimChangesButton};
    s.noConnectionTexts = kGsmNoConnectionTexts;
    return s;
  }();
  return ids;
}

const DiagnosticsIdSet& StIdSet() {
  static const DiagnosticsIdSet ids = [] {
    DiagnosticsIdSet s;
    s.boldFields = kGsmValueFields;
    s.outputBoxes = {kStOut1Box, kStOut2Box, kStOut3Box, kStOut4Box, kStOut5Box, kStOut6Box, kStOut7Box, kStOut8Box};
    // Only the first three of the eight outputs have labels that switch their box.
    s.outputLabels = {kStOut1Label, kStOut2Label, kStOut3Label};
    s.fuelGatedBox = kStOut5Box;
    s.tabTexts = {"CAN", "Считыватель RFID", "Датчики температуры", "iButton", "Камера", "RS485"};
    s.statResetButtons = AllStatResets();
    s.extendedControls = {kResetRunTimeButton, kResetPowerOnsButton, kResetSimChangesButton};
    s.noConnectionTexts = kGsmNoConnectionTexts;
    s.hideFieldPages = 4;
    s.sdCardHidesFields = false;
    s.secondVariantFlag = false;
    s.odometer = false;
    // Without this page the constructor makes six pages, matching the six tab texts; a seventh
    // page would index past them.
    s.lbsPage = false;
    s.refreshAtStart = false;
    s.refreshDisablesButton = false;
    s.lastFlashCode = 4;
    s.traceFirstOutput = false;
    return s;
  }();
  return ids;
}

const DiagnosticsIdSet& WifiIdSet() {
  static const DiagnosticsIdSet ids = [] {
    DiagnosticsIdSet s;
    s.boldFields = {1032,           1024,         1027,
                    1025,           1030,         1029,
                    1028,           1031,         1033,
                    1092,           1034,         1037,
                    1038,           1042,         1041,
                    1076,           1073,         1059,
                    1039,           1046,         1047,
                    1048,           1072,         1078,
                    1080,           1063,         1084,
                    1085,           1193,         1194,
                    1198,           1102,         1035,
                    1040,           1036,         1055,
                    1074,           1075,         kWifiModuleText,
                    kWifiMacText,   kWifiRegText, kWifiTcpText,
                    kWifiSignalText};
    const std::vector<int> cells = NetworkCells();
    s.boldFields.insert(s.boldFields.end(), cells.begin(), cells.end());
    s.outputBoxes = {kOut1Box, kOut2Box, kOut3Box};
    s.outputLabels = {kOut1Label, kOut2Label, kOut3Label};
    s.tabTexts = {"CAN", "Считыватель RFID", "Датчики температуры", "iButton", "Камера", "RS485"};
    // InstallActionButtons connects only these four of the statistics resets.
    s.statResetButtons = {kResetAuthErrorsButton, kResetTrafficButton, kResetRunTimeButton, kResetPowerOnsButton};
    s.extendedControls = {kResetRunTimeButton, kResetPowerOnsButton};
    s.noConnectionTexts = {kSdText, kWifiModuleText, kWifiMacText, kWifiRegText, kWifiTcpText, kWifiSignalText};
    s.noConnectionTexts.insert(s.noConnectionTexts.end(), cells.begin(), cells.end());
    s.noConnectionTexts.insert(s.noConnectionTexts.end(),
                               {kRunTimeText, kPowerOnsText, kGprsTrafficText, kAuthErrorsText});
    s.noConnectionHidden.assign(std::begin(kNetworkLocks), std::end(kNetworkLocks));
    // Flush calls this rule for each text it writes, in place of the set's default one.
    s.colours = &WifiStatusTextColour;
    s.hideFieldPages = 4;
    s.sdCardHidesFields = false;
    s.secondVariantFlag = false;
    s.odometer = false;
    // Together with odometer, this keeps InstallActionButtons from connecting handlers for buttons
    // that the id set rules out.
    s.reboot = false;
    s.gsmTerminal = false;
    s.runTimeInSeconds = true;
    s.singleCellBattery = true;
    s.lbsPage = false;
    s.refreshAtStart = false;
    s.refreshDisablesButton = false;
    s.traceFirstOutput = false;
    return s;
  }();
  return ids;
}

CQV3TestDlg::CQV3TestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, HWND parent)
    : CQV3TestDlg(resources::kGsmDiagnosticsDialog, GsmIdSet(), manager, extendedMode, voiceVolume, stopGprs, parent) {}

// Builds objects and handlers only; no window exists until OnInitDialog. The public constructor
// above delegates here with the GSM dialog and its ids.
CQV3TestDlg::CQV3TestDlg(int dialogId, const DiagnosticsIdSet& ids, QVDRVManager* manager, bool extendedMode,
                         int voiceVolume, bool stopGprs, HWND parent)
    : CDiagnosticsFrame(dialogId, EndStyle::kWithResult, manager, extendedMode, voiceVolume, stopGprs, parent),
      ids_(ids),
      device_(std::make_unique<QVDRV_Device_t>()) {
  // The order of these pages is the tab order: page i gets tabTexts[i] and is found by tab index
  // i.
  pages_.push_back(std::make_unique<CQV3TestCanDlg>());
  pages_.push_back(std::make_unique<CQV3TestRfidDlg>());
  pages_.push_back(std::make_unique<CQV3TestTemperatureDlg>());
  pages_.push_back(std::make_unique<CQV3TestIButtonDlg>());
  auto camera = std::make_unique<CQV3TestCamDlg>();
  // The plain pointer is taken before the move. pages_ owns the page, and since it holds pointers,
  // its growth does not move the page itself.
  camera_ = camera.get();
  pages_.push_back(std::move(camera));
  pages_.push_back(std::make_unique<CQV3RS485Dlg>());
  if (ids_.lbsPage) {
    auto lbs = std::make_unique<CQV3TestLbsDlg>();
    lbs_ = lbs.get();
    pages_.push_back(std::move(lbs));
  }
  sdCard_ = std::make_unique<CQv3TestFFSDlg>();
  LoadLampIcons();

  // Enter and Escape arrive as these two commands, so they too stop the worker before the dialog
  // ends.
  OnClicked(IDOK, &CQV3TestDlg::OnBnClickedClose);
  OnClicked(IDCANCEL, &CQV3TestDlg::OnBnClickedClose);
  OnClicked(kReportsButton, &CQV3TestDlg::OnBnClickedReports);
  OnClicked(kSdDetailsButton, &CQV3TestDlg::OnBnClickedSdCard);
  OnClicked(kRefreshButton, &CQV3TestDlg::OnBnClickedRefresh);
  OnMessage(WM_QV_CLEAR_STAT, &CQV3TestDlg::OnAddClrStatFlags);
  OnNotify(kPeripheralTabs, TCN_SELCHANGE, &CQV3TestDlg::OnTcnSelchangeTabs);
  InstallActionButtons();
}

CQV3TestDlg::~CQV3TestDlg() {
  // Set first, so that a RequestClose from now on returns without starting a close thread.
  closing_ = true;
  InterruptExchange(worker_);
  JoinServing(closeThread_);  // a close under way joins the worker itself
  // Covers the case where no close thread ran, since a joinable worker must not outlive the
  // members it uses.
  JoinServing(worker_);
}

bool CQV3TestDlg::WorkerRunning() const { return workerActive_; }

CDiagnosticsPage* CQV3TestDlg::Page(int tab) const {
  // Gives null for an index outside the pages, such as -1 when no tab is selected.
  return tab >= 0 && tab < int(pages_.size()) ? pages_[size_t(tab)].get() : nullptr;
}

// Order matters here: indicators, pages and the SD-card dialog are set up before the empty state
// is shown, and the worker starts last, when its targets exist. Without a manager the dialog still
// opens, with ID 0, model 0 and no worker.
BOOL CQV3TestDlg::OnInitDialog() {
  CDiagnosticsFrame::OnInitDialog();
  const HWND self = GetSafeHwnd();
  const int id = manager_ ? int(manager_->currentDeviceId.load()) : 0;
  std::string title = FormatStdString("Контроллер \"%s\", ID=%i. Диагностика.", "Quorvel", id);
  if (ExtendedMode()) title += " Расширенный режим.";
  SetWindowText(title);
  for (int field : ids_.boldFields) {
    // The odometer field is passed over where the id set has no odometer.
    if (field != kOdometerText || ids_.odometer) SetDlgItemBold(self, field, true);
  }
  model_ = manager_ ? manager_->GetDeviceModel() : 0;
  InstallIndicators();
  CreatePages();
  sdCard_->Create(self);
  ShowWindow(sdCard_->GetSafeHwnd(), SW_HIDE);
  // The dialog starts in its disconnected state, before the worker has been started.
  ShowNoConnection();
  ShowExtendedControls(ExtendedMode());
  // True for a controller reached through the server; on the COM port the refresh button is
  // hidden.
  const bool server = manager_ && manager_->GetCurrentDeviceIndex() != kComDeviceIndex;
  ShowWindow(GetDlgItem(kRefreshButton), server ? SW_SHOW : SW_HIDE);
  if (manager_) StartWorker();
  return TRUE;
}

void CQV3TestDlg::InstallIndicators() {
  const HWND self = GetSafeHwnd();
  // The pairs are value and channel: the three analog bars start at 0 on channels 0 to 2, and the
  // LLS bars have no channel.
  indicators_.AddBar(self, kAn1Bar, {0, 0});
  indicators_.AddBar(self, kAn2Bar, {0, 1});
  indicators_.AddBar(self, kAn3Bar, {0, 2});
  for (int bar : {kLls1Bar, kLls2Bar, kLls3Bar}) indicators_.AddBar(self, bar, {0, kBarChannelNone});
  indicators_.AddLamp(self, kMotionLamp, kLampOff);
  indicators_.AddLamp(self, kIgnitionLamp, kLampOff);
  indicators_.AddGauge(self, kBatteryGauge, GaugeOf(0));
}

void CQV3TestDlg::CreatePages() {
  const HWND self = GetSafeHwnd();
  const HWND tabs = GetDlgItem(kPeripheralTabs);
  // Cleared first, so that the index of each inserted tab equals the index of its page.
  TabDeleteAllItems(self, kPeripheralTabs);
  for (size_t i = 0; i < pages_.size(); ++i) {
    TabInsertItem(self, kPeripheralTabs, int(i), ids_.tabTexts[i], reinterpret_cast<LPARAM>(pages_[i].get()));
    // The tab control is the parent, which is why a page has to climb two levels to reach this
    // dialog.
    pages_[i]->Create(tabs);
    ShowWindow(pages_[i]->GetSafeHwnd(), SW_HIDE);
  }
  TabSetCurSel(self, kPeripheralTabs, 0);
  // Selecting a tab from code sends no TCN_SELCHANGE, so the page is shown by a direct call.
  ShowSelectedPage();
}

void CQV3TestDlg::ShowSelectedPage() {
  const int selected = TabGetCurSel(GetSafeHwnd(), kPeripheralTabs);
  if (currentPage) ShowWindow(currentPage->GetSafeHwnd(), SW_HIDE);
  // With no valid selection currentPage stays as it was, and the page just hidden is shown again.
  if (CDiagnosticsPage* page = Page(selected)) currentPage = page;
  if (currentPage) ShowWindow(currentPage->GetSafeHwnd(), SW_SHOW);
}

void CQV3TestDlg::OnTcnSelchangeTabs(const NMHDR&) { ShowSelectedPage(); }

void CQV3TestDlg::ExtendedModeChanged(bool on) { ShowExtendedControls(on); }

void CQV3TestDlg::ShowExtendedControls(bool on) {
  for (int button : ids_.extendedControls) ShowWindow(GetDlgItem(button), on ? SW_SHOW : SW_HIDE);
}

LRESULT CQV3TestDlg::OnAddClrStatFlags(WPARAM wParam, LPARAM lParam) {
  // Merged with what is already pending: 0x800 waiting and 0x1400 arriving give 0x1C00. A wParam
  // of zero changes nothing.
  if (wParam != 0) ClrStatFlags.fetch_or(uint32_t(lParam));
  return 0;
}

void CQV3TestDlg::OnBnClickedRefresh() { pendingAction = kActionRefresh; }

// The window was created hidden in OnInitDialog, so opening it is only a matter of showing it.
void CQV3TestDlg::OnBnClickedSdCard() { ShowWindow(sdCard_->GetSafeHwnd(), SW_SHOW); }

void CQV3TestDlg::OnBnClickedClose() { RequestClose(); }

// One close thread at most; the dialog ends once the worker has.
void CQV3TestDlg::RequestClose() {
  // The exchange tests and sets the flag in one step, so of several requests only the first goes
  // on.
  if (closing_.exchange(true)) return;
  // Waiting for the worker on a separate thread leaves the window thread free to run the batches
  // that the worker may still apply.
  closeThread_ = boost::thread([this] { CloseThread(); });
}

void CQV3TestDlg::CloseThread() {
  StopWorkerThread();
  // Posted rather than sent, so this thread can finish without waiting for the window thread,
  // which joins it in the destructor. The worker has been stopped by then.
  PostMessage(GetSafeHwnd(), WM_QV_END_DIALOG, kEndResult, 0);
}

void CQV3TestDlg::StartWorker() {
  if (!manager_) return;
  // Set before the thread is made, so WorkerRunning() is true even if the thread has not begun to
  // run.
  workerActive_ = true;
  worker_ = boost::thread([this] { WorkerThread(); });
}

void CQV3TestDlg::StopWorkerThread() { StopWorker(worker_); }

// The viewer's first exchange starts only after the worker has ended; a new
// worker resumes polling after the viewer.
void CQV3TestDlg::OnBnClickedReports() {
  // Once a close has begun, its thread is stopping the worker, so this handler must not stop it as
  // well.
  if (closing_) return;
  StopWorkerThread();
  {
    // The block ends the viewer's life before a new worker can start. Its fields are set before
    // DoModal, which reads them as the dialog opens and runs until the viewer is closed.
    CQV3ReportDlg viewer(manager_);
    viewer.NotifyWnd = NotifyWnd;
    viewer.TimeBias = TimeBias;
    viewer.TimeParam = TimeParam;
    viewer.DoModal();
  }
  // A close requested while the viewer was open must not be followed by a fresh worker.
  if (!closing_) StartWorker();
}

void CQV3TestDlg::Flush() {
  // Taken once per batch, so all its texts are coloured by the same model, time source and
  // navigation colour.
  const ColourState state{model_, timeSource, navColour};
  const StatusColourRule rule = ids_.colours;
  batch_.Apply(GetSafeHwnd(), indicators_,
               [&state, rule](int id, const std::string& text) { return rule(id, text, state); });
  // Apply leaves the list untouched; without this the next flush would repeat the old operations
  // before the new ones.
  batch_.Clear();
}

}  // namespace qv
