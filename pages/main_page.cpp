/*
 * Handles the shared part of the general pages: it moves the flags between the profile record and
 * the controls, and the controller id and password between the page and the window NotifyWnd. The
 * id lives only in its edit, while the password is held in password_, which SetPasswordState
 * replaces and the password dialog starts from. The button handlers run a modal dialog and, on OK,
 * report the result to NotifyWnd. SaveSharedFlags expects flags already filled from the profile,
 * because some control states leave a field as it came in.
 */
#include "pages/main_page.h"

#include <algorithm>
#include <cstdio>

#include "link/change_id_dialog.h"
#include "link/password_change_dialog.h"
#include "pages/page_helpers.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/main_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

constexpr const char* kProtectedText = "Доступ к контроллеру защищен паролем";
constexpr const char* kUnprotectedText = "Доступ к контроллеру не защищен паролем";
constexpr const char* kChangePasswordText = "Изменить (удалить) пароль";
constexpr const char* kSetPasswordText = "Установить пароль";

// BatteryCharge: 0 (and 2) always, 1 with ignition above 2 V, 3 below 0.5 V.
constexpr unsigned kBatteryAlways = 0;
constexpr unsigned kBatteryAlwaysToo = 2;
constexpr unsigned kBatteryAbove2V = 1;
constexpr unsigned kBatteryBelow05V = 3;
constexpr unsigned kBatteryAbove2VBit = 1;

// NavSystem (byte 4, mask 0x60): 0 GLONASS + GPS, 2 GLONASS, 1 GPS; 3 none.
constexpr unsigned kNavGlonassGps = 0;
constexpr unsigned kNavGps = 1;
constexpr unsigned kNavGlonass = 2;

// Sixteen bytes hold the longest 32-bit value, "-2147483648", which takes 11 characters and the
// terminator.
std::string IdText(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", id);
  return text;
}

// Overwrites the characters before clear(), which by itself only resets the length and leaves most
// of the old bytes in the buffer.
void Wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

}  // namespace

CMainPage::CMainPage(int dialogId, HWND parent) : CQvPage(dialogId, parent) {
  OnClicked(kPasswordButton, &CMainPage::OnBnClickedPassword);
  OnClicked(kChangeIdButton, &CMainPage::OnBnClickedChangeId);
  OnCommand(kIdEdit, EN_CHANGE, [this] { NotifyProfileChanged(); });
  // Every user change marks the profile modified, the radios included.
  for (int id : {kFreezeWhenStillCheck, kBatteryAlwaysRadio, kBatteryAbove2VRadio, kBatteryBelow05VRadio,
                 kNavGlonassGpsRadio, kNavGlonassRadio, kNavGpsRadio})
    OnClicked(id, [this] { NotifyProfileChanged(); });
}

BOOL CMainPage::OnInitDialog() {
  SetDlgItemToolTip(GetSafeHwnd(), kIdEdit, kIdEditToolTip);
  return TRUE;
}

int CMainPage::ShownId() const { return TypedNumber(GetDlgItemText(kIdEdit)); }

// Compares numbers, not texts: with "007" in the edit and id 7 the text stays, so no EN_CHANGE
// arrives to mark the profile modified. An edit without digits counts as 0, so id 0 leaves it as
// it is.
void CMainPage::SetControllerId(int id) {
  if (ShownId() != id) SetDlgItemText(kIdEdit, IdText(id));
}

// The result is true whatever the edit holds, so a caller cannot tell an empty edit from a typed
// 0.
bool CMainPage::GetControllerId(int& id) const {
  id = ShownId();
  return true;
}

void CMainPage::SetPasswordState(const std::string& password) {
  password_ = password;
  const bool protectedByPassword = !password.empty();
  SetDlgItemText(kPasswordStateText, protectedByPassword ? kProtectedText : kUnprotectedText);
  SetDlgItemText(kPasswordButton, protectedByPassword ? kChangePasswordText : kSetPasswordText);
}

void CMainPage::EnableLinkControls(bool enable) {
  EnableWindow(GetDlgItem(kPasswordButton), enable);
  EnableWindow(GetDlgItem(kChangeIdButton), enable);
}

void CMainPage::EnablePasswordButton(bool enable) { EnableWindow(GetDlgItem(kPasswordButton), enable); }

void CMainPage::EnableChangeIdButton(bool enable) { EnableWindow(GetDlgItem(kChangeIdButton), enable); }

void CMainPage::ShowExtendedControls(int show) {
  // A dialog without this button yields a null handle and the call does nothing.
  if (const HWND button = GetDlgItem(kChangeIdButton)) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
}

// SendMessage returns only after the receiver has handled the message, so lParam may point to a
// local of the caller.
void CMainPage::Notify(UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, msg, wParam, lParam);
}

