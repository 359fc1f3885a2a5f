/*
 * Shows the GPRS settings of a profile and writes them back, keeping stored values that the
 * controls can show only in part. Loading fills the controls and remembers, for the session and
 * the three access texts, both the stored value and the text shown; saving compares the two and
 * converts only what was changed. The server address follows the same idea through serverText_ and
 * serverEdited_. The analog-state boxes have a second mode for fuel sensors, tracked in lls_, in
 * which saving leaves their report bits alone. Saving is passed to the GUI thread and stops at the
 * first field that is refused.
 */
#include "pages/oldest_gprs_page.h"

#include <string>

#include "engine/profile_flags.h"
#include "engine/profile_rpt_fields.h"
#include "engine/profile_text.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/report_boxes.h"
#include "pages/server_choice.h"
#include "platform/appearance.h"
#include "platform/codepage.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "resources/oldest_gprs_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_gprs_page;

namespace {

constexpr uint8_t kDevType = 0;
constexpr int kDrovikItem = 0;
constexpr int kAnyServerItem = 1;
// The session is stored in half-minutes in 16 bits, so the limit is 32767 minutes: doubled it
// gives 65534, which still fits.
constexpr long long kMaxSessionMinutes = 0xFFFF / 2;
constexpr long long kMaxPort = 0xFFFF;
constexpr const char* kAnCaption[3] = {"Состояние AN1", "Состояние AN2", "Состояние AN3"};
constexpr const char* kLlsCaption[3] = {"LLS №1", "LLS №2", "LLS №3"};
constexpr int kConnEdit[3] = {kApnEdit, kLoginEdit, kPasswordEdit};  // by text kind 0, 1, 2

// The Windows-1251 form of a typed text; false when a character has none.
bool ToCp1251(const std::string& utf8, std::string& cp1251) {
  // Converts there and back: a character missing from the code page does not survive the round
  // trip, so the texts differ. The output is overwritten even when the result is false.
  cp1251 = Utf8ToCp1251(utf8);
  return Cp1251ToUtf8(cp1251) == utf8;
}

// The editable boxes and their fields (byte 0: NoAltitude, NoCourse,
// NoIn1Counter, NoAn3State, NoState2, NoState1).
constexpr ReportBox kReportBoxes[] = {
    {kAltitudeCheck, 0, 0},   {kCourseCheck, 0, 1},     {kIn1CounterCheck, 0, 2},
    {kAnStateCheck[2], 0, 5}, {kAnStateCheck[1], 0, 6}, {kAnStateCheck[0], 0, 7},
};

// Counts the indeterminate state as set, which is how a box in LLS mode looks.
bool NotUnchecked(HWND page, int id) { return IsDlgButtonChecked(page, id) != BST_UNCHECKED; }

}  // namespace

CTab3_GSMGPRS::CTab3_GSMGPRS(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  for (int id : {kAltitudeCheck, kCourseCheck, kIn1CounterCheck})
    OnClicked(id, [this] {
      UpdateReportSize();
      NotifyProfileChanged();
    });
  for (int box = 0; box < 3; ++box) OnClicked(kAnStateCheck[box], [this, box] { OnAnStateClicked(box); });
  OnCommand(kServerKindCombo, CBN_SELCHANGE, [this] { OnServerKindChanged(); });
  for (int id : {kSessionEdit, kApnEdit, kLoginEdit, kPasswordEdit, kServerPortEdit})
    OnCommand(id, EN_CHANGE, [this] { NotifyProfileChanged(); });
  OnNotify(kServerAddress, IPN_FIELDCHANGED, [this](const NMHDR&) {
    serverEdited_ = true;
    NotifyProfileChanged();
  });
}

// The combo box is filled from this list once, in OnInitDialog, and its items are later matched to
// providers by index. A list replaced after that would no longer agree with the items.
void CTab3_GSMGPRS::SetProviderList(SharedProviderList list) { providers_ = std::move(list); }

BOOL CTab3_GSMGPRS::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  for (int id : kFixedChecks) CheckDlgButton(id, BST_INDETERMINATE);
  SetDlgItemFont(self, kReportSize, "MS Sans Serif", 14, true, false);
  ComboAddString(self, kServerKindCombo, kOtherServerItem);
  // The providers go in after the fixed entry, since the code recognises the two editable kinds by
  // their indices 0 and 1.
  AddProviderItems(self, {kServerKindCombo}, *providers_);
  return TRUE;
}

