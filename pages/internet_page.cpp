/*
 * Edits the servers and the report composition of a profile, and shows the report sizes as the
 * boxes change. A load fills the controls, picks the combo items for the stored servers and then
 * applies the gates; a save checks the chosen providers, gathers flags and report bits in local
 * records and writes those last. User edits end in Changed, which notifies and repaints. The
 * provider list has to be set before the window is created, while the variant flags and the device
 * type are kept in members that later loads, saves and size updates consult.
 */
#include "pages/internet_page.h"

#include <string>
#include <vector>

#include "engine/profile_flags.h"
#include "engine/profile_text.h"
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
#include "resources/internet_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::internet_page;

namespace {

// The composition boxes and their bits of QVDRV_RptFields_t.
constexpr ReportBox kReportBoxes[] = {
    {kAltitudeBox, 0, 0},
    {kCourseBox, 0, 1},
    {kIn1Box, 0, 2},
    {kIn2Box, 0, 3},
    {kIn3Box, 0, 4},
    {kAn3Box, 0, 5},
    {kState2Box, 0, 6},
    {kState1Box, 0, 7},
    {kLls3Box, 1, 0},
    {kLls2Box, 1, 1},
    {kLls1Box, 1, 2},
    {kRfidBox, 1, 3},
    {kSatellitesBox, 1, 4},
    {kCanHoursBox, 1, 5},
    {kCanFuelUsedBox, 1, 6},
    {kCanFuelLevelBox, 1, 7},
    {kCanTemperatureBox, 2, 0},
    {kCanMileageBox, 2, 1},
    {kCanStateBox, 2, 2},
    {kAxle1Box, 2, 3},
    {kAxle2Box, 2, 4},
    {kAxle3Box, 2, 5},
    {kTemperaturesBox, 2, 6},
    {kKeysBox, 2, 7},
    {kPhotoTimeBox, 3, 0},
    {kAccelerationBox, 3, 3},
};
// Boxes that toggle themselves.
constexpr int kSelfToggledBoxes[] = {kAltitudeBox, kCourseBox, kIn1Box, kIn2Box, kIn3Box};
// Boxes the page toggles.
constexpr int kPageToggledBoxes[] = {
    kState1Box,     kState2Box,     kAn3Box,          kLls1Box,        kLls2Box,         kLls3Box,
    kRfidBox,       kSatellitesBox, kCanHoursBox,     kCanFuelUsedBox, kCanFuelLevelBox, kCanTemperatureBox,
    kCanMileageBox, kCanStateBox,   kTemperaturesBox, kKeysBox,        kPhotoTimeBox,    kAxle1Box,
    kAxle2Box,      kAxle3Box,      kAccelerationBox};
// Unticked and greyed when flag a is set.
constexpr int kVariantABoxes[] = {kState2Box, kAn3Box, kIn3Box, kRfidBox};
// The items flag a forces into the AN1 and AN2 source combos. An1FromExternalPower also tests for
// the first of them.
constexpr int kExternalPowerItem = 1;
constexpr int kIgnitionItem = 1;

std::string Number(int value) { return std::to_string(value); }

// Boxes and the controls each opens, in the order a load applies them.
struct Gate {
  int box;
  std::vector<int> gated;
};
const Gate kGates[] = {
    {kEconomyCheck, {kEconomyBatchEdit, kEconomyPeriodEdit}},
    {kAuxOnCheck, {kAuxKindCombo, kAuxAddressIp, kAuxPortEdit}},
    {kAuxByPeriodCheck, {kAuxPeriodEdit}},
    {kAuxByCountCheck, {kAuxCountEdit}},
};

// Asks for the gate's state once and gives it to all its controls, so they open and close
// together.
void EnableGated(HWND self, const Gate& gate) {
  const bool open = GateOpen(self, gate.box);
  for (int id : gate.gated) EnableControl(self, id, open);
}

}  // namespace

