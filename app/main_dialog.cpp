// The main dialog's life: construction, initialisation, layout, status bar,
// busy indicator and the ways it ends.
#include "app/main_dialog.h"

#include <boost/chrono.hpp>

#include <algorithm>

#include "app/log_folder.h"
#include "common/file_io.h"
#include "common/format_std_string.h"
#include "common/program_folder.h"
#include "link/connection_manager.h"
#include "link/thread_joins.h"
#include "pages/provider_file.h"
#include "pages/scroll_frame.h"
#include "platform/appearance.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/tab.h"
#include "platform/tab_order.h"
#include "platform/timers.h"
#include "platform/user_focus.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr char kProgramTitle[] = "Quorvel-Setup";
constexpr int kLogWriteRepeats = 1;  // repeated lines are written too

}  // namespace

CQuorvelRSetupDlg::CQuorvelRSetupDlg(HWND parent, PageWindows pageWindows)
    : CDialog(&res::MainDialog, parent), programFolder_(GetProgramFolder()), tabs_(CreatePage, pageWindows) {
  log_ = std::make_unique<LogFileEx>(DefaultLogFolder(), kLogKeepDays, kLogWriteRepeats);
  settings_.SetLog([this](const std::string& line) { LogOnce(line); });
  // Every failed write of a file users keep, whichever dialog made it.
  SetFileWriteLog([log = log_.get()](const std::string& line) { log->Add(line); });
  for (const std::string& line : settings_.GetProfileList()->LeftOut()) LogOnce(line);
  busy_ = false;
  res::RegisterProgramIcons();
  tabs_.SetProviderFile(ProviderFilePath());
  extendedMode_ = false;
  link_ = false;
  initialised_ = false;
  pollRunning_ = false;
  ReadStNamesFile();

  OnClicked(IDOK, &CQuorvelRSetupDlg::OnBnClickedClose);
  OnClicked(IDCANCEL, &CQuorvelRSetupDlg::OnBnClickedClose);
  OnCommand(res::kCmdExit, 0, &CQuorvelRSetupDlg::OnMenuExit);
  OnCommand(res::kCmdComPort, 0, &CQuorvelRSetupDlg::OnMenuComPort);
  OnCommand(res::kCmdServerConnection, 0, &CQuorvelRSetupDlg::OnMenuServerConnection);
  OnCommand(res::kCmdDiagnostics, 0, &CQuorvelRSetupDlg::OnMenuDiagnostics);
  OnCommand(res::kCmdReports, 0, &CQuorvelRSetupDlg::OnMenuReports);
  OnCommand(res::kCmdExport, 0, &CQuorvelRSetupDlg::OnMenuExport);
  OnCommand(res::kCmdPhotos, 0, &CQuorvelRSetupDlg::OnMenuPhotos);
  OnCommand(res::kCmdFirmwareUpdate, 0, &CQuorvelRSetupDlg::OnMenuFirmwareUpdate);
  OnCommand(res::kCmdFuelCalibration, 0, &CQuorvelRSetupDlg::OnMenuFuelCalibration);
  OnCommand(res::kCmdConsole, 0, &CQuorvelRSetupDlg::OnMenuConsole);
  OnCommand(res::kCmdAbout, 0, &CQuorvelRSetupDlg::OnMenuAbout);
  OnCommand(res::kCmdSoundTest, 0, &CQuorvelRSetupDlg::OnMenuSoundTest);
  OnClicked(res::kReadProfileButton, &CQuorvelRSetupDlg::OnBnClickedReadProfile);
  OnClicked(res::kWriteProfileButton, &CQuorvelRSetupDlg::OnBnClickedWriteProfile);
  OnClicked(res::kSaveProfileButton, &CQuorvelRSetupDlg::OnBnClickedSaveProfile);
  OnClicked(res::kDeleteProfileButton, &CQuorvelRSetupDlg::OnBnClickedDeleteProfile);
  OnClicked(res::kStopGprsCheck, &CQuorvelRSetupDlg::OnBnClickedStopGprs);
  OnCommand(res::kProfileCombo, CBN_SELCHANGE, &CQuorvelRSetupDlg::OnCbnSelchangeProfile);
  OnCommand(res::kControllerCombo, CBN_SELCHANGE, &CQuorvelRSetupDlg::OnCbnSelchangeController);
  OnMessage(WM_SIZE, &CQuorvelRSetupDlg::OnSize);
  OnMessage(WM_TIMER, &CQuorvelRSetupDlg::OnTimer);
  OnMessage(WM_CLOSE, &CQuorvelRSetupDlg::OnClose);
  OnMessage(WM_CONTEXTMENU, &CQuorvelRSetupDlg::OnContextMenu);
  OnMessage(WM_ACTIVATEAPP, &CQuorvelRSetupDlg::OnActivateApp);
  OnMessage(WM_HOTKEY, &CQuorvelRSetupDlg::OnHotKey);
  OnMessage(WM_QV_BUSY, &CQuorvelRSetupDlg::OnBusy);
  OnMessage(WM_QV_PAGE_MADE, &CQuorvelRSetupDlg::OnPageMade);
  OnMessage(WM_QV_LINK_ICON, &CQuorvelRSetupDlg::OnLinkIcon);
  OnMessage(WM_QV_LINK_STATUS, &CQuorvelRSetupDlg::OnLinkStatus);
  OnMessage(WM_QV_CONTROLLER_STATE, &CQuorvelRSetupDlg::OnControllerState);
  OnMessage(WM_QV_PROFILE_CHANGED, &CQuorvelRSetupDlg::OnProfileChanged);
  OnMessage(WM_QV_PRESALE, &CQuorvelRSetupDlg::OnPresale);
  OnMessage(WM_QV_CHANGE_ID, &CQuorvelRSetupDlg::OnChangeControllerId);
  OnMessage(WM_QV_PASSWORD, &CQuorvelRSetupDlg::OnPassword);
  OnMessage(WM_QV_REGISTER_CHILD, &CQuorvelRSetupDlg::OnRegisterChildWnd);
  OnMessage(WM_SYSCOMMAND, &CQuorvelRSetupDlg::OnSysCommand);
  OnMessage(WM_QV_INPUT_MODE, &CQuorvelRSetupDlg::OnInputModeChanged);
  OnMessage(WM_QV_TIME_SETTINGS, &CQuorvelRSetupDlg::OnTimeSettings);
  OnMessage(WM_QV_TEST_REQUEST, &CQuorvelRSetupDlg::OnTestRequest);
  OnMessage(WM_QV_LOG_TEXT, &CQuorvelRSetupDlg::OnLogText);
  // WM_QV_SERVER_EVENT has no handler: the default answer, 0, is all it gets.
}

