/*
 * Edits the servers, report contents and traffic settings of the WiFi model. A load expands the
 * profile's packed words, fills the controls and then runs the Apply rules, which derive from the
 * check boxes and combos what is enabled. The same rules run on clicks, and UpdateReportSize
 * recomputes the shown sizes after a change of report boxes. A save starts from the profile's own
 * words, so bits without a control pass through, and writes flags and report fields back only
 * after the last refusal. Loads, saves and model changes touch the controls on the GUI thread.
 */
#include "pages/wifi_internet_page.h"

#include <iterator>

#include "common/debug_trace.h"
#include "common/format_std_string.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "pages/report_boxes.h"
#include "pages/server_choice.h"
#include "pages/server_numbers.h"
#include "platform/appearance.h"
#include "platform/codepage.h"
#include "platform/gui_thread.h"
#include "platform/value_controls.h"
#include "resources/wifi_internet_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::wifi_internet_page;

namespace {

using Rpt = QVDRV_RptFields_t;

// The boxes with a bit of their own and that bit of QVDRV_RptFields_t.
constexpr ReportBox kReportBoxes[] = {
    {kAltitudeBox, 0, 0},   {kCourseBox, 0, 1},   {kCounterBox[0], 0, 2},   {kCounterBox[1], 0, 3},
    {kCounterBox[2], 0, 4}, {kAn3StateBox, 0, 5}, {kAn2StateBox, 0, 6},     {kAn1StateBox, 0, 7},
    {kLlsBox[2], 1, 0},     {kLlsBox[1], 1, 1},   {kLlsBox[0], 1, 2},       {kRfidBox, 1, 3},
    {kSatellitesBox, 1, 4}, {kCanBox[0], 1, 5},   {kCanBox[1], 1, 6},       {kCanBox[2], 1, 7},
    {kCanBox[3], 2, 0},     {kCanBox[4], 2, 1},   {kCanBox[5], 2, 2},       {kAxleBox[0], 2, 3},
    {kAxleBox[1], 2, 4},    {kAxleBox[2], 2, 5},  {kTemperaturesBox, 2, 6}, {kKeysBox, 2, 7},
    {kPhotoTimeBox, 3, 0},
};

// What variant flag a takes away.
constexpr int kVariantBoxes[] = {kAn2StateBox, kAn3StateBox, kCounterBox[2], kRfidBox};
// In the AN1 combo this is external power. Variant flag a pins both source combos to it.
constexpr int kSecondItem = 1;


// Underlined captions and the bold size statics.
constexpr const char* kCaptionFace = "Tahoma";
constexpr int kCaptionHeight = 13;
constexpr const char* kSizeFace = "MS Sans Serif";
constexpr int kSizeHeight = 14;

// Taking long long lets one format serve the 16-bit ports and the counts raised by one alike.
std::string Number(long long value) { return FormatStdString("%lli", value); }


}  // namespace

