#include "app/tab_host.h"

#include <algorithm>

#include "common/debug_trace.h"
#include "app/tab_sets.h"
#include "engine/profile_codec.h"
#include "pages/page_helpers.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/all_pages.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/gui_thread.h"
#include "platform/tab.h"
#include "platform/value_controls.h"

namespace qv {

using namespace platform;

namespace {

constexpr int kIdEdit = 1026;
constexpr int kPasswordButton = 1042;
constexpr int kChangeIdButton = 1143;
constexpr int kMelodyTestButton = 1100;
constexpr int kCallButton = 1101;
constexpr int kVolumeSlider = 1124;
constexpr int kVoiceInputNotice = 1185;
constexpr int kAn1Notice = 1192;
constexpr int kAn1ReportBox = 1060;
constexpr int kAn1SourceCombo = 1191;
constexpr int kAn1FromExternalPower = 1;
constexpr int kLls1Box = 1172;
constexpr int kLls2Box = 1173;
constexpr int kLls3Box = 1174;

constexpr int kMainPages[] = {CTab1_Main::kDialogId, CQV3Tab1_Main::kDialogId, CQVWifiTab1_Main::kDialogId};
constexpr int kInputPages[] = {CQV3Tab6_InConfig::kDialogId, CQVSTTab6_InConfig::kDialogId};

}  // namespace

CQVTabCtrl::CQVTabCtrl(PageFactory factory) {
  for (int id : ConstructionOrder()) {
    Slot slot;
    slot.dialogId = id;
    slot.frame = std::make_unique<CScrollDlg>(id, HWND{}, factory);
    slots_.push_back(std::move(slot));
  }
}

CQVTabCtrl::~CQVTabCtrl() {
  for (auto& slot : slots_) slot.frame->DestroyWindow();
}

const CQVTabCtrl::Slot* CQVTabCtrl::SlotOf(int dialogId) const {
  for (const auto& slot : slots_)
    if (slot.dialogId == dialogId) return &slot;
  return nullptr;
}

CQvPage* CQVTabCtrl::PageOf(int dialogId) const {
  const Slot* slot = SlotOf(dialogId);
  return slot ? slot->Page() : nullptr;
}

HWND CQVTabCtrl::ShownWindowOf(int dialogId) const {
  const Slot* slot = SlotOf(dialogId);
  return slot ? slot->Window() : HWND{};
}

// What each page's shown controls need now: a notice shown since it was made counts.
platform::SIZE CQVTabCtrl::LargestPageSize() const {
  platform::SIZE largest;
  for (const auto& slot : slots_) {
    const CQvPage* page = slot.Page();
    if (!page || !page->GetSafeHwnd()) continue;
    const platform::SIZE need = platform::NeededSize(page->GetSafeHwnd());
    largest.cx = std::max(largest.cx, need.cx);
    largest.cy = std::max(largest.cy, need.cy);
  }
  return largest;
}

// The states page holds frames of its own: what their pages need beyond the
// frames' own size comes on top of what the page needs for the frames.
platform::SIZE CQVTabCtrl::LargestPageSizeOf(const std::vector<int>& dialogIds) const {
  platform::SIZE largest;
  for (int id : dialogIds) {
    const CQvPage* page = PageOf(id);
    if (!page || !page->GetSafeHwnd()) continue;
    platform::SIZE need = platform::NeededSize(page->GetSafeHwnd());
    if (const auto* states = dynamic_cast<const CQVSTTab_States*>(page)) {
      platform::SIZE more;
      for (const CScrollDlg* frame : {states->TimeFrame(), states->ParamFrame()}) {
        if (!frame || !frame->Page() || !frame->GetSafeHwnd()) continue;
        const platform::SIZE inner = platform::NeededSize(frame->Page()->GetSafeHwnd());
        const platform::SIZE room = platform::NeededSize(frame->GetSafeHwnd());
        more.cx = std::max(more.cx, inner.cx - room.cx);
        more.cy = std::max(more.cy, inner.cy - room.cy);
      }
      need.cx += more.cx;
      need.cy += more.cy;
    }
    largest.cx = std::max(largest.cx, need.cx);
    largest.cy = std::max(largest.cy, need.cy);
  }
  return largest;
}

void CQVTabCtrl::CreateSlotWindow(const Slot& slot, const RECT& r, bool show) {
  CScrollDlg& frame = *slot.frame;
  if (!frame.Create(GetSafeHwnd())) return;
  platform::MoveWindow(frame.GetSafeHwnd(), r.left, r.top, r.Width(), r.Height());
  platform::ShowWindow(frame.GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
}

bool CQVTabCtrl::CreatePages(HWND mainDialog, int tabId) {
  mainDialog_ = mainDialog;
  tabId_ = tabId;
  notifyWnd_ = mainDialog;
  SubclassDlgItem(tabId, mainDialog);
  const RECT r = platform::TabGetPageRect(mainDialog_, tabId_);
  for (int id : WindowCreationOrder()) {
    const Slot* slot = SlotOf(id);
    if (!slot) continue;
    const bool first = id == CTab1_Main::kDialogId;
    CreateSlotWindow(*slot, r, first);
    if (first) current_ = slot->Window();
  }
  for (auto& slot : slots_)
    if (CQvPage* page = slot.Page()) page->NotifyWnd = notifyWnd_;
  if (auto* states = PageAs<CQVSTTab_States>()) states->SetNotifyWnd(notifyWnd_);
  return true;
}

// The frames fill the room under the titles.
void CQVTabCtrl::LayoutPages() {
  const RECT r = platform::TabGetPageRect(mainDialog_, tabId_);
  for (auto& slot : slots_) {
    const HWND w = slot.Window();
    if (!w) continue;
    platform::MoveWindow(w, r.left, r.top, r.Width(), r.Height());
    slot.frame->LayoutScrollBars();
  }
  if (auto* states = PageAs<CQVSTTab_States>()) states->LayoutSubPages();
}

bool CQVTabCtrl::SetModel(int kind, int variant) {
  DebugTrace("%i %i %i %i", modelKind_, kind, variant_, variant);
  if (kind == modelKind_ && variant == variant_) return false;
  modelKind_ = kind;
  variant_ = variant;
  if (!IsListedModelKind(kind)) {
    LayoutPages();
    return false;
  }
  platform::TabDeleteAllItems(mainDialog_, tabId_);
  const auto tabs = TabSetOf(kind, variant);
  for (size_t i = 0; i < tabs.size(); ++i) {
    platform::TabInsertItem(mainDialog_, tabId_, static_cast<int>(i), tabs[i].title,
                            HwndToLParam(ShownWindowOf(tabs[i].dialogId)));
  }
  platform::TabSetCurSel(mainDialog_, tabId_, 0);
  ShowPage(0);
  LayoutPages();
  return true;
}

void CQVTabCtrl::SetModelOptions(int a, int b) {
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQV3Tab2_Registrator>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab3_Internet>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab5_Sound>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQV3Tab4_GSMSMS>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab_GSM>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab6_InConfig>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab7_RFID>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQV3Tab8InCondition>()) p->SetModelOptions(a, b);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQVWifiTab3_Internet>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQVWifiTab_GSM>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQVSTTab6_InConfig>()) p->SetModelOptions(a);
  if (auto* p = PageAs<CQVSTTab2_Registrator>()) p->SetModelOptions(a);
  SetModel(modelKind_, b);
}

