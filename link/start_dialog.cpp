#include "link/start_dialog.h"

#include <boost/chrono.hpp>
#include <string>

#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/exchange_result.h"
#include "link/thread_joins.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;

namespace {

constexpr char kProductName[] = "Quorvel";

std::string StartMessageText() {
  return std::string("Не удалось обнаружить подключенный контроллер \"") + kProductName +
         "\". Проверьте установку драйверов для USB, соединение контроллера с компьютером, наличие питания "
         "контроллера, а также выбор СОМ-порта.";
}

}  // namespace

CStartDialog::CStartDialog(QVDRVManager* manager, HWND parent)
    : CDialog(resources::StartDialog(), parent), manager_(manager) {
  OnClicked(IDOK, &CStartDialog::OnBnClickedOk);
  OnClicked(IDCANCEL, &CStartDialog::OnBnClickedCancel);
  OnCommand(resources::kStartComList, CBN_SELCHANGE, &CStartDialog::OnPortSelChange);
  OnCommand(resources::kStartBaudList, CBN_SELCHANGE, &CStartDialog::OnPortSelChange);
  OnMessage(WM_QV_END_DIALOG, &CStartDialog::OnEndDialogMessage);
}

// Every way out normally passed through CloseThread, so the probe has
// ended; after an EndDialog from outside it is stopped here. The waits serve
// the window thread: the probe's exchange sends to the main window.
CStartDialog::~CStartDialog() {
  {
    boost::unique_lock<boost::mutex> lock(probeLock_, boost::defer_lock);
    WaitUntil([&] { return lock.try_lock(); });
    StopWorker(probe_);
  }
  // The probe may have started a closer on its way out; none comes after it.
  for (;;) {
    std::vector<boost::thread> closers;
    {
      boost::lock_guard<boost::mutex> lock(closersLock_);
      closers.swap(closers_);
    }
    if (closers.empty()) break;
    for (boost::thread& t : closers) JoinServing(t);
  }
}

BOOL CStartDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  self_ = GetSafeHwnd();
  const HWND self = self_;
  SetDlgItemText(resources::kStartMessage, StartMessageText());
  ComboSetCurSel(self, resources::kStartModelList, 0);
  ComboSetCurSel(self, resources::kStartComList, manager_->comPort - 1);
  ComboSetCurSel(self, resources::kStartBaudList, manager_->baudIndex);
  boost::lock_guard<boost::mutex> lock(probeLock_);
  probe_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

void CStartDialog::WorkerThread() {
  try {
    for (;;) {
      {
        // A pass is never cut short by a throw: an interrupted exchange ends
        // unanswered, with WM_QV_BUSY and its link state. Only the pause
        // below is an interruption point.
        boost::this_thread::disable_interruption whole;
        if (!ProbePass()) return;
      }
      boost::this_thread::sleep_for(boost::chrono::milliseconds(kStartProbePauseMs));
    }
  } catch (const boost::thread_interrupted&) {
  }
}

bool CStartDialog::ProbePass() {
  const HWND self = self_;
  if (portChanged_.exchange(false)) {
    const int port = ComboGetCurSel(self, resources::kStartComList) + 1;
    const int baud = ComboGetCurSel(self, resources::kStartBaudList);
    if (port != manager_->comPort || baud != manager_->baudIndex) {
      if (!manager_->SetPort(port, baud)) MessageBox(kStartPortErrorText, MB_OK | MB_ICONERROR, {}, self);
    }
  }
  const int32_t r = manager_->Execute(kStartProbeBudget, kStartProbeMask, {.allowKeyPrompt = true});
  // Only a real answer closes the dialog (a server's "key pending" is none).
  const bool answered = IsAnswered(r);
  if (answered) {
    answered_ = true;
    StartCloseThread(IDOK);
  }
  return !(manager_->IsPortOpen() && answered);
}

void CStartDialog::StartCloseThread(int result) {
  boost::lock_guard<boost::mutex> lock(closersLock_);
  closers_.emplace_back([this, result] { CloseThread(result); });
}

void CStartDialog::CloseThread(int result) {
  {
    boost::lock_guard<boost::mutex> lock(probeLock_);
    if (probe_.joinable()) {
      InterruptExchange(probe_);
      probe_.join();
    }
  }
  PostMessage(self_, WM_QV_END_DIALOG, static_cast<WPARAM>(result), 0);
}

LRESULT CStartDialog::OnEndDialogMessage(WPARAM wParam, LPARAM) {
  EndDialog(static_cast<int>(wParam));
  return 0;
}

void CStartDialog::OnPortSelChange() { portChanged_ = true; }

void CStartDialog::StoreModelChoice() { modelChoice_ = ComboGetCurSel(self_, resources::kStartModelList); }

void CStartDialog::OnBnClickedOk() {
  StoreModelChoice();
  StartCloseThread(IDOK);
}

void CStartDialog::OnBnClickedCancel() {
  StoreModelChoice();
  StartCloseThread(IDCANCEL);
}

}  // namespace qv