CQuorvelRSetupDlg::~CQuorvelRSetupDlg() {
  StopAndJoinThreads();
  UnregisterHotKeys();
  if (manager_ && !serverDisconnected_.exchange(true)) manager_->DisconnectServer();
  manager_.reset();
  SetFileWriteLog({});
  log_.reset();
}

void CQuorvelRSetupDlg::StopAndJoinThreads() {
  closing_ = true;
  stopEvent_.Set();
  {
    boost::lock_guard<boost::mutex> lock(threadsLock_);
    if (startDialog_) startDialog_->EndDialog(IDCANCEL);  // the start-up worker waits for it
  }
  exitThread_.interrupt();
  JoinServing(exitThread_);
  JoinServing(startupWorker_);
  for (;;) {
    std::vector<boost::thread> threads;
    {
      boost::lock_guard<boost::mutex> lock(threadsLock_);
      for (auto& t : pollThreads_) threads.push_back(std::move(t));
      for (auto& t : serverWorkers_) threads.push_back(std::move(t));
      pollThreads_.clear();
      serverWorkers_.clear();
    }
    if (threads.empty()) break;
    for (auto& t : threads) JoinServing(t);
  }
}

BOOL CQuorvelRSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const HWND self = GetSafeHwnd();
  SetWindowText(kProgramTitle);

  SetWindowIcon(self, res::kIconProgram);
  SetDlgItemIcon(self, res::kSaveProfileButton, res::kIconSave);
  SetDlgItemIcon(self, res::kDeleteProfileButton, res::kIconDelete);

  settings_.ReadSettings();
  if (settings_.QvSetupInfo.mode == kServerModeNone) {
    ShowWindow(GetDlgItem(res::kServerText), SW_HIDE);
    ShowWindow(GetDlgItem(res::kControllerCombo), SW_HIDE);
  }

  manager_ = std::make_unique<QVDRVManager>(programFolder_, self);
  manager_->ConnectServer(settings_.QvSetupInfo);

  SetMenu(self, res::MainMenu());

  if (!statusBar_.Create(self, res::kStatusBar)) return -1;
  statusBar_.SetParts({70, 80, 100});
  if (!statusBar_.CreateProgress(1, res::kProgressControl)) return -1;
  for (int part = 0; part < 3; ++part) statusBar_.SetText(part, "");
  ProgressSetStep(self, res::kProgressControl, 1);
  ProgressSetRange(self, res::kProgressControl, 0, kProgressMax);

  tabs_.CreatePages(self);
  // The pages are made after the template's controls, some of them later:
  // the bottom row goes after each. A key changes the profile only in a list
  // the user chose.
  tabs_.SetPageMadeHandler([self](int dialogId) {
    PutLastInTabOrder(self, {res::kStopGprsCheck, res::kReadProfileButton, res::kWriteProfileButton});
    // Once the call that made it is over (a model switch sizes the window itself).
    PostMessage(self, WM_QV_PAGE_MADE, static_cast<WPARAM>(dialogId), 0);
  });
  tabs_.SetModelKind(ModelKind::kGsm5);
  // Once the shown set's pages are made: its server page took the reading.
  LogProviderFile();
  PutLastInTabOrder(self, {res::kStopGprsCheck, res::kReadProfileButton, res::kWriteProfileButton});
  AnswerKeysOnlyWhenChosen(self, res::kProfileCombo);

  const std::string key = manager_->GetUserKey();
  tabs_.SetPasswordState(key);
  tabs_.EnablePasswordButtons(false);
  tabs_.EnableChangeIdButtons(false);
  tabs_.ShowExtendedControls(SW_HIDE);
  SetPasswordProtected(!key.empty());
  tabs_.EnableMelodyTestButton(false);
  tabs_.EnableCallButtons(false);

  FillProfileCombo();
  tabs_.ShowStopGprsNotice(settings_.StopGPRSmode);
  CheckDlgButton(res::kStopGprsCheck, settings_.StopGPRSmode ? BST_CHECKED : BST_UNCHECKED);

  int last = settings_.LastProfile;
  if (last < 0 || last >= settings_.GetProfileList()->GetCount()) last = 0;
  LoadStoreEntry(last);
  ComboSetCurSel(self, res::kProfileCombo, last);
  currentProfileIndex_ = last;

  manager_->comPort = settings_.COM;
  manager_->baudIndex = settings_.BAUD;
  manager_->LoadFirmwareImage(settings_.UpdFilePath);

  SpreadProfileToPages(WorkingProfile());
  ShowFromFile();

  RegisterHotKeys();

  ComboSetCurSel(self, res::kControllerCombo, -1);
  initialised_ = true;
  FillControllerCombo();

  SetStatusIcon(2, res::kIconLinkIdle);
  SetFirstSize();
  LayoutControls();

  SetTimer(kServerStatusTimer, kServerStatusTimerMs);

  manager_->OpenPort();

  // Off until the poll finds the port: no action may meet the start-up exchange.
  SetLinkView(false);
  startupWorker_ = boost::thread([this] { StartupWorker(); });
  return TRUE;
}

