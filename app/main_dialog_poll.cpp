// The start-up worker, the presence poll and the hand-over around every
// exchange, the server-path worker, the reaction to exchange results, the
// server-mode controller choice and the status bar's texts and icons.

#include "app/main_dialog.h"
#include "common/format_std_string.h"
#include "common/mac_address.h"
#include "engine/context.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/exchange_result.h"
#include "link/start_dialog.h"
#include "link/thread_joins.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

enum class PollState { Initial, Present, Lost };

constexpr int32_t kBudgetGprsFreeze = 500;

// What a poll pass sends the main window waits for the pass's next call to
// the window thread (the reaction to the result), so that a pass wakes that
// thread twice instead of once per message. The start of the exchange goes
// at once with the link icon's "running", which shows while it runs; the
// pass does not wait for it. None of these carries a pointer or has its
// result read.
bool DeferredInPollPass(UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_QV_BUSY:
    case WM_QV_CONTROLLER_STATE:
    case WM_QV_LINK_STATUS: return true;
    case WM_QV_LINK_ICON: return wParam != 0;
    default: return false;
  }
}

bool UnwaitedInPollPass(UINT msg, WPARAM wParam) { return msg == WM_QV_LINK_ICON && wParam == 0; }

}  // namespace

bool CQuorvelRSetupDlg::ServerControllerCurrent() const { return manager_ && manager_->IsServerDeviceSelected(); }

std::unique_ptr<QVDRV_Device_t> CQuorvelRSetupDlg::DeviceState() const {
  auto device = std::make_unique<QVDRV_Device_t>();
  manager_->GetDeviceState(device.get());
  return device;
}

void CQuorvelRSetupDlg::StartupWorker() {
  const int32_t r = manager_->Execute(kBudgetRead, kMaskReadProfile, {.showErrors = true, .allowKeyPrompt = true});
  if (IsAnswered(r)) {
    TakeProfileFromController();
  } else if (r == kExchangeNoAnswer || r == kExchangePortFailed) {
    if (!exitStarted_) RunStartDialog();
  }
  {
    boost::lock_guard<boost::mutex> lock(handOverLock_);
    startupDone_ = true;
    // An action that waited for this exchange restarts the poll when it ends.
    if (handOverDepth_ == 0 && !exitStarted_ && !closing_) {
      stopEvent_.Reset();
      StartPollThread();
    }
  }
  PostDeferredControllerSwitch();
}

void CQuorvelRSetupDlg::RunStartDialog() {
  if (closing_) return;
  const bool wasBusy = busy_.exchange(true);  // no command hot key over the dialog
  int choice = kStartModelGsm;
  bool answered = false;
  {
    CStartDialog dialog(manager_.get(), GetSafeHwnd());
    {
      boost::lock_guard<boost::mutex> lock(threadsLock_);
      startDialog_ = &dialog;
    }
    const INT_PTR result = closing_ ? IDCANCEL : dialog.DoModal();
    {
      boost::lock_guard<boost::mutex> lock(threadsLock_);
      startDialog_ = nullptr;
    }
    // Enter without an answering controller brings no profile.
    answered = dialog.ControllerAnswered();
    if (result == IDOK && answered) TakeProfileFromController();
    choice = dialog.GetModelChoice();
  }
  // A controller that the probe identified keeps its own tab set.
  const bool identified = answered && manager_->GetDeviceModel() != kDevTypeUnknown;
  RunOnGuiThread([&] {
    if (!identified)
      ShowTabSet(choice == kStartModelSt     ? ModelKind::kSt
                 : choice == kStartModelWifi ? ModelKind::kWifi
                                             : ModelKind::kGsm5,
                 0);
    settings_.WriteSettings();
  });
  busy_ = wasBusy;
}

// A poll still in its loop keeps going (its stop event was reset); the flag
// is claimed here, before the thread runs, so a hand-over that follows at
// once waits for the new poll.
void CQuorvelRSetupDlg::StartPollThread() {
  bool idle = false;
  if (!pollRunning_.compare_exchange_strong(idle, true)) return;
  boost::lock_guard<boost::mutex> lock(threadsLock_);
  ReleaseEndedThreads(pollThreads_);  // so the list stays short
  pollThreads_.emplace_back([this] { PresencePoll(); });
}