void CMainPage::OnBnClickedPassword() {
  CPassChangeDlg dialog(password_, GetSafeHwnd());
  if (dialog.DoModal() != IDOK) return;
  // The page keeps its state: the main dialog answers with SetPasswordState.
  std::string text = dialog.PasswordToSend();
  // The pointer refers to the local string, which is wiped right after the call. A receiver that
  // needs the password later must copy it while handling the message, and a posted message would
  // arrive too late.
  Notify(WM_QV_PASSWORD, 1, reinterpret_cast<LPARAM>(text.c_str()));
  Wipe(text);
}

void CMainPage::OnBnClickedChangeId() {
  CChangeIDDlg dialog(GetDlgItemText(kIdEdit), GetSafeHwnd());
  if (dialog.DoModal() != IDOK) return;
  const int id = dialog.GetId();
  // The edit is updated before the message goes out, so a receiver that calls GetControllerId
  // already reads the new id. The message is sent even when the id is the same as before.
  if (id != ShownId()) SetDlgItemText(kIdEdit, IdText(id));
  Notify(WM_QV_CHANGE_ID, static_cast<WPARAM>(id), 0);
}

// Ties each control to the flag field it edits, a whole radio group to one field. A control added
// to the page's flags belongs here, in the constructor's list and in both LoadSharedFlags and
// SaveSharedFlags.
CarriedControls CMainPage::CarriedFields() const {
  CarriedControls c;
  AddControls(c, {kFreezeWhenStillCheck}, QV_FLAG_FIELD(FreezeWhenStill));
  AddControls(c, {kBatteryAlwaysRadio, kBatteryAbove2VRadio, kBatteryBelow05VRadio}, QV_FLAG_FIELD(BatteryCharge));
  AddControls(c, {kNavGlonassGpsRadio, kNavGlonassRadio, kNavGpsRadio}, QV_FLAG_FIELD(NavSystem));
  return c;
}

void CMainPage::LoadSharedFlags(const QVDRV_Flags_t& flags) const {
  const HWND self = GetSafeHwnd();
  CheckDlgButton(kFreezeWhenStillCheck, flags.FreezeWhenStill ? BST_CHECKED : BST_UNCHECKED);

  int battery = kBatteryAlwaysRadio;
  // The value 3 has to be tested first because it also contains bit 1: 3 & 1 is 1 and would select
  // the "above 2 V" radio. The value 2 fails both tests and falls to "always", like 0.
  if (flags.BatteryCharge == kBatteryBelow05V)
    battery = kBatteryBelow05VRadio;
  else if (flags.BatteryCharge & kBatteryAbove2VBit)
    battery = kBatteryAbove2VRadio;
  // Clears every button in the id range before checking one, so the three battery ids must lie
  // between the first and last given here, with no unrelated control among them.
  CheckRadioButton(self, kBatteryAlwaysRadio, kBatteryBelow05VRadio, battery);

  // Each radio by its own comparison: the fourth value checks none.
  CheckDlgButton(kNavGlonassGpsRadio, flags.NavSystem == kNavGlonassGps ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kNavGlonassRadio, flags.NavSystem == kNavGlonass ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kNavGpsRadio, flags.NavSystem == kNavGps ? BST_CHECKED : BST_UNCHECKED);
}

void CMainPage::SaveSharedFlags(QVDRV_Flags_t& flags) const {
  flags.FreezeWhenStill = IsDlgButtonChecked(kFreezeWhenStillCheck) == BST_CHECKED;

  // No radio checked keeps the stored value.
  if (IsDlgButtonChecked(kNavGlonassGpsRadio) == BST_CHECKED)
    flags.NavSystem = kNavGlonassGps;
  else if (IsDlgButtonChecked(kNavGlonassRadio) == BST_CHECKED)
    flags.NavSystem = kNavGlonass;
  else if (IsDlgButtonChecked(kNavGpsRadio) == BST_CHECKED)
    flags.NavSystem = kNavGps;

  // "always" is 0 or 2: the stored one of the two stays.
  if (IsDlgButtonChecked(kBatteryAlwaysRadio) == BST_CHECKED) {
    // A stored 2 stays 2 here, while a stored 1 or 3 becomes 0.
    if (flags.BatteryCharge != kBatteryAlwaysToo) flags.BatteryCharge = kBatteryAlways;
  } else if (IsDlgButtonChecked(kBatteryAbove2VRadio) == BST_CHECKED)
    flags.BatteryCharge = kBatteryAbove2V;
  else if (IsDlgButtonChecked(kBatteryBelow05VRadio) == BST_CHECKED)
    flags.BatteryCharge = kBatteryBelow05V;
}

}  // namespace qv
