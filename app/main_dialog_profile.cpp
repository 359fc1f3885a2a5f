// The working profile and where it goes: read from and written to the
// controller, loaded from and saved to the profile store, the profile combo
// and source text, the pre-sale preparation, the controller id and password,
// the GPRS box and the ST names.
#include <cstring>
#include <optional>

#include "app/main_dialog.h"
#include "app/st_names_file.h"
#include "common/exception_wrong_index.h"
#include "common/format_std_string.h"
#include "common/profile_entry.h"
#include "common/profile_file.h"
#include "engine/context.h"
#include "engine/profile_codec.h"
#include "link/connection_manager.h"
#include "link/device_key.h"
#include "link/exchange_result.h"
#include "link/profile_name_dialog.h"
#include "pages/provider_file.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

// The %i takes the mask that SavePages returned; a mask of zero means every page accepted its
// fields.
constexpr const char* kPageErrorText = "Профиль заполнен неверно! Ошибка: %i";
constexpr const char* kPageErrorSaveText = "Профиль заполнен неверно!";
constexpr const char* kBadNameText = "Введено неверное имя!";
constexpr const char* kPresaleServerText = "Предпродажная подготовка доступна только при подключении к COM-порту.";
constexpr const char* kPresaleFileText = "Не удалось считать профиль из файла. Прекращение работы.";
constexpr const char* kPresaleDoneText = "Предпродажная подготовка выполнена успешно!";
// Why the engine cannot pack the profile for the identified controller.
constexpr const char* kPackServerText =
    "Адрес сервера для этого контроллера должен быть задан IP-адресом. Профиль не записан.";
constexpr const char* kPackCredentialText =
    "Логин, пароль или ключ сети длиннее, чем может принять этот контроллер. Профиль не записан.";
constexpr const char* kPackLayoutText = "Профиль этой модели контроллера не может быть записан.";

constexpr uint32_t kPresaleClrStatMask = 0x3FF;

}  // namespace

// Returns the text to show the user, or an empty string when the profile can be packed. Both parts
// are tested, and a refusal in either one ends the loop even if the other part is fine. With part
// 1 Ok and part 2 NoLayout the result is empty; with NoLayout for both, anyLayout stays false and
// kPackLayoutText comes back.
std::string ProfilePackProblem(const QVDRV_Profile_t& profile, uint8_t effectiveType, uint32_t fwVersion) {
  bool anyLayout = false;
  for (int part = 1; part <= 2; ++part) {
    switch (CheckProfilPack(profile, part, effectiveType, fwVersion)) {
      case ProfilPackCheck::Ok: anyLayout = true; break;
      case ProfilPackCheck::NoLayout: break;  // this part is not sent to such a controller
      case ProfilPackCheck::ServerNotIpv4: return kPackServerText;
      case ProfilPackCheck::CredentialTooLong: return kPackCredentialText;
    }
  }
  return anyLayout ? std::string() : kPackLayoutText;
}

// Hands out a copy made under the lock. Changes to the copy count only once they are given back
// through SetWorkingProfile, which takes the same lock.
QVDRV_Profile_t CQuorvelRSetupDlg::WorkingProfile() const {
  boost::lock_guard<boost::mutex> lock(workingLock_);
  return working_;
}

void CQuorvelRSetupDlg::SetWorkingProfile(const QVDRV_Profile_t& profile) {
  boost::lock_guard<boost::mutex> lock(workingLock_);
  working_ = profile;
}

// Adds the names in store order, so a combo row equals its store index until SetProfileSource puts
// the controller entry at row 0. The reset also drops the selection, so callers select a row again
// afterwards.
void CQuorvelRSetupDlg::FillProfileCombo() {
  const HWND self = GetSafeHwnd();
  CProfileList* list = settings_.GetProfileList();
  ComboResetContent(self, res::kProfileCombo);
  for (int i = 0; i < list->GetCount(); ++i) ComboAddString(self, res::kProfileCombo, list->GetName(i));
}

// Shows the profile on the pages under the current controller's id, and looks up the ST names by
// that same id. The record is copied out under stNamesLock_ so that the lock is not held while the
// pages are being filled.
void CQuorvelRSetupDlg::SpreadProfileToPages(QVDRV_Profile_t profile) {
  const int64_t id = manager_->currentDeviceId;
  tabs_.SetControllerId(static_cast<int>(id));
  tabs_.LoadPages(profile);
  StNamesRecord record;
  {
    boost::lock_guard<boost::mutex> lock(stNamesLock_);
    record = stNames_.FindById(id);
  }
  tabs_.LoadStNames(record);
}

