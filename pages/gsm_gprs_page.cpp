/*
 * Shows the connection settings of both SIM cards and writes them back into the profile. A load
 * puts each field in its control and remembers the texts shown; a save passes over the edits whose
 * text has not changed, so stored values that the screen cannot show exactly survive. Changes in
 * the controls are reported through NotifyProfileChanged, and nothing is parsed into the profile
 * until SaveToProfile. The packed flags are read from the profile first and written back last,
 * which keeps the flags that have no control here.
 */
#include "pages/gsm_gprs_page.h"

#include <cstring>
#include <string>

#include "engine/profile_flags.h"
#include "engine/profile_pin.h"
#include "engine/profile_text.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "platform/appearance.h"
#include "platform/codepage.h"
#include "platform/gui_thread.h"
#include "resources/gsm_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::gsm_page;

namespace {

// The field counts half-minutes in 16 bits: 65535 / 2 = 32767 minutes is stored as 65534, while
// 32768 would become 65536 and wrap to 0.
constexpr long long kMaxSessionMinutes = 0xFFFF / 2;
constexpr size_t kBalanceLimit = 7;  // bytes before the terminator

std::string BalanceText(const char (&field)[8]) {
  // A field with all 8 bytes used has no terminator, so the length is bounded by the field.
  return Cp1251ToUtf8(std::string_view(field, strnlen(field, sizeof field)));
}

// The second SIM card's edits.
constexpr int kSim2Edits[] = {kApnEdit[1], kLoginEdit[1], kPasswordEdit[1], kPinEdit[1], kBalanceEdit[1]};

int ConnEdit(int kind, int sim) {
  return kind == kConnApn ? kApnEdit[sim] : kind == kConnLogin ? kLoginEdit[sim] : kPasswordEdit[sim];
}

}  // namespace

CQV3Tab_GSM::CQV3Tab_GSM(HWND parent) : CVariantPage(kDialogId, parent) {
  const auto notify = [this] { NotifyProfileChanged(); };
  for (int sim = 0; sim < 2; ++sim)
    for (int edit : {kApnEdit[sim], kLoginEdit[sim], kPasswordEdit[sim], kPinEdit[sim], kBalanceEdit[sim]})
      OnCommand(edit, EN_CHANGE, notify);
  OnCommand(kSimChoiceCombo, CBN_SELCHANGE, notify);
  OnClicked(kDualSimCheck, [this] { OnDualSimClicked(); });
  OnCommand(kSessionEdit, EN_CHANGE, [this] { OnSessionChanged(); });
  OnClicked(kKeepAliveCheck, notify);
}

BOOL CQV3Tab_GSM::OnInitDialog() {
  CQvPage::OnInitDialog();
  SetDlgItemTextColor(GetSafeHwnd(), kNoLinkWarning, kWarningColor);
  return TRUE;
}

bool CQV3Tab_GSM::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  char text[kConnTextRoom] = {};
  for (int kind : {kConnApn, kConnLogin, kConnPassword}) {
    GetConn1Text(kind, profile, text);
    shown_.Show(self, ConnEdit(kind, 0), Cp1251ToUtf8(text));
    GetConn2Text(kind, profile, text);
    shown_.Show(self, ConnEdit(kind, 1), Cp1251ToUtf8(text));
  }
  // Whole minutes are shown, so a stored 5 appears as 2; keeping the 5 beside its text lets an
  // untouched save write 5 and not 4.
  const LoadedValue<uint16_t> session = Loaded(profile.GprsSession, std::to_string(profile.GprsSession / 2));
  {
    // Released before the edit is set: the text change can run OnSessionChanged, and a
    // LoadedSession call reached from there would block on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(loadedLock_);
    session_ = session;
  }
  SetDlgItemText(kSessionEdit, session.text);
  char pin[kPinTextRoom] = {};
  GetPin1Text(profile, pin);
  shown_.Show(self, kPinEdit[0], PhoneOrPinText(pin));
  GetPin2Text(profile, pin);
  shown_.Show(self, kPinEdit[1], PhoneOrPinText(pin));
  shown_.Show(self, kBalanceEdit[0], BalanceText(profile.BalanceText1));
  shown_.Show(self, kBalanceEdit[1], BalanceText(profile.BalanceText2));
  SetChecked(self, kKeepAliveCheck, flags.KeepGprs != 0);
  Select(self, kSimChoiceCombo, flags.SimChoice);
  SetChecked(self, kDualSimCheck, flags.DualSim != 0);
  // Setting the box from code is no click, so the rule is applied and the change reported by hand,
  // after the box has its new state.
  OnDualSimClicked();
  ShowControl(self, kNoLinkWarning, TypedNumber(GetDlgItemText(kSessionEdit)) == 0);
  return true;
}