void CQVTabCtrl::LoadStNames(const StNamesRecord& names) {
  if (auto* p = PageAs<CQVSTTab_States>()) p->LoadStNames(names);
  if (auto* p = PageAs<CQVSTTab_ParamList>()) p->LoadStNames(names);
  if (auto* p = PageAs<CQVSTTab_Phones>()) p->LoadStNames(names);
  if (auto* p = PageAs<CQVSTTab_States>()) p->RefreshParamNames(names);
  if (auto* p = PageAs<CQVSTTab_FSMList>()) p->RefreshEventNames(names);
}

void CQVTabCtrl::SaveStNames(StNamesRecord& names) {
  if (auto* p = PageAs<CQVSTTab_States>()) p->SaveStNames(names);
  if (auto* p = PageAs<CQVSTTab_ParamList>()) p->SaveStNames(names);
  if (auto* p = PageAs<CQVSTTab_Phones>()) p->SaveStNames(names);
}

void CQVTabCtrl::SyncStPages() {
  StNamesRecord names;
  SaveStNames(names);
  DebugTrace("%s", names.ToText().c_str());
  if (auto* p = PageAs<CQVSTTab_FSMList>()) p->RefreshEventNames(names);
  if (auto* p = PageAs<CQVSTTab_States>()) p->RefreshParamNames(names);
}