// Runs on the window thread, which owns the tab host and its pages; the
// thread that ran the exchange waits for it.
void CQuorvelRSetupDlg::TakeProfileFromController() {
  // On another thread the method only passes itself to the window thread and returns; the second
  // call gets past this test and does the work.
  if (!IsGuiThread()) {
    RunOnGuiThread([this] { TakeProfileFromController(); });
    return;
  }
  const auto device = DeviceState();
  SetWorkingProfile(device->Profile);
  SpreadProfileToPages(device->Profile);
  // Comes after the pages are filled because it resets modified_: a change notice handled during
  // the filling leaves no mark behind.
  SetProfileSource(false);
  EnableWindow(GetDlgItem(res::kDeleteProfileButton), false);
}

// Clears the modified flag and rewrites the source text together, which also removes the mark that
// OnProfileChanged appends. The two must stay in step.
void CQuorvelRSetupDlg::ShowFromFile() {
  modified_ = 0;
  SetDlgItemText(res::kProfileSourceText, kFromFileText);
  EnableWindow(GetDlgItem(res::kDeleteProfileButton), true);
}

void CQuorvelRSetupDlg::SetProfileSource(bool fromFile) {
  if (fromFile) {
    ShowFromFile();
    return;
  }
  modified_ = 0;
  const HWND self = GetSafeHwnd();
  // Looks for the controller entry first so that repeated reads do not add a second one. Inserting
  // it at row 0 moves each stored profile down by one row, which OnCbnSelchangeProfile allows for.
  int index = ComboFindStringExact(self, res::kProfileCombo, kControllerProfileName);
  if (index == CB_ERR) index = ComboInsertString(self, res::kProfileCombo, 0, kControllerProfileName);
  ComboSetCurSel(self, res::kProfileCombo, index);
  SetDlgItemText(res::kProfileSourceText, kFromControllerText);
  EnableWindow(GetDlgItem(res::kDeleteProfileButton), false);
}

// A wrong index throws before SetWorkingProfile is entered, so on false the working profile is
// still the previous one.
bool CQuorvelRSetupDlg::LoadStoreEntry(int index) {
  try {
    SetWorkingProfile(settings_.GetProfileList()->LoadProfile(index));
    return true;
  } catch (const CExceptionWrongIndex&) {
    return false;
  }
}

LRESULT CQuorvelRSetupDlg::OnProfileChanged(WPARAM, LPARAM) {
  // A page made late catching up on loads the user saw long ago changes nothing.
  if (tabs_.CatchingUp()) return 0;
  // The AN1 notice of the inputs page follows box 1060 and combo 1191 of the internet page.
  const ModelKind kind = tabs_.Kind();
  if (IsGsmModel(kind) || kind == ModelKind::kSt) tabs_.UpdateAn1Notice();
  if (kind == ModelKind::kWifi) tabs_.UpdateAn1NoticeWifi();
  // An edited profile cannot be deleted; ShowFromFile enables the button again after a load or a
  // save.
  EnableWindow(GetDlgItem(res::kDeleteProfileButton), false);
  // With no entry in the combo there is no profile to mark as modified, so the flag and the source
  // text stay as they are.
  if (ComboGetCount(GetSafeHwnd(), res::kProfileCombo) == 0) return 0;
  modified_ = 1;
  std::string text = GetDlgItemText(res::kProfileSourceText);
  const std::string mark = kModifiedMark;
  // Appends the mark only if the text does not already end with it, so many edits leave one mark.
  // The length is tested first because size() is unsigned and the subtraction would wrap for a
  // text shorter than the mark.
  if (text.size() < mark.size() || text.compare(text.size() - mark.size(), mark.size(), mark) != 0) {
    SetDlgItemText(res::kProfileSourceText, text + mark);
  }
  return 0;
}

// The presence poll is stopped around the exchange, as in the other commands here that talk to the
// controller; each stop needs its matching start on every way out.
void CQuorvelRSetupDlg::OnBnClickedReadProfile() {
  StopPresencePoll();
  ExecuteCommand(kBudgetRead, kMaskReadProfile, {.showErrors = true, .allowKeyPrompt = true});
  StartPresencePoll();
}