void CQuorvelRSetupDlg::PresencePoll() {
  const ScopedUninterruptedExchanges uninterrupted;  // the poll ends by the stop event
  PollState state = PollState::Initial;
  for (;;) {
    if (!ServerControllerCurrent()) {
      const ScopedSendBatch batch(GetSafeHwnd(), DeferredInPollPass, UnwaitedInPollPass);
      const int32_t r = ExecuteCommand(kBudgetPoll, kMaskHwInfo, {});
      if (r == kExchangePortFailed) {
        if (state != PollState::Lost) SetLinkView(false);
        state = PollState::Lost;
      } else if (state != PollState::Present) {
        // The port takes writes again (a silent controller counts as present).
        const bool freeze = RunOnGuiThread([this] { return settings_.StopGPRSmode; });
        if (freeze) manager_->Execute(kBudgetGprsFreeze, kMaskGprsFreeze, {.allowKeyPrompt = true});
        SetLinkView(true);
        EnableLinkMenuCommands();
        state = PollState::Present;
      }
    }
    if (stopEvent_.Wait(kPollPeriodMs)) break;
  }
  pollRunning_ = false;
}

bool CQuorvelRSetupDlg::NoExchangeRunning() const {
  return startupDone_ && !pollRunning_ && serverWorkersRunning_ == 0;
}

bool CQuorvelRSetupDlg::ExchangeUnderWayLocked() const {
  return handOverDepth_ > 0 || serverWorkersRunning_ > 0 || !startupDone_;
}

// The waits serve the window thread's calls and messages, so a nested
// action may start here; it waits for the same exchanges and, while the
// depth is above 0, no poll is started that it could wait for in vain.
void CQuorvelRSetupDlg::StopPresencePoll() {
  bool outermost = false;
  {
    boost::lock_guard<boost::mutex> lock(handOverLock_);
    outermost = handOverDepth_++ == 0;
    stopEvent_.Set();
  }
  if (outermost) Sleep(kHandOverPauseMs);
  // Each action of the user may ask for the controller's key again.
  if (outermost) manager_->OfferKeyPromptAgain();
  // The poll may still be inside its exchange, the start-up worker in its
  // own (or in the start dialog), a server-path worker in its exchange.
  WaitUntil([this] { return NoExchangeRunning(); });
}

void CQuorvelRSetupDlg::StartPresencePoll() {
  {
    boost::lock_guard<boost::mutex> lock(handOverLock_);
    if (handOverDepth_ > 0 && --handOverDepth_ > 0) return;  // the outermost one restarts it
    // Before its end the start-up worker starts the poll by itself.
    if (exitStarted_ || closing_ || !startupDone_) return;
    stopEvent_.Reset();
    StartPollThread();
  }
  PostDeferredControllerSwitch();
}

void CQuorvelRSetupDlg::PostDeferredControllerSwitch() {
  {
    boost::lock_guard<boost::mutex> lock(handOverLock_);
    if (!controllerSwitchDeferred_ || ExchangeUnderWayLocked()) return;
    controllerSwitchDeferred_ = false;
  }
  PostMessage(GetSafeHwnd(), WM_QV_LINK_STATUS, 2, 1);
}

void CQuorvelRSetupDlg::WaitForServerWorker() {
  WaitUntil([this] { return serverWorkersRunning_ == 0; });
}

int32_t CQuorvelRSetupDlg::ExecuteCommand(int32_t budget, uint32_t mask, ExchangeOptions options) {
  WaitUntil([this] { return startupDone_.load(); });
  if (ServerControllerCurrent()) {
    WaitForServerWorker();  // exchanges of the dialog never overlap
    boost::lock_guard<boost::mutex> lock(threadsLock_);
    ReleaseEndedThreads(serverWorkers_);  // so the list stays short
    ++serverWorkersRunning_;
    serverWorkers_.emplace_back([this, budget, mask] { ExecuteThreadProc(budget, mask); });
    return kExchangeAnswered;
  }
  const int32_t result = manager_->Execute(budget, mask, options);
  OnExecuteResult(mask, result);
  return result;
}

void CQuorvelRSetupDlg::ExecuteThreadProc(int32_t budget, uint32_t mask) {
  SetLinkView(false);
  const int32_t result = manager_->Execute(budget, mask, {.showErrors = true, .allowKeyPrompt = true});
  OnExecuteResult(mask, result);
  SetLinkView(true);
  EnableLinkMenuCommands();
  {
    boost::lock_guard<boost::mutex> lock(handOverLock_);
    --serverWorkersRunning_;
  }
  PostDeferredControllerSwitch();
}