CQVWifiTab3_Internet::CQVWifiTab3_Internet(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  const auto notify = [this] { NotifyProfileChanged(); };
  // The always-sent boxes share the handler of the others, which leaves them in their third state.
  for (int id : kFixedBoxes) OnClicked(id, [this, id] { OnReportBoxClicked(id); });
  for (const ReportBox& box : kReportBoxes) OnClicked(box.id, [this, id = box.id] { OnReportBoxClicked(id); });
  for (int id : {kAn1SourceCombo, kAn2SourceCombo})
    OnCommand(id, CBN_SELCHANGE, [this] {
      UpdateReportSize();
      NotifyProfileChanged();
    });
  // The protocol combos need more than the plain notice, since a provider brings its own address
  // and port.
  OnCommand(kProtocolCombo[0], CBN_SELCHANGE, [this] { OnProtocolChanged(0); });
  OnCommand(kProtocolCombo[1], CBN_SELCHANGE, [this] { OnProtocolChanged(1); });
  OnCommand(kTcpTimeoutCombo, CBN_SELCHANGE, notify);
  for (int id : {kPortEdit[0], kPortEdit[1], kAuxCountEdit, kAuxMinutesEdit, kBatchEdit, kBatchMinutesEdit})
    OnCommand(id, EN_CHANGE, notify);
  for (int id : kAddressControl) OnNotify(id, IPN_FIELDCHANGED, [this](const NMHDR&) { NotifyProfileChanged(); });
  OnClicked(kNoReportsOnConnectCheck, [this] { OnNoReportsOnConnectClicked(); });
  OnClicked(kEconomyCheck, [this] {
    ApplyEconomyRule();
    NotifyProfileChanged();
  });
  OnClicked(kAuxByCountCheck, [this] {
    EnableControl(GetSafeHwnd(), kAuxCountEdit, IsChecked(GetSafeHwnd(), kAuxByCountCheck));
    NotifyProfileChanged();
  });
  OnClicked(kAuxByTimeCheck, [this] {
    EnableControl(GetSafeHwnd(), kAuxMinutesEdit, IsChecked(GetSafeHwnd(), kAuxByTimeCheck));
    NotifyProfileChanged();
  });
  OnClicked(kAuxServerCheck, [this] {
    ApplyAuxServerRule();
    NotifyProfileChanged();
  });
}

BOOL CQVWifiTab3_Internet::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  for (int id : kFixedBoxes) CheckDlgButton(id, BST_INDETERMINATE);
  AddProviderItems(self, {kProtocolCombo[0], kProtocolCombo[1]}, *providers_);
  // Two characters allow 0 to 99. The limit binds typing only; text set by a load is not cut.
  EditLimitText(self, kBatchEdit, 2);
  EditLimitText(self, kBatchMinutesEdit, 2);
  for (int id : {kDrovikSize, kWialonSize}) SetDlgItemFont(self, id, kSizeFace, kSizeHeight, true, false);
  for (int id : {kReportsCaption, kToAuxCaption, kToMainCaption})
    SetDlgItemFont(self, id, kCaptionFace, kCaptionHeight, false, true);
  SetDlgItemTextColor(self, kStopGprsNotice, kWarningColor);
  // The sizes are computed here too, so they are right for the empty boxes before any load.
  UpdateReportSize();
  return TRUE;
}