void CQuorvelRSetupDlg::SetStatusIcon(int part, int icon) { statusBar_.SetIcon(part, icon); }

// The controls are placed by the template's layout (the profile row at the
// top, the tab host taking the free room, the GPRS box and the two buttons
// along the bottom, the status bar under them); here the pages and the
// status bar parts follow the new size.
void CQuorvelRSetupDlg::LayoutControls() {
  LayoutStatusBar();
  tabs_.LayoutPages();
}

namespace {

// The screen holds the window whole, its frame too (the frame's size is
// known only once the window shows, so a usual one is allowed for).
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

}  // namespace

// The window opens as large as the largest page of the tab set shown needs,
// where the screen has the room; a smaller window scrolls the pages that do
// not fit.
void CQuorvelRSetupDlg::SetFirstSize() {
  const HWND self = GetSafeHwnd();
  // The hidden pages too: a notice shown on one since its layout last ran counts.
  UpdateWindowLayout(self);
  FitWindowToShownControls(self);  // the tab host's room at that size
  const RECT client = GetClientRect(self);
  const RECT room = TabGetPageRect(self, res::kTabHost);
  const SIZE page = tabs_.LargestPageSizeOf(tabs_.TabPages());
  const RECT screen = GetWorkArea(self);
  const SIZE chrome{client.Width() - room.Width(), client.Height() - room.Height()};
  const SIZE most{screen.Width() - kFrameWidth - chrome.cx, screen.Height() - kFrameHeight - chrome.cy};
  const SIZE frame = CScrollDlg::FrameSizeFor(page, most);
  // Never below what the controls around the pages need.
  SetWindowSize(self, std::max<int>(client.Width(), chrome.cx + frame.cx),
                std::max<int>(client.Height(), chrome.cy + frame.cy));
  const RECT now = GetClientRect(self);
  firstSize_ = SIZE{now.Width(), now.Height()};
  sizedForPage_ = page;
}