void CQVTabCtrl::SetControllerId(int id) {
  if (auto* p = PageAs<CTab1_Main>()) p->SetControllerId(id);
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->SetControllerId(id);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->SetControllerId(id);
}

void CQVTabCtrl::SetPasswordState(const std::string& password) {
  if (auto* p = PageAs<CTab1_Main>()) p->SetPasswordState(password);
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->SetPasswordState(password);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->SetPasswordState(password);
}

void CQVTabCtrl::EnableLinkControls(bool enable) {
  if (auto* p = PageAs<CTab1_Main>()) p->EnableLinkControls(enable);
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->EnableLinkControls(enable);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->EnableLinkControls(enable);
}

void CQVTabCtrl::ShowExtendedControls(int show) {
  for (int id : kMainPages)
    if (const HWND button = ControlOf(id, kChangeIdButton)) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->ShowExtendedControls(show);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->ShowExtendedControls(show);
}

void CQVTabCtrl::EnableExtendedControls(bool enable) {
  if (auto* p = PageAs<CTab5_Sound>()) p->EnableExtendedControls(enable);
  if (auto* p = PageAs<CQV3Tab5_Sound>()) p->EnableExtendedControls(enable);
}

void CQVTabCtrl::EnableVoiceTests(bool enable) {
  if (auto* p = PageAs<CTab5_Sound>()) p->EnableVoiceTests(enable);
  if (auto* p = PageAs<CQV3Tab5_Sound>()) p->EnableVoiceTests(enable);
}

void CQVTabCtrl::ShowNavSystemChoice(bool show) {
  if (auto* p = PageAs<CQV3Tab1_Main>()) p->ShowNavSystemChoice(show);
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->ShowNavSystemChoice(show);
}

void CQVTabCtrl::SetDeviceModel(int deviceType) {
  if (auto* p = PageAs<CQV3Tab3_Internet>()) p->SetDeviceModel(deviceType);
  if (auto* p = PageAs<CQVWifiTab3_Internet>()) p->SetDeviceModel(deviceType);
}

void CQVTabCtrl::SetWireLayout(uint8_t effType, uint32_t fwVersion) {
  const int64_t layout = int64_t{effType} << 32 | fwVersion;
  if (layout == wireLayout_) return;
  wireLayout_ = layout;
  QVDRV_CarriedBits_t carried;
  ProfilCarriedBits(carried, effType, fwVersion);
  // A type without layouts writes nothing: no control is told apart.
  const bool known = ProfilPart1Size(effType, fwVersion) != 0;
  for (const Slot& slot : slots_)
    if (CQvPage* page = slot.Page()) page->SetCarried(known ? &carried : nullptr);
}

void CQVTabCtrl::SetMacAddress(const std::string& mac) {
  if (auto* p = PageAs<CQVWifiTab1_Main>()) p->SetMacAddress(mac);
}

void CQVTabCtrl::ShowStopGprsNotice(bool show) {
  if (auto* p = PageAs<CTab3_GSMGPRS>()) p->ShowStopGprsNotice(show);
  if (auto* p = PageAs<CQV3Tab3_Internet>()) p->ShowStopGprsNotice(show);
  if (auto* p = PageAs<CQVWifiTab3_Internet>()) p->ShowStopGprsNotice(show);
}

bool CQVTabCtrl::SetProviderFile(const std::string& path) {
  if (auto* p = PageAs<CTab3_GSMGPRS>()) p->SetProviderFile(path);
  if (auto* p = PageAs<CQV3Tab3_Internet>()) p->SetProviderFile(path);
  if (auto* p = PageAs<CQVWifiTab3_Internet>()) p->SetProviderFile(path);
  return true;
}

void CQVTabCtrl::SetLlsSensors(bool lls1, bool lls2, bool lls3) {
  if (auto* p = PageAs<CTab3_GSMGPRS>()) p->SetLlsSensors(lls1, lls2, lls3);
}