// Runs on the window thread: the tab host, the pages and the message boxes
// belong to it (the poll and the workers wait for it meanwhile).
void CQuorvelRSetupDlg::OnExecuteResult(uint32_t mask, int32_t result) {
  if (!IsGuiThread()) {
    RunOnGuiThread([&] { OnExecuteResult(mask, result); });
    return;
  }
  // The window thread is awake for the result anyway: the server's text is
  // brought up to date now and its second starts over, so that while the
  // poll runs the window thread does not also wake for the timer. The exit
  // has stopped the timer for good.
  if (!exitStarted_) {
    UpdateServerStatusText();
    SetTimer(kServerStatusTimer, kServerStatusTimerMs);
  }
  const uint32_t low = mask & 0xFF;
  // Only a real answer counts: the server's "key pending" exchanged nothing.
  const bool answered = IsAnswered(result);
  if ((low & kMaskReadProfile) && answered) TakeProfileFromController();
  if (low & kMaskHwInfo) {
    if (!answered) {
      tabs_.EnableVoiceTests(false);
    } else {
      const QVDRV_HwInfo_t hw = manager_->GetHwInfo();
      tabs_.EnableVoiceTests((hw.GsmBits2 & 0x10) != 0);
      tabs_.ShowNavSystemChoice(hw.RcvClass == 2);
      const std::vector<int> shown = tabs_.TabPages();
      tabs_.SetModelOptions(hw.Lite, hw.V51);
      if (tabs_.TabPages() != shown) FollowTabSet();
      tabs_.SetDeviceModel(manager_->GetDeviceModel());
      ApplyWireLayout();
      tabs_.SetMacAddress(FormatMacAddress(hw.WifiMac));
    }
  }
  if (low & kMaskWriteProfile) {
    if (answered) {
      writeSucceeded_ = true;
      MessageBox(kWriteOkText, MB_OK, {}, GetSafeHwnd());
      SetProfileSource(false);
    } else {
      MessageBox(kWriteFailedText, MB_OK, {}, GetSafeHwnd());
    }
  }
}

void CQuorvelRSetupDlg::SetLinkView(bool on) {
  if (!IsGuiThread()) {
    RunOnGuiThread([&] { SetLinkView(on); });
    return;
  }
  EnableWindow(GetDlgItem(res::kWriteProfileButton), on);
  EnableWindow(GetDlgItem(res::kReadProfileButton), on);
  link_ = on;
  tabs_.EnableLinkControls(on);
}

void CQuorvelRSetupDlg::ApplyWireLayout() {
  const QVDRV_HwInfo_t hw = manager_->GetHwInfo();
  tabs_.SetWireLayout(EffectiveDevType(manager_->GetDeviceModel(), hw), hw.FwVersion);
}

void CQuorvelRSetupDlg::EnableLinkMenuCommands() {
  EnableMenuItem(GetSafeHwnd(), res::kCmdFirmwareUpdate, true);
  EnableMenuItem(GetSafeHwnd(), res::kCmdFuelCalibration, true);
}

LRESULT CQuorvelRSetupDlg::OnBusy(WPARAM state, LPARAM) {
  SetBusyIndicator(static_cast<int>(state));
  return 0;
}

LRESULT CQuorvelRSetupDlg::OnLinkIcon(WPARAM state, LPARAM) {
  switch (state) {
    case 0: SetStatusIcon(2, res::kIconLinkIdle); break;
    case 1: SetStatusIcon(2, res::kIconLinkAnswered); break;
    case 2: SetStatusIcon(2, res::kIconLinkFailed); break;
    default: break;
  }
  return 0;
}