void CQuorvelRSetupDlg::OnBnClickedWriteProfile() { WriteProfile(false); }

// Prefers the id shown on the main page and falls back to the current controller's id when the
// page cannot supply one.
int64_t CQuorvelRSetupDlg::ControllerIdOfPages() const {
  int id = 0;
  if (tabs_.GetControllerId(id)) return id;
  return manager_->currentDeviceId;
}

// On false the user has already been told why, so callers only have to restart the poll and leave.
bool CQuorvelRSetupDlg::CheckProfileBeforeWrite(const QVDRV_Profile_t& profile) {
  const uint8_t type = manager_->GetDeviceModel();
  if (type == kDevTypeUnknown) return true;  // identified by the exchange's authorisation
  const auto device = DeviceState();
  const std::string problem = ProfilePackProblem(profile, EffectiveDevType(type, device->HwInfo),
                                                 device->HwInfo.FwVersion);
  if (problem.empty()) return true;
  MessageBox(problem, MB_OK | MB_ICONWARNING, {}, GetSafeHwnd());
  return false;
}

// Collects the pages, checks the result, sends it and then stores the ST names. The return value
// is writeSucceeded_, cleared at the start so that an early refusal reports false. A caller that
// acts on the result must pass true for waitForResult, since on the server path the exchange runs
// on a worker.
bool CQuorvelRSetupDlg::WriteProfile(bool waitForResult) {
  writeSucceeded_ = false;
  // The id on the main page keys the ST names; the exchange goes to the
  // current controller whatever the page shows.
  const int64_t id = ControllerIdOfPages();
  QVDRV_Profile_t profile = WorkingProfile();
  const int mask = tabs_.SavePages(profile);
  // Stored before the mask is tested, so the working profile follows the pages even when one of
  // them refuses and nothing is sent.
  SetWorkingProfile(profile);
  if (mask != 0) {
    MessageBox(FormatStdString(kPageErrorText, mask), MB_OK, {}, GetSafeHwnd());
    tabs_.ShowFirstRefusal();
    return false;
  }
  StopPresencePoll();
  // Checked against the identification once the poll no longer parses into it.
  if (!CheckProfileBeforeWrite(profile)) {
    StartPresencePoll();
    return false;
  }
  sendProfile_ = profile;  // lives until the exchange, also on the server path's worker
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  // The present pointers are fetched first so that only Profile changes and the others are handed
  // back as they were.
  QVDRV_CmdPointers_t pointers = manager_->GetCommandPointers();
  pointers.Profile = &sendProfile_;
  manager_->SetCommandParams(params, pointers);
  ExecuteCommand(kBudgetWrite, kMaskWriteProfile, {.showErrors = true, .allowKeyPrompt = true});
  // Without this wait writeSucceeded_ could be read below before the server worker has finished.
  if (waitForResult) WaitForServerWorker();

  // The stored record for this id is the starting point and the page writes its names over it. The
  // lock is taken twice, for the lookup and for the store, and is not held while the page is read.
  // This part does not depend on the outcome of the exchange.
  StNamesRecord record;
  {
    boost::lock_guard<boost::mutex> lock(stNamesLock_);
    record = stNames_.FindById(id);
  }
  tabs_.SaveStNames(record);
  record.SetId(id);
  {
    boost::lock_guard<boost::mutex> lock(stNamesLock_);
    stNames_.Store(record);
  }
  WriteStNamesFile();
  StartPresencePoll();
  return writeSucceeded_;
}