bool CQuorvelRSetupDlg::ShowTabSet(ModelKind kind, int variant) {
  const std::vector<int> shown = tabs_.TabPages();
  const bool changed = tabs_.SetModel(kind, variant);
  if (tabs_.TabPages() != shown) FollowTabSet();
  return changed;
}

void CQuorvelRSetupDlg::FollowTabSet() {
  const HWND self = GetSafeHwnd();
  const RECT client = GetClientRect(self);
  if (client.Width() != firstSize_.cx || client.Height() != firstSize_.cy) return;  // the user's size
  const RECT before = GetWindowRect(self);
  SetFirstSize();
  if (!IsWindowVisible(self)) return;  // placed when it shows
  const RECT now = GetClientRect(self);
  const int width = before.Width() - client.Width() + now.Width();
  const int height = before.Height() - client.Height() + now.Height();
  const RECT screen = GetWorkArea(self);
  int x = before.left + before.Width() / 2 - width / 2;
  int y = before.top + before.Height() / 2 - height / 2;
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
  y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
  MoveWindow(self, x, y, now.Width(), now.Height());
  LayoutControls();
}

LRESULT CQuorvelRSetupDlg::OnPageMade(WPARAM dialogId, LPARAM) {
  const std::vector<int> shown = tabs_.TabPages();
  if (std::find(shown.begin(), shown.end(), static_cast<int>(dialogId)) == shown.end()) return 0;
  const SIZE need = tabs_.LargestPageSizeOf({static_cast<int>(dialogId)});
  if (need.cx > sizedForPage_.cx || need.cy > sizedForPage_.cy) FollowTabSet();
  return 0;
}

// The parts are shares of the bar's width (70 %, 80 %, 100 %), and the bar
// spans the window, so they follow every size by themselves; the progress
// control fills part 1.
void CQuorvelRSetupDlg::LayoutStatusBar() { InvalidateRect(statusBar_.GetSafeHwnd()); }