bool CQVWifiTab3_Internet::SaveToProfile(QVDRV_Profile_t& profile) {
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

bool CQVWifiTab3_Internet::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  Rpt rpt{};
  ProfileToRptFields(rpt, profile);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);

  IpSetAddress(self, kAddressControl[0], profile.WifiServerIp);
  IpSetAddress(self, kAddressControl[1], profile.WifiAuxServerIp);
  SetDlgItemText(kPortEdit[0], Number(profile.WifiServerPort));
  SetDlgItemText(kPortEdit[1], Number(profile.WifiAuxServerPort));

  for (const ReportBox& box : kReportBoxes) LoadReportBox(self, box, rpt);
  // While flag a is set the combos ignore the stored sources, and the save skips them for the same
  // reason.
  Select(self, kAn1SourceCombo, variantFlagA_ ? kSecondItem : flags.An1Source);
  Select(self, kAn2SourceCombo, variantFlagA_ ? kSecondItem : flags.An2Source);

  // The box says the opposite of the field: a stored 0 shows as ticked.
  SetChecked(self, kNoReportsOnConnectCheck, profile.ReportsOnConnect == 0);
  // No click comes from setting the box in code, so the colour is brought in line by hand.
  ShowNoReportsOnConnectColor();
  SetChecked(self, kEconomyCheck, flags.Economy != 0);
  SetDlgItemText(kBatchEdit, Number(flags.EconomyBatch));
  SetDlgItemText(kBatchMinutesEdit, Number(flags.EconomyPeriod));
  Select(self, kTcpTimeoutCombo, flags.TcpTimeout);
  SetChecked(self, kAuxServerCheck, flags.AuxServerOn != 0);
  SetChecked(self, kAuxByCountCheck, flags.AuxByCount != 0);
  SetChecked(self, kAuxByTimeCheck, flags.AuxByPeriod != 0);
  // Count and period are stored one lower than shown: a stored 0 reads 1 and a stored 9 reads 10.
  SetDlgItemText(kAuxCountEdit, Number(flags.AuxSwitchCount + 1));
  SetDlgItemText(kAuxMinutesEdit, Number(flags.AuxSwitchPeriod + 1));

  // Both combos are selected before either OnProtocolChanged below, because each of those sends a
  // notice, and a listener that saves in answer reads both combos. The auxiliary server box is
  // already set, as ApplyProtocol depends on it.
  SelectProtocolOnLoad(1, profile.AuxProtocol, profile.WifiAuxServerIp, profile.WifiAuxServerPort);
  SelectProtocolOnLoad(0, profile.MainProtocol, profile.WifiServerIp, profile.WifiServerPort);
  OnProtocolChanged(0);
  OnProtocolChanged(1);
  DebugTrace("WiFi internet page: loaded, main protocol %u, auxiliary protocol %u", profile.MainProtocol,
             profile.AuxProtocol);

  // These rules read the check boxes, so they come after all of them are loaded.
  ApplyEconomyRule();
  ApplyAuxServerRule();
  NotifyProfileChanged();
  EnableControl(self, kAuxMinutesEdit, IsChecked(self, kAuxByTimeCheck));
  NotifyProfileChanged();
  EnableControl(self, kAuxCountEdit, IsChecked(self, kAuxByCountCheck));
  NotifyProfileChanged();
  UpdateReportSize();
  return true;
}

// A save hands on only whether the chosen item is the first one, not which provider it was. The
// provider is therefore found again from the protocol, address and port together.
void CQVWifiTab3_Internet::SelectProtocolOnLoad(int address, uint8_t protocol, uint32_t ip, uint16_t port) {
  Select(GetSafeHwnd(), kProtocolCombo[address],
         ServerKindItem(providers_->entries, protocol, DottedAddress(ip), port));
}

// Gives null when the selected item names no provider, which callers use to tell a hand-entered
// server from a listed one.
const ProviderInfo* CQVWifiTab3_Internet::SelectedProvider(int address) const {
  return ProviderOfItem(providers_->entries, Selection(GetSafeHwnd(), kProtocolCombo[address]));
}