// Row 0 tells which state the combo is in: either the profile came from the controller and has its
// own entry there, or the rows are store profiles only. Unsaved edits are settled first, then the
// chosen profile is loaded. Answering No drops the edits, because the load replaces them.
void CQuorvelRSetupDlg::OnCbnSelchangeProfile() {
  const HWND self = GetSafeHwnd();
  const bool fromController = ComboGetLBText(self, res::kProfileCombo, 0) == kControllerProfileName;
  if (modified_) {
    if (!fromController) {
      // The combo already shows the new choice here, so the edited profile is found through
      // currentProfileIndex_. It works as a row number because this branch has no controller entry
      // in the combo.
      const std::string name = ComboGetLBText(self, res::kProfileCombo, currentProfileIndex_);
      const std::string question = FormatStdString(
          "Изменения в профиле \"%s\" не сохранены.\r\nСохранить изменения в профиль \"%s\"?", name.c_str(),
          name.c_str());
      const int answer = MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, {}, self);
      // Cancel, or a save that failed, keeps the edited profile.
      if (answer == IDCANCEL || (answer == IDYES && !SaveProfileToList(name))) {
        ComboSetCurSel(self, res::kProfileCombo, currentProfileIndex_);
        return;
      }
    } else {
      const int answer = MessageBox("Вы не сохранили изменения в профиле? Записать изменения в контроллер?",
                                    MB_YESNOCANCEL | MB_ICONQUESTION, {}, self);
      // Waits for the result, because the edits may be replaced only after the controller has
      // taken them.
      if (answer == IDCANCEL || (answer == IDYES && !WriteProfile(true))) {
        ComboSetCurSel(self, res::kProfileCombo, 0);
        return;
      }
    }
  }
  const int selected = ComboGetCurSel(self, res::kProfileCombo);
  if (selected < 0) return;
  int storeIndex = selected;
  // Turns the row into a store index and removes the controller entry, since its profile is about
  // to be replaced. If the user picks row 3, row 0 is deleted, storeIndex becomes 2 and row 2 is
  // selected, which is the same profile. Picking the controller entry itself changes nothing.
  if (ComboGetLBText(self, res::kProfileCombo, 0) == kControllerProfileName) {
    if (selected == 0) return;
    ComboDeleteString(self, res::kProfileCombo, 0);
    storeIndex = selected - 1;
    ComboSetCurSel(self, res::kProfileCombo, storeIndex);
  }
  currentProfileIndex_ = storeIndex;
  LoadStoreEntry(storeIndex);
  settings_.LastProfile = storeIndex;
  SpreadProfileToPages(WorkingProfile());
  settings_.WriteSettings();
  ShowFromFile();
}

void CQuorvelRSetupDlg::OnBnClickedSaveProfile() {
  const HWND self = GetSafeHwnd();
  const int selected = ComboGetCurSel(self, res::kProfileCombo);
  std::string proposal = selected < 0 ? std::string() : ComboGetLBText(self, res::kProfileCombo, selected);
  // The controller entry is a label and not a stored profile, so its name is not offered for
  // saving.
  if (proposal == kControllerProfileName) proposal.clear();
  CProfileNameDlg dialog(proposal, self);
  if (dialog.DoModal() != IDOK) return;
  const std::string name = dialog.GetName();
  if (!SaveProfileToList(name)) return;  // the edits stay marked as not saved
  FillProfileCombo();
  // Looked up by name because neither the save nor the refill reports a position. The refill has
  // dropped any controller entry, so the store index is also the combo row.
  const int index = settings_.GetProfileList()->FindByName(name);
  ComboSetCurSel(self, res::kProfileCombo, index);
  if (index >= 0) {
    currentProfileIndex_ = index;
    settings_.LastProfile = index;
  }
  settings_.WriteSettings();
  ShowFromFile();
}

// True only if the pages accepted their fields, the list took the name and SaveAll succeeded. An
// unknown name adds an entry; a known one is renamed to the given spelling and gets the new
// profile only if the rename was accepted.
bool CQuorvelRSetupDlg::SaveProfileToList(const std::string& name) {
  QVDRV_Profile_t profile = WorkingProfile();
  const int mask = tabs_.SavePages(profile);
  SetWorkingProfile(profile);
  if (mask != 0) {
    MessageBox(kPageErrorSaveText, MB_OK, {}, GetSafeHwnd());
    tabs_.ShowFirstRefusal();
    return false;
  }
  CProfileList* list = settings_.GetProfileList();
  const int index = list->FindByName(name);
  bool stored = false;
  if (name == kDefaultProfileName) {
    stored = false;  // the built-in default has no file: a save there would be lost
  } else if (index == -1) {
    stored = list->AddProfile(name, profile);
  } else {
    stored = list->Rename(index, name);
    if (stored) list->SetProfile(index, profile);
  }
  if (!stored) {
    LogFileWriteProblem(list->MakeFilePath(name) + ": profile not saved: the name cannot be a file name");
    MessageBox(kBadNameText, MB_OK | MB_ICONWARNING, {}, GetSafeHwnd());
    return false;
  }
  return list->SaveAll();
}