CQV3Tab3_Internet::CQV3Tab3_Internet(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  const auto changed = [this] { Changed(); };
  for (int id : kSelfToggledBoxes) OnClicked(id, [this] { OnSizeBoxClicked(); });
  // These boxes do not change their own tick on a click, so the handler needs the id to toggle the
  // right one before the sizes are counted. The id is captured by value, as the loop variable is
  // gone by then.
  for (int id : kPageToggledBoxes) OnClicked(id, [this, id] { OnToggledBox(id); });
  OnCommand(kAn1SourceCombo, CBN_SELCHANGE, [this] { OnSizeBoxClicked(); });
  OnCommand(kAn2SourceCombo, CBN_SELCHANGE, [this] { OnSizeBoxClicked(); });
  OnCommand(kMainKindCombo, CBN_SELCHANGE, [this] { OnMainKindChanged(); });
  OnCommand(kAuxKindCombo, CBN_SELCHANGE, [this] { OnAuxKindChanged(); });
  for (int id : {kMainAddressEdit, kMainPortEdit, kAuxPortEdit, kAuxCountEdit, kAuxPeriodEdit, kEconomyBatchEdit,
                 kEconomyPeriodEdit})
    OnCommand(id, EN_CHANGE, changed);
  // The address control reports an edited field through WM_NOTIFY, so it is hooked up apart from
  // the plain edits.
  OnNotify(kAuxAddressIp, IPN_FIELDCHANGED, [this](const NMHDR&) { Changed(); });
  OnCommand(kTcpTimeoutCombo, CBN_SELCHANGE, changed);
  OnClicked(kNoReportsOnConnectCheck, changed);
  // The handler holds a reference to the gate. That works because kGates has static storage and
  // its elements do not move.
  for (const Gate& gate : kGates)
    OnClicked(gate.box, [this, &gate] {
      EnableGated(GetSafeHwnd(), gate);
      Changed();
    });
}

// OnInitDialog fills both kind combos from this list once. A list set later would leave items that
// no longer match the entries they are looked up in.
void CQV3Tab3_Internet::SetProviderList(SharedProviderList list) { providers_ = std::move(list); }

BOOL CQV3Tab3_Internet::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  for (int id : kFixedBoxes) CheckDlgButton(id, BST_INDETERMINATE);
  for (int id : {kDrovikSizeText, kWialonSizeText}) SetDlgItemFont(self, id, "MS Sans Serif", 14, true, false);
  // Both combos get the same items, so an index means the same provider in either.
  AddProviderItems(self, {kMainKindCombo, kAuxKindCombo}, *providers_);
  for (int id : {kTransferCaption, kToAuxCaption, kToMainCaption}) SetDlgItemFont(self, id, "Tahoma", 13, false, true);
  SetDlgItemTextColor(self, kStopGprsNotice, kWarningColor);
  return TRUE;
}

// Plain values come first, then the provider choices, then the gates. Choosing a provider can
// overwrite address and port, and the gates have the last word on what is open.
bool CQV3Tab3_Internet::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_RptFields_t rpt{};
  QVDRV_Flags_t flags{};
  ProfileToRptFields(rpt, profile);
  ProfileToFlags(flags, profile);

  IpSetAddress(self, kAuxAddressIp, profile.AuxServerIp);
  SetDlgItemText(kMainPortEdit, Number(profile.ServerPort));
  SetDlgItemText(kAuxPortEdit, Number(profile.AuxServerPort));

  for (const ReportBox& box : kReportBoxes) LoadReportBox(self, box, rpt);
  Select(self, kAn1SourceCombo, flags.An1Source);
  Select(self, kAn2SourceCombo, flags.An2Source);
  // Flag a replaces the sources on the screen only. The save skips both fields under this flag, so
  // the profile's own values survive.
  if (variantFlagA_ != 0) {
    Select(self, kAn1SourceCombo, kExternalPowerItem);
    Select(self, kAn2SourceCombo, kIgnitionItem);
  }

  // The box says the opposite of the field: ticked means ReportsOnConnect is 0.
  SetChecked(self, kNoReportsOnConnectCheck, profile.ReportsOnConnect == 0);
  SetChecked(self, kEconomyCheck, flags.Economy != 0);
  SetDlgItemText(kEconomyBatchEdit, Number(flags.EconomyBatch));
  SetDlgItemText(kEconomyPeriodEdit, Number(flags.EconomyPeriod));
  Select(self, kTcpTimeoutCombo, flags.TcpTimeout);
  SetChecked(self, kAuxOnCheck, flags.AuxServerOn != 0);
  SetChecked(self, kAuxByCountCheck, flags.AuxByCount != 0);
  SetChecked(self, kAuxByPeriodCheck, flags.AuxByPeriod != 0);
  // The field holds the count less one, so a stored 0 is shown as 1 and a stored 9 as 10. The
  // period below works the same way.
  SetDlgItemText(kAuxCountEdit, Number(flags.AuxSwitchCount + 1));
  SetDlgItemText(kAuxPeriodEdit, Number(flags.AuxSwitchPeriod + 1));

  SelectMainProvider(profile);
  SelectAuxProvider(profile);
  // Selecting an item from code sends no CBN_SELCHANGE, so the handlers are called by hand to fill
  // and grey the address and port edits.
  OnMainKindChanged();
  OnAuxKindChanged();

  // The auxiliary server's controls end as its box says, whatever its combo chose.
  for (const Gate& gate : kGates) EnableGated(self, gate);
  Changed();
  UpdateReportSizes();
  PaintReportsOnConnect();
  return true;
}