bool CQVWifiTab3_Internet::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  Rpt rpt{};
  ProfileToRptFields(rpt, profile);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);

  // Starting from the profile's fields and changing just the boxes' bits keeps the bits that have
  // no box.
  for (const ReportBox& box : kReportBoxes) StoreReportBox(self, box, rpt);
  // Variant flag a fixes what the combos show; the stored sources stay.
  if (variantFlagA_ == 0) {
    flags.An1Source = KeptCode(self, kAn1SourceCombo, flags.An1Source);
    flags.An2Source = KeptCode(self, kAn2SourceCombo, flags.An2Source);
  }

  // The ports are read straight into the profile, while flags and report fields stay in locals
  // until the end; a refusal leaves those two groups unwritten.
  if (!TypedPort(self, kPortEdit[0], profile.WifiServerPort)) return Refuse(kPortEdit[0]);
  if (!TypedPort(self, kPortEdit[1], profile.WifiAuxServerPort)) return Refuse(kPortEdit[1]);

  // The negation undoes the one made on loading: a ticked box means no reports on connect.
  profile.ReportsOnConnect = KeptFlag(profile.ReportsOnConnect, !IsChecked(self, kNoReportsOnConnectCheck));
  flags.Economy = IsChecked(self, kEconomyCheck) ? 1 : 0;
  flags.AuxServerOn = IsChecked(self, kAuxServerCheck) ? 1 : 0;
  flags.AuxByCount = IsChecked(self, kAuxByCountCheck) ? 1 : 0;
  flags.AuxByPeriod = IsChecked(self, kAuxByTimeCheck) ? 1 : 0;
  // TypedEconomy names here the edit it could not accept, so the refusal can point to it.
  int refused = 0;
  if (!TypedEconomy(self, {kBatchEdit, kBatchMinutesEdit, kAuxCountEdit, kAuxMinutesEdit}, flags, refused))
    return Refuse(refused);

  uint32_t* const ips[2] = {&profile.WifiServerIp, &profile.WifiAuxServerIp};
  for (int address = 0; address < 2; ++address) {
    // An address control holds no host name: such a provider cannot be stored.
    const ProviderInfo* provider = SelectedProvider(address);
    if (provider && !IsDottedAddress(provider->address)) return Refuse(kProtocolCombo[address]);
    DWORD ip = 0;
    IpGetAddress(self, kAddressControl[address], &ip);
    *ips[address] = ip;
  }

  // Item 0 stands for a zero protocol, and any other item, providers included, for a nonzero one.
  profile.MainProtocol = KeptFlag(profile.MainProtocol, Selection(self, kProtocolCombo[0]) != 0);
  profile.AuxProtocol = KeptFlag(profile.AuxProtocol, Selection(self, kProtocolCombo[1]) != 0);
  flags.TcpTimeout = KeptCode(self, kTcpTimeoutCombo, flags.TcpTimeout);
  DebugTrace("WiFi internet page: saved, main %08X, auxiliary %08X, auxiliary protocol %u", profile.WifiServerIp,
             profile.WifiAuxServerIp, profile.AuxProtocol);

  // Nothing can be refused from here on, so flags and report words are written together.
  FlagsToProfile(flags, profile);
  StoreReportWords(rpt, profile);
  return true;
}

void CQVWifiTab3_Internet::OnProtocolChanged(int address) {
  // This notice goes out before a provider's values are filled in; the port edit's EN_CHANGE sends
  // another one once they are.
  NotifyProfileChanged();
  ApplyProtocol(address);
}

void CQVWifiTab3_Internet::ApplyProtocol(int address) {
  const HWND self = GetSafeHwnd();
  // A provider's address and port are not for editing, so both controls are greyed. An item past
  // the list counts as a provider as well, but SelectedProvider finds no entry for it, so the
  // texts stay as they are.
  const bool provider = Selection(self, kProtocolCombo[address]) >= kFirstProviderItem;  // a provider past the list too
  if (const ProviderInfo* selected = SelectedProvider(address)) {
    SetDlgItemText(kAddressControl[address], Cp1251ToUtf8(selected->address));
    SetDlgItemText(kPortEdit[address], Number(selected->port));
  }
  // The auxiliary address is also greyed while the auxiliary server is off.
  const bool on = address == 0 || IsChecked(self, kAuxServerCheck);
  EnableControl(self, kAddressControl[address], on && !provider);
  EnableControl(self, kPortEdit[address], on && !provider);
}

void CQVWifiTab3_Internet::ApplyAuxServerRule() {
  const HWND self = GetSafeHwnd();
  EnableControl(self, kProtocolCombo[1], IsChecked(self, kAuxServerCheck));
  // Switching the server on must not simply enable address and port: ApplyProtocol keeps them grey
  // while a provider is selected.
  ApplyProtocol(1);
}

void CQVWifiTab3_Internet::ApplyEconomyRule() {
  const HWND self = GetSafeHwnd();
  const bool economy = IsChecked(self, kEconomyCheck);
  // Only the edits' state changes; their values are still passed to TypedEconomy on a save.
  EnableControl(self, kBatchEdit, economy);
  EnableControl(self, kBatchMinutesEdit, economy);
}

void CQVWifiTab3_Internet::OnReportBoxClicked(int id) {
  // A box in the third state stands for a field that is always sent: it stays.
  ToggleReportBox(GetSafeHwnd(), id);
  // The size is computed from the boxes as they stand, so the toggle has to come first.
  UpdateReportSize();
  NotifyProfileChanged();
}