void CQuorvelRSetupDlg::OnBnClickedDeleteProfile() {
  const HWND self = GetSafeHwnd();
  // One index serves for both the combo and the store. That holds because the delete button is
  // disabled while the controller entry occupies row 0.
  const int current = currentProfileIndex_;
  const std::string name = ComboGetLBText(self, res::kProfileCombo, current);
  const std::string question = FormatStdString("Вы уверены, что хотите удалить профиль \"%s\"", name.c_str());
  if (MessageBox(question, MB_YESNO | MB_ICONQUESTION, {}, self) != IDYES) return;
  const int next = settings_.GetProfileList()->DeleteProfile(current);
  // -1 means there is no entry to move to, so the combo and the pages are left alone; otherwise
  // next is the store index to show.
  if (next == -1) return;
  FillProfileCombo();
  ComboSetCurSel(self, res::kProfileCombo, next);
  currentProfileIndex_ = next;
  LoadStoreEntry(next);
  SpreadProfileToPages(WorkingProfile());
  ShowFromFile();
}

LRESULT CQuorvelRSetupDlg::OnPresale(WPARAM, LPARAM) { return PreSalePreparation(); }

// Returns 1 once both write exchanges have been answered, otherwise 0. The second one starts only
// after the first was answered. Every return after StopPresencePoll starts the poll again, and a
// new exit must do the same.
int CQuorvelRSetupDlg::PreSalePreparation() {
  const HWND self = GetSafeHwnd();
  if (ServerControllerCurrent()) {
    MessageBox(kPresaleServerText, MB_OK, {}, self);
    return 0;
  }
  StopPresencePoll();
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  settings_.ReadSettings();  // the main page keeps the file path there
  // The profile comes from the file named in the settings; the pages and the working profile are
  // not consulted.
  QVDRV_Profile_t profile{};
  if (!ReadProfileFile(settings_.PresaleProfilePath, profile)) {
    MessageBox(kPresaleFileText, MB_OK, {}, self);
    StartPresencePoll();
    return 0;
  }
  if (!CheckProfileBeforeWrite(profile)) {
    StartPresencePoll();
    return 0;
  }
  // The command gets a pointer, so the profile is kept in the member and not in this local
  // variable.
  sendProfile_ = profile;

  // The profile, and every stored report acknowledged (up to the write position).
  params.PointSet = DeviceState()->HwInfo.RingWrite;
  params.AckCount = 0;
  params.AckTail = 1;
  QVDRV_CmdPointers_t pointers = manager_->GetCommandPointers();
  pointers.Profile = &sendProfile_;
  manager_->SetCommandParams(params, pointers);
  if (!IsAnswered(manager_->Execute(kBudgetWrite, kMaskPresaleWrite, {.showErrors = true, .allowKeyPrompt = true}))) {
    StartPresencePoll();
    return 0;
  }

  // Telemetry marks, battery off, statistics cleared.
  manager_->GetCommandParams(&params);
  // Sets bits 1 to 3 and keeps the rest, so 0x01 becomes 0x0F.
  params.TlmFlags |= 0x0E;
  params.TlmC = 0xAA;
  // Clears bit 0, sets bit 1 and keeps the other bits: 0x05 becomes 0x04 and then 0x06.
  params.TlmD = static_cast<uint8_t>((params.TlmD & ~0x01) | 0x02);
  params.ClrStatMask = kPresaleClrStatMask;
  params.AckCount = 0;
  // The write position is taken afresh, as it may have moved since the first exchange.
  params.PointSet = DeviceState()->HwInfo.RingWrite;
  params.AckTail = 0;
  manager_->SetCommandParams(params);
  if (!IsAnswered(manager_->Execute(kBudgetWrite, kMaskPresaleMarks, {.showErrors = true, .allowKeyPrompt = true}))) {
    StartPresencePoll();
    return 0;
  }

  ExecuteCommand(kBudgetRead, kMaskReadProfile, {.showErrors = true, .allowKeyPrompt = true});
  MessageBox(kPresaleDoneText, MB_OK, {}, self);
  StartPresencePoll();
  return 1;
}