bool CTab3_GSMGPRS::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, profile);
  for (int kind : {kConnApn, kConnLogin, kConnPassword}) {
    char text[kConnTextRoom] = {};
    GetConn1Text(kind, profile, text);
    // Keeps the raw bytes next to the text shown, so that SaveOnWindowThread can write the bytes
    // back when the edit still shows that text.
    conn_[kind] = Loaded(std::string(text), Cp1251ToUtf8(text));
    SetDlgItemText(kConnEdit[kind], conn_[kind].text);
  }
  char server[kServerTextRoom] = {};
  GetServerText(profile, server);
  ShowServerText(server);
  session_ = Loaded(profile.GprsSession, std::to_string(profile.GprsSession >> 1));
  SetDlgItemText(kSessionEdit, session_.text);
  SetDlgItemText(kServerPortEdit, std::to_string(profile.ServerPort));

  for (const ReportBox& box : kReportBoxes) LoadReportBox(self, box, rpt);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  const bool lls[3] = {flags.Lls1 != 0, flags.Lls2 != 0, flags.Lls3 != 0};
  for (int box = 0; box < 3; ++box) {
    // The sensors come from the profile, not from the inputs page's load.
    lls_[box] = lls[box];
    // Runs after LoadReportBox so that the sensor state replaces the loaded check. Without a
    // sensor only the caption is set: SetLlsMode(box, false) would check the box and lose the
    // state just loaded from the report record.
    if (lls[box])
      SetLlsMode(box, true);
    else
      SetDlgItemText(kAnStateCheck[box], kAnCaption[box]);
  }

  SelectMainProvider(profile);
  // Selecting an item from code raises no CBN_SELCHANGE, so the handler is called by hand to
  // enable or disable the address and port for the chosen kind.
  OnServerKindChanged();
  UpdateReportSize();
  return true;
}

void CTab3_GSMGPRS::SelectMainProvider(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  char server[kServerTextRoom] = {};
  GetServerText(profile, server);
  ShowServerText(server);
  SetDlgItemText(kServerPortEdit, std::to_string(profile.ServerPort));
  Select(self, kServerKindCombo, ServerKindItem(providers_->entries, profile.MainProtocol, server, profile.ServerPort));
}

void CTab3_GSMGPRS::OnServerKindChanged() {
  NotifyProfileChanged();
  const HWND self = GetSafeHwnd();
  const int item = Selection(self, kServerKindCombo);
  const bool editable = item == kDrovikItem || item == kAnyServerItem;
  EnableControl(self, kServerAddress, editable);
  EnableControl(self, kServerPortEdit, editable);
  const ProviderInfo* provider = ProviderOfItem(providers_->entries, item);
  // With neither an editable kind nor a known provider, as when nothing is selected, the address
  // and port keep their contents but stay disabled.
  if (editable || !provider) return;
  ShowServerText(provider->address);
  SetDlgItemText(kServerPortEdit, std::to_string(provider->port));
}

void CTab3_GSMGPRS::ShowServerText(const std::string& text) {
  SetDlgItemText(kServerAddress, Cp1251ToUtf8(text));
  serverText_ = text;
  // Cleared after the control is set, so a change notice raised by setting the text does not count
  // as an edit by the user.
  serverEdited_ = false;
}