// The text goes through shown_, which lets the save tell an edited address from one still shown as
// loaded. The item is worked out from protocol, address and port together, not from a stored
// index.
void CQV3Tab3_Internet::SelectMainProvider(const QVDRV_Profile_t& profile) {
  char server[kServerTextRoom] = {};
  GetServerText(profile, server);
  shown_.Show(GetSafeHwnd(), kMainAddressEdit, Cp1251ToUtf8(server));
  SetDlgItemText(kMainPortEdit, Number(profile.ServerPort));
  Select(GetSafeHwnd(), kMainKindCombo,
         ServerKindItem(providers_->entries, profile.MainProtocol, server, profile.ServerPort));
}

// Provider entries hold their address as text, so the stored number is turned into dotted form
// before the two are compared.
void CQV3Tab3_Internet::SelectAuxProvider(const QVDRV_Profile_t& profile) {
  IpSetAddress(GetSafeHwnd(), kAuxAddressIp, profile.AuxServerIp);
  SetDlgItemText(kAuxPortEdit, Number(profile.AuxServerPort));
  Select(GetSafeHwnd(), kAuxKindCombo,
         ServerKindItem(providers_->entries, profile.AuxProtocol, DottedAddress(profile.AuxServerIp),
                        profile.AuxServerPort));
}