LRESULT CQuorvelRSetupDlg::OnChangeControllerId(WPARAM id, LPARAM) {
  // The id travels in the low 32 bits of the message parameter; the cast brings back its sign.
  ChangeControllerId(static_cast<int32_t>(id));
  return 0;
}

bool CQuorvelRSetupDlg::ChangeControllerId(int32_t newId) {
  StopPresencePoll();
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.NewId = static_cast<uint32_t>(newId);
  manager_->SetCommandParams(params);
  // Addressed to the controller under its present id; the new one counts
  // only once the controller has taken it.
  const bool answered = IsAnswered(
      manager_->Execute(kBudgetWrite, kMaskSetHwId, {.showErrors = true, .allowKeyPrompt = true}));
  if (answered) {
    manager_->currentDeviceId = newId;
  } else {
    // Puts the present id back on the page, so that it does not go on showing one the controller
    // has not confirmed.
    tabs_.SetControllerId(static_cast<int>(manager_->currentDeviceId));
  }
  StartPresencePoll();
  return answered;
}

// With send zero the password is only adopted here, without an exchange. Otherwise SendPassword
// runs first, while the manager still holds the old key, and the new key replaces it only after an
// answer. A null or empty text means no password and turns the protection mark off.
LRESULT CQuorvelRSetupDlg::OnPassword(WPARAM send, LPARAM text) {
  const char* chars = reinterpret_cast<const char*>(text);
  const std::string password = chars ? chars : "";
  // A key the controller did not take is not used: the old one stays (the
  // manager has told the user why).
  if (send != 0 && !SendPassword(password)) {
    tabs_.SetPasswordState(manager_->GetUserKey());
    return 0;
  }
  manager_->SetUserKey(password);
  tabs_.SetPasswordState(password);
  SetPasswordProtected(!password.empty());
  return 0;
}

bool CQuorvelRSetupDlg::SendPassword(const std::string& text) {
  StopPresencePoll();
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  PadUserKey(params.NewKey, text);
  manager_->SetCommandParams(params);
  const bool answered = IsAnswered(
      manager_->Execute(kBudgetWrite, kMaskSetKey, {.showErrors = true, .allowKeyPrompt = true}));
  StartPresencePoll();
  return answered;
}

void CQuorvelRSetupDlg::SetPasswordProtected(bool on) {
  passwordProtected_ = on;
  statusBar_.SetIcon(0, on ? res::kIconLock : 0);
}

void CQuorvelRSetupDlg::OnBnClickedStopGprs() {
  // Saved at once; the diagnostics and firmware update dialogs take this setting when they are
  // opened.
  settings_.StopGPRSmode = IsDlgButtonChecked(res::kStopGprsCheck) == BST_CHECKED;
  tabs_.ShowStopGprsNotice(settings_.StopGPRSmode);
  settings_.WriteSettings();
}

// The problem text stays empty when there is nothing to report. It goes through LogOnce because
// this runs on each profile write, and a lasting fault would otherwise fill the log.
void CQuorvelRSetupDlg::WriteStNamesFile() {
  std::string problem;
  ::qv::WriteStNamesFile(programFolder_, &problem);
  if (!problem.empty()) LogOnce(problem);
}

void CQuorvelRSetupDlg::ReadStNamesFile() {
  std::string problem;
  ::qv::ReadStNamesFile(programFolder_, &problem);
  if (!problem.empty()) LogOnce(problem);
}

void CQuorvelRSetupDlg::LogOnce(const std::string& line) {
  {
    boost::lock_guard<boost::mutex> lock(loggedLock_);
    // insert() reports false in second for a line already in the set, which makes the test and the
    // registration one step under the lock. The lock is released before the log is written.
    if (!logged_.insert(line).second) return;
  }
  if (log_) log_->Add(line);
}

std::string CQuorvelRSetupDlg::ProviderFilePath() const {
  return FormatStdString("%s/%s", programFolder_.c_str(), kProviderFileName);
}

// What the tab host's reading of the file found.
void CQuorvelRSetupDlg::LogProviderFile() {
  const std::optional<ProviderFileReport> report = tabs_.ProviderFileRead();
  // An empty report means the tab host has no reading of the file to tell about, so nothing is
  // logged.
  if (report && log_) log_->Add(ProviderFileLogLine(ProviderFilePath(), *report));
}

}  // namespace qv