bool CTab3_GSMGPRS::SaveToProfile(QVDRV_Profile_t& profile) {
  // The lambda holds profile by reference, which works because the call waits for the result
  // before returning.
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

bool CTab3_GSMGPRS::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_RptFields_t rpt{};
  // Starts from the stored report record, so bits without an editable box pass through unchanged.
  ProfileToRptFields(rpt, profile);
  for (const ReportBox& box : kReportBoxes) {
    // A box a fuel sensor holds indeterminate shows no stored bit: that stays.
    bool held = false;
    // Matches by control id because kReportBoxes lists the analog boxes in reverse order, so its
    // positions do not correspond to the indices of lls_.
    for (int n = 0; n < 3; ++n) held = held || (box.id == kAnStateCheck[n] && lls_[n]);
    if (!held) StoreReportBox(self, box, rpt);
  }

  for (int kind : {kConnApn, kConnLogin, kConnPassword}) {
    const std::string typed = GetDlgItemText(kConnEdit[kind]);
    std::string text = conn_[kind].stored;  // a text left as loaded keeps its bytes
    if (!ShowsLoaded(conn_[kind], typed) && !ToCp1251(typed, text)) return Refuse(kConnEdit[kind]);
    // An untouched text goes through this check as well, so a profile loaded with an empty APN is
    // refused until one is typed.
    if (!SetConn1Text(kind, profile, text.c_str(), kDevType)) return Refuse(kConnEdit[kind]);
  }

  const std::string session = GetDlgItemText(kSessionEdit);
  // A stored 61 is shown as "30" and stays 61 while the edit reads "30"; typing "31" stores 62.
  if (ShowsLoaded(session_, session)) {
    profile.GprsSession = session_.stored;  // an odd value keeps its half-minute
  } else {
    long long minutes = 0;
    if (!TypedNumberIn(session, 0, kMaxSessionMinutes, minutes)) return Refuse(kSessionEdit);
    profile.GprsSession = static_cast<uint16_t>(minutes * 2);
  }
  long long port = 0;
  if (!TypedNumberIn(GetDlgItemText(kServerPortEdit), 0, kMaxPort, port)) return Refuse(kServerPortEdit);
  profile.ServerPort = static_cast<uint16_t>(port);

  // An address the user left alone is written from serverText_, not read from the control, so a
  // host name the control cannot display survives the save.
  const std::string server = serverEdited_ ? Utf8ToCp1251(GetDlgItemText(kServerAddress)) : serverText_;
  if (!SetServerText(profile, server.c_str())) return Refuse(kServerAddress);
  // Only the choice between item 0 and the rest reaches this field. Which provider was picked is
  // not stored: on the next load ServerKindItem works it out from the protocol, address and port.
  profile.MainProtocol = KeptFlag(profile.MainProtocol, Selection(self, kServerKindCombo) != kDrovikItem);
  if (FirstUncarried({{kServerKindCombo, profile.MainProtocol, 1}})) return Refuse(kServerKindCombo);
  StoreReportWords(rpt, profile);
  return true;
}

void CTab3_GSMGPRS::ShowStopGprsNotice(bool show) { ShowControl(GetSafeHwnd(), kStopGprsNotice, show); }

// Skipping unchanged sensors matters when the same flags are passed again: SetLlsMode would
// otherwise check an analog box the user had cleared.
void CTab3_GSMGPRS::SetLlsSensors(bool lls1, bool lls2, bool lls3) {
  const bool lls[3] = {lls1, lls2, lls3};
  for (int box = 0; box < 3; ++box) {
    if (lls[box] == lls_[box]) continue;  // an unchanged sensor leaves its box alone
    lls_[box] = lls[box];
    SetLlsMode(box, lls[box]);
  }
}

void CTab3_GSMGPRS::SetLlsMode(int box, bool lls) {
  // Leaving LLS mode checks the box whatever it showed before the sensor took it over, as the
  // earlier state is not remembered.
  CheckDlgButton(kAnStateCheck[box], lls ? BST_INDETERMINATE : BST_CHECKED);
  SetDlgItemText(kAnStateCheck[box], lls ? kLlsCaption[box] : kAnCaption[box]);
}

void CTab3_GSMGPRS::OnAnStateClicked(int box) {
  // The box changes first, because UpdateReportSize reads its new state from the control.
  ToggleReportBox(GetSafeHwnd(), kAnStateCheck[box]);
  UpdateReportSize();
  NotifyProfileChanged();
}

// The base of 20 bytes already includes altitude (2) and course (1), so these are subtracted when
// unchecked, while the IN1 counter (3) and the analog states (1 each) are added. The result runs
// from 17, with everything off, to 26, with everything on. A box in LLS mode counts as one byte,
// like a checked analog state.
void CTab3_GSMGPRS::UpdateReportSize() {
  const HWND self = GetSafeHwnd();
  int size = 20;
  if (!IsChecked(self, kAltitudeCheck)) size -= 2;
  if (!IsChecked(self, kCourseCheck)) size -= 1;
  if (IsChecked(self, kIn1CounterCheck)) size += 3;
  for (int id : kAnStateCheck) size += NotUnchecked(self, id) ? 1 : 0;
  SetDlgItemText(kReportSize, std::to_string(size) + " байт");
}

}  // namespace qv