LRESULT CQuorvelRSetupDlg::OnSize(WPARAM type, LPARAM) {
  if (type == SIZE_MINIMIZED || !initialised_) return 0;
  tabs_.LayoutPages();
  return 0;
}

void CQuorvelRSetupDlg::SetBusyIndicator(int state) {
  const HWND self = GetSafeHwnd();
  if (state == 0) {
    ProgressSetRange(self, res::kProgressControl, 0, kProgressMax);
    ProgressSetPos(self, res::kProgressControl, 0);
    SetTimer(kBusyTimer, kBusyTimerMs);
  } else if (state == 1) {
    KillTimer(kBusyTimer);
    ProgressSetRange(self, res::kProgressControl, 0, kProgressMax);
    ProgressSetPos(self, res::kProgressControl, 0);
  }
}

LRESULT CQuorvelRSetupDlg::OnTimer(WPARAM id, LPARAM) {
  if (id == kServerStatusTimer) {
    UpdateServerStatusText();
  } else if (id == kBusyTimer) {
    ProgressStepIt(GetSafeHwnd(), res::kProgressControl);
    ProgressStepIt(GetSafeHwnd(), res::kProgressControl);
  }
  return 0;
}

// Escape never reaches the dialog's own handling, so it never closes it.
bool CQuorvelRSetupDlg::PreTranslateMessage(MSG& msg) { return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE; }

void CQuorvelRSetupDlg::OnBnClickedClose() { OnMenuExit(); }

void CQuorvelRSetupDlg::OnMenuExit() {
  const HWND self = GetSafeHwnd();
  if (exitStarted_) return;
  const int sel = ComboGetCurSel(self, res::kProfileCombo);
  if (ComboGetCount(self, res::kProfileCombo) == 0 || !modified_) {
    StartExit();
    return;
  }
  const std::string name = ComboGetLBText(self, res::kProfileCombo, sel);
  if (name != kControllerProfileName) {
    const std::string question = FormatStdString(
        "Изменения в профиле \"%s\" не сохранены.\r\nСохранить изменения в профиль \"%s\"?", name.c_str(),
        name.c_str());
    const int answer = MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, {}, self);
    if (answer == IDCANCEL) return;
    // A save that failed keeps the program open with the edits.
    if (answer == IDYES && !SaveProfileToList(name)) return;
    StartExit();
    return;
  }
  const int answer = MessageBox(
      "Изменения в профиле не были записаны в контроллер.\r\nзаписать изменения в контроллер?",
      MB_YESNOCANCEL | MB_ICONQUESTION, {}, self);
  if (answer == IDCANCEL) return;
  // A write that did not reach the controller keeps the program open.
  if (answer == IDYES && !WriteProfile(true)) return;
  StartExit();
}

void CQuorvelRSetupDlg::StartExit() {
  if (exitStarted_.exchange(true)) return;
  KillTimer(kServerStatusTimer);
  exitThread_ = boost::thread([this] { ExitThreadProc(); });
}

void CQuorvelRSetupDlg::ExitThreadProc() {
  stopEvent_.Set();
  if (manager_ && !serverDisconnected_.exchange(true)) manager_->DisconnectServer();
  try {
    boost::this_thread::sleep_for(boost::chrono::milliseconds(kHandOverPauseMs));
  } catch (const boost::thread_interrupted&) {
  }
  EndDialog(IDOK);
}

LRESULT CQuorvelRSetupDlg::OnClose(WPARAM, LPARAM) {
  KillTimer(kBusyTimer);
  stopEvent_.Set();
  Sleep(kHandOverPauseMs);
  SendMessage(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // The user stayed (Cancel, or a save that failed): the poll goes on.
  if (!exitStarted_) StartPresencePoll();
  return 0;
}

}  // namespace qv