// The controls belong to the window thread, so the whole save runs there. Capturing by reference
// works because the call waits for the result.
bool CQV3Tab3_Internet::SaveToProfile(QVDRV_Profile_t& profile) {
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

// Flags and report bits reach the profile after the last check. Ports, ReportsOnConnect, the
// server text, the auxiliary address and the protocols are written along the way, so a refusal can
// come after some of them have changed.
bool CQV3Tab3_Internet::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  if (!ChosenProvidersFit()) return Refuse(kMainKindCombo);
  QVDRV_RptFields_t rpt{};
  QVDRV_Flags_t flags{};
  ProfileToRptFields(rpt, profile);
  ProfileToFlags(flags, profile);

  // Starts from the profile's own record, so report bits that have no box on this page keep their
  // value.
  rpt = RptFieldsOfBoxes(rpt);
  // Variant flag a fixes what the combos show; the stored sources stay.
  if (variantFlagA_ == 0) {
    flags.An1Source = KeptCode(self, kAn1SourceCombo, flags.An1Source);
    flags.An2Source = KeptCode(self, kAn2SourceCombo, flags.An2Source);
  }

  if (!TypedPort(self, kMainPortEdit, profile.ServerPort)) return Refuse(kMainPortEdit);
  if (!TypedPort(self, kAuxPortEdit, profile.AuxServerPort)) return Refuse(kAuxPortEdit);
  // KeptFlag leaves a byte that already agrees with the box. A stored 5 with the box unticked
  // stays 5, and 5 >> 1 is 2, not zero, so the check below refuses the save. With the box ticked
  // it becomes 0 and passes.
  profile.ReportsOnConnect = KeptFlag(profile.ReportsOnConnect, !IsChecked(self, kNoReportsOnConnectCheck));
  if (FirstUncarried({{kNoReportsOnConnectCheck, profile.ReportsOnConnect, 1}}))
    return Refuse(kNoReportsOnConnectCheck);

  flags.Economy = IsChecked(self, kEconomyCheck) ? 1 : 0;
  flags.AuxServerOn = IsChecked(self, kAuxOnCheck) ? 1 : 0;
  flags.AuxByCount = IsChecked(self, kAuxByCountCheck) ? 1 : 0;
  flags.AuxByPeriod = IsChecked(self, kAuxByPeriodCheck) ? 1 : 0;
  // Receives the id of the edit that was not accepted, so that Refuse can name it.
  int refused = 0;
  if (!TypedEconomy(self, {kEconomyBatchEdit, kEconomyPeriodEdit, kAuxCountEdit, kAuxPeriodEdit}, flags, refused))
    return Refuse(refused);

  // A server text shown as loaded keeps its bytes.
  if (shown_.Edited(self, kMainAddressEdit) &&
      !SetServerText(profile, Utf8ToCp1251(GetDlgItemText(kMainAddressEdit)).c_str()))
    return Refuse(kMainAddressEdit);

  DWORD aux = 0;
  IpGetAddress(self, kAuxAddressIp, &aux);
  profile.AuxServerIp = aux;
  // Item 0 means protocol 0 and a later item means on. No selection (-1) also counts as on. As
  // above, a stored byte wider than one bit is kept here and then refused.
  profile.MainProtocol = KeptFlag(profile.MainProtocol, Selection(self, kMainKindCombo) != 0);
  profile.AuxProtocol = KeptFlag(profile.AuxProtocol, Selection(self, kAuxKindCombo) != 0);
  if (const int wide = FirstUncarried(
          {{kMainKindCombo, profile.MainProtocol, 1}, {kAuxKindCombo, profile.AuxProtocol, 1}}))
    return Refuse(wide);
  flags.TcpTimeout = KeptCode(self, kTcpTimeoutCombo, flags.TcpTimeout);

  // Flags first: the report record writes its axle and acceleration bits
  // through the flag record.
  FlagsToProfile(flags, profile);
  StoreReportWords(rpt, profile);
  return true;
}

// ProviderOfItem gives null when the item is no provider, and then there is nothing to check. The
// main address is free text, so its port alone matters; the auxiliary one is stored as a number
// and must be dotted.
bool CQV3Tab3_Internet::ChosenProvidersFit() const {
  const HWND self = GetSafeHwnd();
  const ProviderInfo* main = ProviderOfItem(providers_->entries, Selection(self, kMainKindCombo));
  const ProviderInfo* aux = ProviderOfItem(providers_->entries, Selection(self, kAuxKindCombo));
  if (main && !ProviderPortFits(*main)) return false;
  if (aux && (!ProviderPortFits(*aux) || !IsDottedAddress(aux->address))) return false;
  return true;
}

// Takes the record by value, so the caller chooses what lies beneath the boxes: the save passes
// the stored bits, the size count an empty record.
QVDRV_RptFields_t CQV3Tab3_Internet::RptFieldsOfBoxes(QVDRV_RptFields_t rpt) const {
  for (const ReportBox& box : kReportBoxes) StoreReportBox(GetSafeHwnd(), box, rpt);
  return rpt;
}

void CQV3Tab3_Internet::UpdateReportSizes() {
  const HWND self = GetSafeHwnd();
  // SetDeviceModel can call this before the window exists; the next load counts the sizes then.
  if (!self) return;
  // Counts from an empty record, so the sizes follow the boxes alone and not bits the page does
  // not show.
  const QVDRV_RptFields_t rpt = RptFieldsOfBoxes(QVDRV_RptFields_t{});
  const uint8_t type = static_cast<uint8_t>(deviceType_);
  SetDlgItemText(kDrovikSizeText, Number(DrovikReportSize(rpt, type)) + " байт");
  SetDlgItemText(kWialonSizeText, Number(WialonReportSize(rpt, type)) + " байт");
  // A source can be chosen only while its state box is ticked, and not under flag a, which fixes
  // the source.
  EnableControl(self, kAn1SourceCombo, IsChecked(self, kState1Box) && variantFlagA_ == 0);
  EnableControl(self, kAn2SourceCombo, IsChecked(self, kState2Box) && variantFlagA_ == 0);
}