bool CQV3Tab_GSM::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  const auto text = [&](int id) { return Utf8ToCp1251(GetDlgItemText(id)); };
  for (int kind : {kConnApn, kConnLogin, kConnPassword})
    for (int sim = 0; sim < 2; ++sim) {
      const int edit = ConnEdit(kind, sim);
      // An untouched edit is not checked either, so a loaded text that the setters would refuse
      // does not block the save.
      if (!shown_.Edited(self, edit)) continue;
      const std::string typed = text(edit);
      if (!(sim == 0 ? SetConn1Text(kind, profile, typed.c_str()) : SetConn2Text(kind, profile, typed.c_str())))
        return Refuse(edit);
    }

  const std::string session = GetDlgItemText(kSessionEdit);
  const LoadedValue<uint16_t> loaded = LoadedSession();
  if (ShowsLoaded(loaded, session)) {
    profile.GprsSession = loaded.stored;
  } else {
    long long minutes = 0;
    if (!TypedNumberIn(session, 0, kMaxSessionMinutes, minutes)) return Refuse(kSessionEdit);
    profile.GprsSession = static_cast<uint16_t>(minutes * 2);
  }
  flags.KeepGprs = IsChecked(self, kKeepAliveCheck) ? 1 : 0;

  for (int sim = 0; sim < 2; ++sim) {
    if (!shown_.Edited(self, kPinEdit[sim])) continue;  // the stored PIN stays
    std::string pin = GetDlgItemText(kPinEdit[sim]);
    // The placeholder means no PIN and is passed on as an empty string.
    if (pin == kEmptyFieldText) pin.clear();
    if (!IsDigitsOnly(pin)) return Refuse(kPinEdit[sim]);
    if (!(sim == 0 ? SetPin1(profile, pin.c_str()) : SetPin2(profile, pin.c_str()))) return Refuse(kPinEdit[sim]);
  }

  char* balances[2] = {profile.BalanceText1, profile.BalanceText2};
  for (int sim = 0; sim < 2; ++sim) {
    if (!shown_.Edited(self, kBalanceEdit[sim])) continue;
    const std::string balance = text(kBalanceEdit[sim]);
    // Counted after the conversion to code page 1251, where a Cyrillic letter takes one byte
    // instead of two in UTF-8.
    if (balance.size() > kBalanceLimit) return Refuse(kBalanceEdit[sim]);
    // All 8 bytes are cleared first, so a shorter text leaves no old tail and the last byte stays
    // a terminator.
    std::memset(balances[sim], 0, sizeof profile.BalanceText1);
    std::memcpy(balances[sim], balance.data(), balance.size());
  }

  flags.SimChoice = KeptCode(self, kSimChoiceCombo, flags.SimChoice);
  flags.DualSim = IsChecked(self, kDualSimCheck) ? 1 : 0;
  // The flags enter the profile here, after the last check; the other fields are written as soon
  // as each is accepted.
  FlagsToProfile(flags, profile);
  return true;
}

LoadedValue<uint16_t> CQV3Tab_GSM::LoadedSession() const {
  std::lock_guard<std::mutex> lock(loadedLock_);
  return session_;
}

void CQV3Tab_GSM::VariantChanged(bool, bool changedB) {
  if (changedB) ApplySim2Enables();
}

void CQV3Tab_GSM::ApplySim2Enables() {
  const HWND self = GetSafeHwnd();
  const bool enable = variantFlagB_ == 0;
  for (int id : {kDualSimCheck, kSimChoiceCaption, kNoLinkWarning}) EnableControl(self, id, enable);
  for (int id : kSim2Edits) EnableControl(self, id, enable);
}

// Must name the field that SaveToProfile writes for each control: a control left out is not held
// disabled even if its field is not carried.
CarriedControls CQV3Tab_GSM::CarriedFields() const {
  CarriedControls c;
  AddControls(c, {kApnEdit[0]}, QV_PROFILE_FIELD(Apn1));
  AddControls(c, {kLoginEdit[0]}, QV_PROFILE_FIELD(Login1));
  AddControls(c, {kPasswordEdit[0]}, QV_PROFILE_FIELD(Password1));
  AddControls(c, {kPinEdit[0]}, QV_PROFILE_FIELD(Pin1));
  AddControls(c, {kBalanceEdit[0]}, QV_PROFILE_FIELD(BalanceText1));
  AddControls(c, {kApnEdit[1]}, QV_PROFILE_FIELD(Apn2));
  AddControls(c, {kLoginEdit[1]}, QV_PROFILE_FIELD(Login2));
  AddControls(c, {kPasswordEdit[1]}, QV_PROFILE_FIELD(Password2));
  AddControls(c, {kPinEdit[1]}, QV_PROFILE_FIELD(Pin2));
  AddControls(c, {kBalanceEdit[1]}, QV_PROFILE_FIELD(BalanceText2));
  AddControls(c, {kSessionEdit}, QV_PROFILE_FIELD(GprsSession));
  AddControls(c, {kKeepAliveCheck}, QV_FLAG_FIELD(KeepGprs));
  AddControls(c, {kSimChoiceCombo}, QV_FLAG_FIELD(SimChoice));
  AddControls(c, {kDualSimCheck}, QV_FLAG_FIELD(DualSim));
  return c;
}

// Reads the box itself, so it has to run after the box is set.
void CQV3Tab_GSM::ApplyDualSimRule() {
  const HWND self = GetSafeHwnd();
  const bool dual = IsChecked(self, kDualSimCheck);
  EnableControl(self, kSimChoiceCaption, dual && variantFlagB_ == 0);
  EnableControl(self, kSimChoiceCombo, dual);
}

void CQV3Tab_GSM::OnDualSimClicked() {
  ApplyDualSimRule();
  NotifyProfileChanged();
}

void CQV3Tab_GSM::OnSessionChanged() {
  ShowControl(GetSafeHwnd(), kNoLinkWarning, TypedNumber(GetDlgItemText(kSessionEdit)) == 0);
  NotifyProfileChanged();
}

}  // namespace qv