void CQVWifiTab3_Internet::OnNoReportsOnConnectClicked() {
  ShowNoReportsOnConnectColor();
  NotifyProfileChanged();
}

void CQVWifiTab3_Internet::ShowNoReportsOnConnectColor() {
  const HWND self = GetSafeHwnd();
  if (IsChecked(self, kNoReportsOnConnectCheck))
    SetDlgItemTextColor(self, kNoReportsOnConnectCheck, kWarningColor);
  else
    ResetDlgItemTextColor(self, kNoReportsOnConnectCheck);
}

Rpt CQVWifiTab3_Internet::ShownReportFields() const {
  // Unlike a save, this starts from zero: the sizes reflect the boxes on screen and not what the
  // profile holds.
  Rpt rpt{};
  for (const ReportBox& box : kReportBoxes) StoreReportBox(GetSafeHwnd(), box, rpt);
  return rpt;
}

void CQVWifiTab3_Internet::UpdateReportSize() {
  const HWND self = GetSafeHwnd();
  const Rpt rpt = ShownReportFields();
  const auto model = static_cast<uint8_t>(deviceModel_);
  SetDlgItemText(kDrovikSize, FormatStdString("%i байт", DrovikReportSize(rpt, model)));
  SetDlgItemText(kWialonSize, FormatStdString("%i байт", WialonReportSize(rpt, model)));
  // A source can be chosen only while its state is reported and flag a is 0. Load, box clicks and
  // SetModelOptions all come through here, which keeps the combos in step.
  EnableControl(self, kAn1SourceCombo, IsChecked(self, kAn1StateBox) && variantFlagA_ == 0);
  EnableControl(self, kAn2SourceCombo, IsChecked(self, kAn2StateBox) && variantFlagA_ == 0);
}

// OnInitDialog fills the combos from the list once, while lookups use the current one. The list
// therefore has to be set before the dialog is created, or item and entry no longer match.
void CQVWifiTab3_Internet::SetProviderList(SharedProviderList list) { providers_ = std::move(list); }

bool CQVWifiTab3_Internet::An1FromExternalPower() const {
  // The answer comes from the controls, so an unsaved choice already counts. Before the window
  // exists it is false.
  return GetSafeHwnd() && IsDlgButtonChecked(kAn1StateBox) == BST_CHECKED &&
         ComboGetCurSel(GetSafeHwnd(), kAn1SourceCombo) == kSecondItem;  // external power
}

void CQVWifiTab3_Internet::SetDeviceModel(int model) {
  RunOnGuiThread([&] {
    deviceModel_ = model;
    UpdateReportSize();
  });
}

void CQVWifiTab3_Internet::SetConnected(bool connected) { connected_ = connected; }

void CQVWifiTab3_Internet::ShowStopGprsNotice(bool show) { ShowControl(GetSafeHwnd(), kStopGprsNotice, show); }

void CQVWifiTab3_Internet::SetModelOptions(int variantFlagA) {
  RunOnGuiThread([&] {
    // An unchanged flag ends here, so repeated calls do not clear boxes the user has ticked since.
    if (!Remember(variantFlagA_, variantFlagA)) return;
    const HWND self = GetSafeHwnd();
    const bool lacking = variantFlagA_ != 0;
    if (lacking) {
      // Clearing the flag later enables the boxes again but does not tick them; the stored choice
      // returns with the next load.
      for (int id : kVariantBoxes) SetChecked(self, id, false);
      Select(self, kAn1SourceCombo, kSecondItem);
      Select(self, kAn2SourceCombo, kSecondItem);
    }
    for (int id : kVariantBoxes) EnableControl(self, id, !lacking);
    // Comes last because it reads the boxes just cleared and enables the source combos by the new
    // flag.
    UpdateReportSize();
  });
}

}  // namespace qv