void CQVTabCtrl::SetRegistratorInputMode(int input, int mode) {
  if (auto* p = PageAs<CTab2_Registrator>()) p->SetInputMode(input, mode);
  if (auto* p = PageAs<CQV3Tab2_Registrator>()) p->SetInputMode(input, mode);
  if (auto* p = PageAs<CQVSTTab2_Registrator>()) p->SetInputMode(input, mode);
}

void CQVTabCtrl::SetSmsInputMode(int input, int mode) {
  if (auto* p = PageAs<CTab4_GSMSMS>()) p->SetInputMode(input, mode);
  if (auto* p = PageAs<CQV3Tab4_GSMSMS>()) p->SetInputMode(input, mode);
}

std::vector<int> CQVTabCtrl::TabPages() const {
  std::vector<int> ids;
  for (const auto& tab : TabSetOf(modelKind_, variant_)) ids.push_back(tab.dialogId);
  return ids;
}

void CQVTabCtrl::ShowPage(int index) {
  if (current_) platform::ShowWindow(current_, SW_HIDE);
  const auto tabs = TabSetOf(modelKind_, variant_);
  if (index >= 0 && static_cast<size_t>(index) < tabs.size()) {
    if (modelKind_ == 7 && (index == 9 || index == 11)) SyncStPages();
    current_ = ShownWindowOf(tabs[static_cast<size_t>(index)].dialogId);
  }
  if (current_) platform::ShowWindow(current_, SW_SHOW);
}

bool CQVTabCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  if (msg != WM_NOTIFY || !lParam) return false;
  const NMHDR& hdr = *reinterpret_cast<const NMHDR*>(lParam);
  if (hdr.code != TCN_SELCHANGE) return false;
  ShowPage(platform::TabGetCurSel(mainDialog_, tabId_));
  *result = 0;
  return true;
}

// Pages load and save on the GUI thread in one call: a worker that took the
// profile waits once, not once for every control.
bool CQVTabCtrl::LoadPages(QVDRV_Profile_t profile) {
  platform::RunOnGuiThread([&] {
    for (int id : LoadOrder())
      if (CQvPage* page = PageOf(id)) page->LoadFromProfile(profile);
    UpdateAn1NoticeOfKind();
  });
  return true;
}

int CQVTabCtrl::SavePages(QVDRV_Profile_t& profile) {
  if (!IsListedModelKind(modelKind_)) return page_error::kUnlistedKind;
  return platform::RunOnGuiThread([&] {
    int mask = 0;
    refusedPages_.clear();
    for (const auto& entry : SaveOrderOf(modelKind_)) {
      CQvPage* page = PageOf(entry.dialogId);
      if (!page) continue;
      page->ForgetRefusal();
      if (page->SaveToProfile(profile)) continue;
      mask |= entry.errorBit;
      refusedPages_.push_back(entry.dialogId);
    }
    return mask;
  });
}

bool CQVTabCtrl::ShowFirstRefusal() {
  const auto tabs = TabSetOf(modelKind_, variant_);
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (std::find(refusedPages_.begin(), refusedPages_.end(), tabs[i].dialogId) == refusedPages_.end()) continue;
    platform::TabSetCurSel(mainDialog_, tabId_, static_cast<int>(i));
    ShowPage(static_cast<int>(i));
    const Slot* slot = SlotOf(tabs[i].dialogId);
    if (CQvPage* page = slot ? slot->Page() : nullptr)
      if (const HWND control = page->ShowRefusedControl()) {
        if (slot->frame) slot->frame->ScrollIntoView(control);
        platform::SetFocus(control);
      }
    return true;
  }
  return false;
}

HWND CQVTabCtrl::ControlOf(int dialogId, int controlId) const {
  const CQvPage* page = PageOf(dialogId);
  return page && page->GetSafeHwnd() ? page->GetDlgItem(controlId) : HWND{};
}

int CQVTabCtrl::ReadIdEdit(int dialogId) const {
  const CQvPage* page = PageOf(dialogId);
  if (!page || !page->GetSafeHwnd()) return 0;
  return TypedNumber(page->GetDlgItemText(kIdEdit));
}

