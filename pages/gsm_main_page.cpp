/*
 * Moves the page's flags between the profile and its controls, and keeps the path of the pre-sale
 * profile in the settings file. Loads and saves both start from the whole packed flag record: the
 * base page handles the shared flags, this class adds its three, and a save writes the record back
 * with the rest as it was. The pre-sale path takes a separate way: it is read from the settings
 * when the dialog opens and written as soon as a file is picked, without waiting for
 * SaveToProfile.
 */
#include "pages/gsm_main_page.h"

#include <optional>

#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "resources/main_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

constexpr const char* kPresaleFilter = "Файл профиля (*.qvp)|*.qvp|All Files (*.*)|*.*||";
constexpr const char* kPresaleFilePattern = "*.qvp";

}  // namespace

CQV3Tab1_Main::CQV3Tab1_Main(HWND parent) : CQV3Tab1_Main(kDialogId, parent) {}

CQV3Tab1_Main::CQV3Tab1_Main(int dialogId, HWND parent) : CMainPage(dialogId, parent) {
  OnClicked(kFreezeOnIgnitionCheck, &CQV3Tab1_Main::OnBnClickedFreezeOnIgnition);
  OnClicked(kPresaleFileButton, &CQV3Tab1_Main::OnBnClickedPresaleFile);
  OnClicked(kPresaleButton, &CQV3Tab1_Main::OnBnClickedPresale);
  for (int id : {kFreezeIgnitionLevelCombo, kStopFilterCombo})
    OnCommand(id, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
}

BOOL CQV3Tab1_Main::OnInitDialog() {
  CMainPage::OnInitDialog();
  settings_.ReadSettings();
  SetDlgItemText(kPresalePathEdit, settings_.PresaleProfilePath);
  return TRUE;
}

void CQV3Tab1_Main::EnableIgnitionLevel() {
  EnableWindow(GetDlgItem(kFreezeIgnitionLevelCombo), IsDlgButtonChecked(kFreezeOnIgnitionCheck) == BST_CHECKED);
}

bool CQV3Tab1_Main::LoadFromProfile(const QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags;
  ProfileToFlags(flags, profile);
  LoadSharedFlags(flags);
  const HWND self = GetSafeHwnd();
  CheckDlgButton(kFreezeOnIgnitionCheck, flags.FreezeOnIgnition ? BST_CHECKED : BST_UNCHECKED);
  ComboSetCurSel(self, kFreezeIgnitionLevelCombo, flags.FreezeIgnitionLevel);
  ComboSetCurSel(self, kStopFilterCombo, flags.StopFilter);
  // The setters above raise no click or selection message, so the list's state and the change
  // notice follow by hand; the box must be set first.
  EnableIgnitionLevel();
  NotifyProfileChanged();
  return true;
}

bool CQV3Tab1_Main::SaveToProfile(QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags;
  ProfileToFlags(flags, profile);
  SaveSharedFlags(flags);
  const HWND self = GetSafeHwnd();
  flags.FreezeOnIgnition = IsDlgButtonChecked(kFreezeOnIgnitionCheck) == BST_CHECKED;
  // A list without a selection (never loaded) keeps its field.
  const int level = ComboGetCurSel(self, kFreezeIgnitionLevelCombo);
  if (level >= 0) flags.FreezeIgnitionLevel = level & 1;
  const int stopFilter = ComboGetCurSel(self, kStopFilterCombo);
  // No selection is -1, and -1 & 3 would store 3; the mask keeps the index within two bits, 0 to
  // 3.
  if (stopFilter >= 0) flags.StopFilter = stopFilter & 3;
  FlagsToProfile(flags, profile);
  return true;
}

CarriedControls CQV3Tab1_Main::CarriedFields() const {
  // Extends the base page's list; starting empty would leave the shared controls out of the check.
  CarriedControls c = CMainPage::CarriedFields();
  AddControls(c, {kFreezeOnIgnitionCheck}, QV_FLAG_FIELD(FreezeOnIgnition));
  AddControls(c, {kFreezeIgnitionLevelCombo}, QV_FLAG_FIELD(FreezeIgnitionLevel));
  AddControls(c, {kStopFilterCombo}, QV_FLAG_FIELD(StopFilter));
  return c;
}

void CQV3Tab1_Main::ShowExtendedControls(int show) {
  CMainPage::ShowExtendedControls(show);
  const int command = show ? SW_SHOW : SW_HIDE;
  for (int id : {kPresaleGroup, kPresaleLabel, kPresalePathEdit, kPresaleFileButton, kPresaleButton})
    ShowWindow(GetDlgItem(id), command);
}

void CQV3Tab1_Main::ShowNavSystemChoice(bool show) {
  // Works as long as the flag matches the window: it starts true, so a first call with true does
  // nothing.
  if (show == navSystemShown_) return;
  navSystemShown_ = show;
  for (int id : {kNavGlonassGpsRadio, kNavGlonassRadio, kNavGpsRadio, kNavSystemGroup})
    ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE);
}

void CQV3Tab1_Main::SetModelOptions(int a) {
  if (!Remember(variantA_, a)) return;
  for (int id : {kBatteryAlwaysRadio, kBatteryAbove2VRadio, kBatteryBelow05VRadio})
    EnableWindow(GetDlgItem(id), a == 0);
}

void CQV3Tab1_Main::OnBnClickedFreezeOnIgnition() {
  EnableIgnitionLevel();
  NotifyProfileChanged();
}

void CQV3Tab1_Main::OnBnClickedPresaleFile() {
  FileDialogOptions options;
  options.owner = GetSafeHwnd();
  options.initial = kPresaleFilePattern;
  options.default_ext = kPresaleFilePattern;
  options.filter = kPresaleFilter;
  options.must_exist = true;
  const std::optional<std::string> path = GetOpenFileName(options);
  // Cancelled: neither the edit nor the settings file is touched.
  if (!path) return;
  SetDlgItemText(kPresalePathEdit, *path);
  // Every other key keeps what the file holds: the file is read again, and
  // LastProfile is written as the profile folder now holds it.
  settings_.ReadSettings();
  // Set after the read, which brings back the path the file holds.
  settings_.PresaleProfilePath = *path;
  if (settings_.WriteSettings()) return;
  // Not written (the settings have said why): the path the file holds.
  settings_.PresaleProfilePath.clear();
  // The clear above matters if the read sets no path: the edit then goes empty instead of keeping
  // the one that was not written.
  settings_.ReadSettings();
  SetDlgItemText(kPresalePathEdit, settings_.PresaleProfilePath);
}

// Does no preparation itself; the message leaves it to the receiver.
void CQV3Tab1_Main::OnBnClickedPresale() { Notify(WM_QV_PRESALE, 0, 0); }

}  // namespace qv