void CQV3Tab3_Internet::OnMainKindChanged() {
  Changed();
  ApplyServerKind(kMainKindCombo, kMainAddressEdit, kMainPortEdit);
}

void CQV3Tab3_Internet::OnAuxKindChanged() {
  Changed();
  ApplyServerKind(kAuxKindCombo, kAuxAddressIp, kAuxPortEdit);
}

// Items 0 and 1 leave address and port to the user. A later item closes both edits, and so does a
// combo without a selection unless it is held.
bool CQV3Tab3_Internet::EnableServerEdits(int comboId, int addressId, int portId) {
  const HWND self = GetSafeHwnd();
  const int index = Selection(self, comboId);
  // A choice held disabled (its protocol not carried) leaves the address and
  // port to the user.
  const bool free = index == 0 || index == 1 || IsDlgItemHeld(self, comboId);
  EnableControl(self, addressId, free);
  EnableControl(self, portId, free);
  return free;
}

// The edits are opened or closed in either case, but filled only for a provider. With a free
// choice the text already there stays, so switching from a provider to item 0 or 1 keeps that
// provider's address as a starting point.
void CQV3Tab3_Internet::ApplyServerKind(int comboId, int addressId, int portId) {
  const ProviderInfo* provider = ProviderOfItem(providers_->entries, Selection(GetSafeHwnd(), comboId));
  if (EnableServerEdits(comboId, addressId, portId) || !provider) return;
  SetDlgItemText(addressId, Cp1251ToUtf8(provider->address));
  SetDlgItemText(portId, Number(provider->port));
}

// The tick has to change before the sizes are counted, or they would show the state before the
// click.
void CQV3Tab3_Internet::OnToggledBox(int id) {
  ToggleReportBox(GetSafeHwnd(), id);
  OnSizeBoxClicked();
}

void CQV3Tab3_Internet::OnSizeBoxClicked() {
  UpdateReportSizes();
  Changed();
}

void CQV3Tab3_Internet::Changed() {
  NotifyProfileChanged();
  PaintReportsOnConnect();
}

// Changed runs on each keystroke in the edits, so the colour is set only when it differs from the
// last one given. paintedRed_ starts at -1, which matches neither state, so the first call with a
// window paints.
void CQV3Tab3_Internet::PaintReportsOnConnect() {
  const HWND self = GetSafeHwnd();
  if (!self) return;
  const int red = IsChecked(self, kNoReportsOnConnectCheck) ? 1 : 0;
  if (red == paintedRed_) return;
  paintedRed_ = red;
  if (red) {
    SetDlgItemTextColor(self, kNoReportsOnConnectCheck, kWarningColor);
  } else {
    ResetDlgItemTextColor(self, kNoReportsOnConnectCheck);
  }
}

// The AN1 source counts only while its state box is fully ticked. Without a window the answer is
// false.
bool CQV3Tab3_Internet::An1FromExternalPower() const {
  return GetSafeHwnd() && IsDlgButtonChecked(kState1Box) == BST_CHECKED &&
         ComboGetCurSel(GetSafeHwnd(), kAn1SourceCombo) == kExternalPowerItem;
}

// The type is stored first, because UpdateReportSizes reads the member; it also stays for later
// counts.
void CQV3Tab3_Internet::SetDeviceModel(int deviceType) {
  deviceType_ = deviceType;
  UpdateReportSizes();
}