LRESULT CQuorvelRSetupDlg::OnLinkStatus(WPARAM kind, LPARAM change) {
  if (!manager_) return 0;
  if (kind == 2) {
    FillControllerCombo();
    if (change != 0) {
      bool defer = false;
      {
        boost::lock_guard<boost::mutex> lock(handOverLock_);
        defer = ExchangeUnderWayLocked();
        if (defer) controllerSwitchDeferred_ = true;
      }
      // During an action (or a server-path exchange) the switch waits for
      // its end: it would run its own hand-over in the middle of that one.
      if (!defer) {
        ComboSetCurSel(GetSafeHwnd(), res::kControllerCombo, 0);
        OnCbnSelchangeController();
      }
    }
  }
  std::string text;
  if (ServerControllerCurrent()) {
    text = "IP: ОК";
  } else if (manager_->IsPortOpen()) {
    text = FormatStdString("COM%i: ОК", manager_->comPort);
  } else {
    text = FormatStdString("COM%i: Ошибка", manager_->comPort);
  }
  statusBar_.SetText(2, text);
  settings_.COM = manager_->comPort;
  settings_.BAUD = manager_->baudIndex;
  return 0;
}

LRESULT CQuorvelRSetupDlg::OnControllerState(WPARAM state, LPARAM) {
  if (!manager_) return 0;
  if (state == 1) {
    ShowTabSet(ModelKindOf(manager_->GetDeviceModel()), manager_->GetHwInfo().V51);
    ApplyWireLayout();
    statusBar_.SetText(0, FormatStdString("Контроллер \"%s\". ID=%lld. Версия ПО: %s",
                                          manager_->GetDeviceModelName().c_str(),
                                          static_cast<long long>(manager_->currentDeviceId.load()),
                                          manager_->GetFirmwareVersionText().c_str()));
    SetStatusIcon(0, passwordProtected_ ? res::kIconLock : 0);
  } else if (state == 2) {
    statusBar_.SetText(0, "Ошибка авторизации");
    passwordProtected_ = true;
    SetStatusIcon(0, res::kIconLock);
  }
  return 0;
}

void CQuorvelRSetupDlg::UpdateServerStatusText() {
  if (!manager_) return;
  const QvSetupInfo& info = settings_.QvSetupInfo;
  const char* format = manager_->IsServerRunning() ? "Сервер KQS (%s:%i) работает" : "Сервер KQS (%s:%i) не обнаружен";
  const std::string text = FormatStdString(format, info.GetHost().c_str(), info.port);
  if (GetDlgItemText(res::kServerText) != text) SetDlgItemText(res::kServerText, text);
}

void CQuorvelRSetupDlg::FillControllerCombo() {
  if (settings_.QvSetupInfo.mode == kServerModeNone || !manager_) return;
  const HWND self = GetSafeHwnd();
  int selected = ComboGetCurSel(self, res::kControllerCombo);
  if (selected < 0) selected = 0;
  const std::vector<int64_t> ids = manager_->GetServerDeviceIds();
  ComboResetContent(self, res::kControllerCombo);
  ComboAddString(self, res::kControllerCombo, "USB");
  for (int64_t id : ids)
    ComboAddString(self, res::kControllerCombo, FormatStdString("IP: %04lld", static_cast<long long>(id)));
  ComboSetCurSel(self, res::kControllerCombo, selected < ComboGetCount(self, res::kControllerCombo) ? selected : 0);
}

void CQuorvelRSetupDlg::OnCbnSelchangeController() {
  const int selected = ComboGetCurSel(GetSafeHwnd(), res::kControllerCombo);
  const int32_t r = manager_->SelectServerDeviceByIndex(selected - 1);
  if (r == 1) {
    OnLinkStatus(0, 0);
    StopPresencePoll();
    ExecuteCommand(kBudgetRead, kMaskChooseController, {.showErrors = true, .allowKeyPrompt = true});
    StartPresencePoll();
  } else if (r == 2) {
    SetLinkView(true);
    EnableLinkMenuCommands();
  }
}

LRESULT CQuorvelRSetupDlg::OnContextMenu(WPARAM window, LPARAM point) {
  if (HwndFromWParam(window) != statusBar_.GetSafeHwnd()) return 0;
  const RECT bar = GetWindowRect(statusBar_.GetSafeHwnd());
  const int x = GET_X_LPARAM(point);
  const int width = bar.Width();
  if (!(x > bar.left + width * 80 / 100 + 6 && x < bar.left + width + 6)) return 0;
  if (ServerControllerCurrent()) return 0;
  if (manager_->IsPortOpen()) {
    StopPresencePoll();
    manager_->ClosePort();
    return 0;
  }
  StopPresencePoll();
  RunStartDialog();
  StartPresencePoll();
  return 0;
}

}  // namespace qv
