// The action buttons of the GSM diagnostics dialog (window thread): each asks
// its question and then only records the request for the worker.
#include <algorithm>

#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/stat_resets.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

constexpr const char* kDeleteReportsQuestion = "Вы уверены, что хотите удалить отчеты?";
// Indexed by the input number less one.
constexpr const char* kResetCounterQuestions[3] = {
    "Вы уверены, что хотите сбросить счетчик IN1?",
    "Вы уверены, что хотите сбросить счетчик IN2?",
    "Вы уверены, что хотите сбросить счетчик IN3?",
};
constexpr const char* kDirectAccessWarning =
    "В режиме прямого доступа (используется для тестирования и смены ПО навигационного приемника) последовательный "
    "порт навигационного приемника коммутируется на конфигурационный порт контроллера.\r\n"
    "При этом связь с программой конфигурирования прервется.\r\n"
    "Для выхода из режима прямого доступа необходимо перезгрузить контроллер.\r\n"
    "Продолжить?";

}  // namespace

// Connects the buttons that record requests. Those that not every dialog variant has are connected
// by the id set, so the same class serves several dialog templates.
void CQV3TestDlg::InstallActionButtons() {
  OnClicked(kDeleteMainButton, [this] { OnBnClickedDeleteReports(0); });
  OnClicked(kDeleteAuxButton, [this] { OnBnClickedDeleteReports(1); });
  OnClicked(kBatteryOffButton, [this] { OnBnClickedBatteryOff(); });
  OnClicked(kResetIn1Button, [this] { OnBnClickedResetCounter(1); });
  OnClicked(kResetIn2Button, [this] { OnBnClickedResetCounter(2); });
  OnClicked(kResetIn3Button, [this] { OnBnClickedResetCounter(3); });
  OnClicked(kDirectAccessButton, [this] { OnBnClickedDirectAccess(); });
  if (ids_.reboot) OnClicked(kRebootButton, [this] { OnBnClickedReboot(); });
  if (ids_.odometer) OnClicked(kSetOdometerButton, [this] { OnBnClickedSetOdometer(); });
  for (const StatReset& reset : kStatResets) {
    // Entries whose button is not in this dialog's list get no handler.
    if (std::find(ids_.statResetButtons.begin(), ids_.statResetButtons.end(), reset.button) ==
        ids_.statResetButtons.end()) {
      continue;
    }
    // The table entry is copied into the handler, which runs long after this loop has ended.
    OnClicked(reset.button, [this, reset] { OnBnClickedResetStat(reset.question, reset.bits); });
  }
  // Label i belongs to box i. The loop goes by the labels because there may be more boxes than
  // labels, as in StIdSet with eight boxes and three labels; the reverse would read past the
  // boxes.
  for (size_t i = 0; i < ids_.outputLabels.size(); ++i) {
    const int box = ids_.outputBoxes[i];
    OnCommand(ids_.outputLabels[i], STN_CLICKED, [this, box] { OnClickedOutputLabel(box); });
  }
}

bool CQV3TestDlg::Confirm(const char* question) {
  return MessageBox(question, MB_ICONQUESTION | MB_YESNO, {}, GetSafeHwnd()) == IDYES;
}

// Reports of a controller reached through the server are not deleted: the
// frame would go to the COM port, to whatever controller sits there.
void CQV3TestDlg::OnBnClickedDeleteReports(int server) {
  if (ServerDeviceCurrent()) return;
  // pendingAction holds a single request, so a later click replaces one that the worker has not
  // yet taken.
  if (Confirm(kDeleteReportsQuestion)) pendingAction = server == 0 ? kActionDeleteMain : kActionDeleteAux;
}

// Recorded at once, without a question.
void CQV3TestDlg::OnBnClickedBatteryOff() { pendingAction = kActionBatteryOff; }

void CQV3TestDlg::OnBnClickedResetCounter(int input) {
  // The input runs from 1 to 3. IN2 takes question 1 and the action kActionResetIn1 + 1, so the
  // three action codes must be consecutive.
  if (Confirm(kResetCounterQuestions[input - 1])) pendingAction = kActionResetIn1 + input - 1;
}

void CQV3TestDlg::OnBnClickedDirectAccess() {
  if (Confirm(kDirectAccessWarning)) pendingAction = kActionDirectAccess;
}

void CQV3TestDlg::OnBnClickedReboot() { pendingAction = kActionReboot; }

void CQV3TestDlg::OnBnClickedSetOdometer() { pendingAction = kActionOdometer; }

void CQV3TestDlg::OnBnClickedResetStat(const char* question, uint32_t bits) {
  // The bits are merged, not stored over the old ones, so resets confirmed one after another all
  // stay pending, unlike the single pendingAction.
  if (Confirm(question)) ClrStatFlags.fetch_or(bits);
}

// Makes a click on the label switch its box, as a click on the box itself would. A state other
// than checked becomes checked.
void CQV3TestDlg::OnClickedOutputLabel(int box) {
  const HWND self = GetSafeHwnd();
  platform::CheckDlgButton(self, box,
                           platform::IsDlgButtonChecked(self, box) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

}  // namespace qv