void CQV3Tab3_Internet::SetModelOptions(int variantFlagA, int variantFlagB) {
  const HWND self = GetSafeHwnd();
  if (Remember(variantFlagA_, variantFlagA)) {
    // Setting flag a unticks the boxes and forces both sources. Clearing it opens the controls
    // again but does not bring back the earlier ticks or sources; a new load does that.
    if (variantFlagA_ != 0) {
      for (int id : kVariantABoxes) SetChecked(self, id, false);
      Select(self, kAn1SourceCombo, kExternalPowerItem);
      Select(self, kAn2SourceCombo, kIgnitionItem);
    }
    // kIn3Box is in this list, so the final line of this method must come after it: with a cleared
    // and b set, the box is opened here and closed again there.
    for (int id : kVariantABoxes) EnableControl(self, id, variantFlagA_ == 0);
    EnableControl(self, kAn1SourceCombo, variantFlagA_ == 0);
    EnableControl(self, kAn2SourceCombo, variantFlagA_ == 0);
  }
  // Flag b renames two boxes and hides the AN2 source. The boxes keep their ids, and with them the
  // report bits they load and save.
  if (Remember(variantFlagB_, variantFlagB)) {
    EnableControl(self, kPhotoTimeBox, variantFlagB_ == 0);
    SetDlgItemText(kAn3Box, variantFlagB_ != 0 ? "AN2 (UАкк)" : "Состояние AN3");
    SetDlgItemText(kState2Box, variantFlagB_ != 0 ? "AN3 (UПит)" : "Состояние:");
    ShowControl(self, kAn2SourceCombo, variantFlagB_ == 0);
  }
  // Either flag greys box 1074.
  EnableControl(self, kIn3Box, variantFlagA_ == 0 && variantFlagB_ == 0);
}

void CQV3Tab3_Internet::SetCarried(const QVDRV_CarriedBits_t* carried) {
  // Goes first, because EnableServerEdits asks whether the main combo is held and should see the
  // new state.
  CQvPage::SetCarried(carried);
  // Where the main protocol is not carried its address and port stay open;
  // the auxiliary server's go with its box, as a load leaves them.
  EnableServerEdits(kMainKindCombo, kMainAddressEdit, kMainPortEdit);
  for (const Gate& gate : kGates) EnableGated(GetSafeHwnd(), gate);
}

// The report boxes come from the same table as load and save, so a new row there is covered here
// as well. The other controls are listed by hand, and a new one needs its own line.
CarriedControls CQV3Tab3_Internet::CarriedFields() const {
  CarriedControls c;
  for (const ReportBox& box : kReportBoxes) AddControls(c, {box.id}, RptField(box.byte, box.bit));
  AddControls(c, {kAn1SourceCombo}, QV_FLAG_FIELD(An1Source));
  AddControls(c, {kAn2SourceCombo}, QV_FLAG_FIELD(An2Source));
  AddControls(c, {kMainAddressEdit}, QV_PROFILE_FIELD(ServerText));
  AddControls(c, {kMainPortEdit}, QV_PROFILE_FIELD(ServerPort));
  AddControls(c, {kMainKindCombo}, QV_PROFILE_FIELD(MainProtocol));
  AddControls(c, {kAuxAddressIp}, QV_PROFILE_FIELD(AuxServerIp));
  AddControls(c, {kAuxPortEdit}, QV_PROFILE_FIELD(AuxServerPort));
  AddControls(c, {kAuxKindCombo}, QV_PROFILE_FIELD(AuxProtocol));
  AddControls(c, {kAuxOnCheck}, QV_FLAG_FIELD(AuxServerOn));
  AddControls(c, {kAuxByCountCheck}, QV_FLAG_FIELD(AuxByCount));
  AddControls(c, {kAuxCountEdit}, QV_FLAG_FIELD(AuxSwitchCount));
  AddControls(c, {kAuxByPeriodCheck}, QV_FLAG_FIELD(AuxByPeriod));
  AddControls(c, {kAuxPeriodEdit}, QV_FLAG_FIELD(AuxSwitchPeriod));
  AddControls(c, {kNoReportsOnConnectCheck}, QV_PROFILE_FIELD(ReportsOnConnect));
  AddControls(c, {kEconomyCheck}, QV_FLAG_FIELD(Economy));
  AddControls(c, {kEconomyBatchEdit}, QV_FLAG_FIELD(EconomyBatch));
  AddControls(c, {kEconomyPeriodEdit}, QV_FLAG_FIELD(EconomyPeriod));
  AddControls(c, {kTcpTimeoutCombo}, QV_FLAG_FIELD(TcpTimeout));
  return c;
}

void CQV3Tab3_Internet::ShowStopGprsNotice(bool show) { ShowControl(GetSafeHwnd(), kStopGprsNotice, show); }

}  // namespace qv