bool CQVTabCtrl::GetControllerId(int& id) const {
  switch (modelKind_) {
    case 0: id = ReadIdEdit(CTab1_Main::kDialogId); return true;
    case 3:
    case 4:
    case 5:
    case 7: id = ReadIdEdit(CQV3Tab1_Main::kDialogId); return true;
    case 6: id = ReadIdEdit(CQVWifiTab1_Main::kDialogId); return true;
    default: return false;
  }
}

void CQVTabCtrl::SetButtonsOfMainPages(int buttonId, bool enable) {
  for (int id : kMainPages)
    if (const HWND button = ControlOf(id, buttonId)) platform::EnableWindow(button, enable);
}

void CQVTabCtrl::EnablePasswordButtons(bool enable) { SetButtonsOfMainPages(kPasswordButton, enable); }

void CQVTabCtrl::EnableChangeIdButtons(bool enable) { SetButtonsOfMainPages(kChangeIdButton, enable); }

void CQVTabCtrl::EnableMelodyTestButton(bool enable) {
  if (const HWND button = ControlOf(CTab5_Sound::kDialogId, kMelodyTestButton)) platform::EnableWindow(button, enable);
}

void CQVTabCtrl::EnableCallButtons(bool enable) {
  for (int id : {CTab5_Sound::kDialogId, CQV3Tab5_Sound::kDialogId})
    if (const HWND button = ControlOf(id, kCallButton)) platform::EnableWindow(button, enable);
}

void CQVTabCtrl::ShowOnInputPages(int staticId, bool show) {
  for (int id : kInputPages)
    if (const HWND note = ControlOf(id, staticId)) platform::ShowWindow(note, show ? SW_SHOW : SW_HIDE);
}

void CQVTabCtrl::ShowVoiceInputNotice(int show) { ShowOnInputPages(kVoiceInputNotice, show != 0); }

namespace {

bool An1FromExternalPower(const CQvPage* internet) {
  if (!internet || !internet->GetSafeHwnd()) return false;
  const HWND page = internet->GetSafeHwnd();
  return internet->IsDlgButtonChecked(kAn1ReportBox) == BST_CHECKED &&
         platform::ComboGetCurSel(page, kAn1SourceCombo) == kAn1FromExternalPower;
}

}  // namespace

void CQVTabCtrl::UpdateAn1Notice() {
  ShowOnInputPages(kAn1Notice, An1FromExternalPower(PageOf(CQV3Tab3_Internet::kDialogId)));
}

void CQVTabCtrl::UpdateAn1NoticeWifi() {
  ShowOnInputPages(kAn1Notice, An1FromExternalPower(PageOf(CQVWifiTab3_Internet::kDialogId)));
}

void CQVTabCtrl::UpdateAn1NoticeOfKind() {
  if (modelKind_ == 6)
    UpdateAn1NoticeWifi();
  else
    UpdateAn1Notice();
}

int CQVTabCtrl::IsLls1Used() const {
  const CQvPage* page = PageOf(CTab6_InConfig::kDialogId);
  return page && page->GetSafeHwnd() ? static_cast<int>(page->IsDlgButtonChecked(kLls1Box)) : 0;
}

int CQVTabCtrl::IsLls2Used() const {
  const CQvPage* page = PageOf(CTab6_InConfig::kDialogId);
  return page && page->GetSafeHwnd() ? static_cast<int>(page->IsDlgButtonChecked(kLls2Box)) : 0;
}

int CQVTabCtrl::IsLls3Used() const {
  const CQvPage* page = PageOf(CTab6_InConfig::kDialogId);
  return page && page->GetSafeHwnd() ? static_cast<int>(page->IsDlgButtonChecked(kLls3Box)) : 0;
}

int CQVTabCtrl::GetVoiceVolume() const {
  const bool newer = modelKind_ == 3 || modelKind_ == 4 || modelKind_ == 5 || modelKind_ == 7;
  const CQvPage* page = PageOf(newer ? CQV3Tab5_Sound::kDialogId : CTab5_Sound::kDialogId);
  if (!page || !page->GetSafeHwnd() || !page->GetDlgItem(kVolumeSlider)) return 0;
  return platform::SliderGetPos(page->GetSafeHwnd(), kVolumeSlider);
}

}  // namespace qv
