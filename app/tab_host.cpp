/*
 * Keeps one slot per settings page and routes the main dialog's calls to the pages, whether or not
 * their windows exist yet. Before CreatePages a call goes straight to the page objects; afterwards
 * it runs on the GUI thread for the pages already made and is kept in replay_ while others are
 * missing, and MakePage plays that log to each late page in order. SetModel swaps the tab set,
 * ShowPage makes and shows one page, and LoadPages and SavePages walk the pages in set orders.
 * Code that reads controls first makes the pages it reads, since an unmade page has not caught up.
 */
#include "app/tab_host.h"

#include <algorithm>

#include "app/tab_sets.h"
#include "common/debug_trace.h"
#include "engine/profile_codec.h"
#include "pages/main_page.h"
#include "pages/page_roles.h"
#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/gui_thread.h"
#include "platform/tab.h"
#include "platform/timers.h"

namespace qv {

using namespace platform;

namespace {

constexpr UINT_PTR kLatePagesTimer = 1;
// The pages not shown wait until the shown set is on the screen: the timer's
// first tick comes once the window's loop runs, after the window is shown
// (a slow start does not bring them before it), the first page this long
// after it.
constexpr UINT kFirstLatePageMs = 300;

// Whether value is news against what was last passed on, which it becomes.
template <class T>
bool PassOn(std::optional<T>& last, const T& value) {
  // An empty optional equals no value, so the first call, and the first after a reset, always
  // counts as news.
  if (last == value) return false;
  last = value;
  return true;
}

}  // namespace

// Builds the frames and their page objects without windows; those come from CreatePages or
// MakePage, so calls can reach the page objects before either.
CQVTabCtrl::CQVTabCtrl(PageFactory factory, PageWindows windows) : windows_(windows) {
  for (int id : ConstructionOrder()) {
    Slot slot;
    slot.dialogId = id;
    slot.frame = std::make_unique<CScrollDlg>(id, HWND{}, factory);
    slots_.push_back(std::move(slot));
  }
  OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
    if (id == kLatePagesTimer) OnLatePagesTimer();
    return LRESULT{0};
  });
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

bool CQVTabCtrl::IsPageMade(int dialogId) const {
  const Slot* slot = SlotOf(dialogId);
  return slot && slot->made;
}

bool CQVTabCtrl::PagesLeftToMake() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.made; });
}

// The call is moved into the log only after it has run on the made pages. It may run again much
// later, so it must own what it uses and hold no references to a caller's locals.
void CQVTabCtrl::CallPages(PageCall call) {
  if (!windowsStarted_) {
    for (const Slot& slot : slots_)
      if (CQvPage* page = slot.Page()) call(*page);
    return;
  }
  platform::RunOnGuiThread([&] {
    // A page that is still catching up already counts as made and gets the call here, not from its
    // replay.
    for (const Slot& slot : slots_)
      if (CQvPage* page = slot.Page(); page && slot.made) call(*page);
    if (PagesLeftToMake()) replay_.push_back(std::move(call));
  });
}

// Made as CreatePages would have made it, then given the calls it missed;
// a call its own notices cause while it catches up reaches it directly.
void CQVTabCtrl::MakePage(Slot& slot) {
  CQvPage* page = slot.Page();
  if (slot.made || !page) return;
  // Set before the window is created: a nested MakePage for the same page then returns at once,
  // and calls made meanwhile reach the page directly.
  slot.made = true;
  const RECT r = platform::TabGetPageRect(mainDialog_, tabId_);
  CreateSlotWindow(slot, r, false);
  page->SetNotifyWnd(notifyWnd_);
  // Without a model there is nothing to lay out yet; SetModel ends with LayoutPages, which covers
  // the pages made by then.
  if (modelKind_ != ModelKind::kNone) {
    slot.frame->LayoutScrollBars();
    page->LayoutSubPages();
  }
  // A call may make other pages meanwhile; the log goes once no page is
  // catching up.
  ++catchingUp_;
  // The count is fixed before the loop. If 5 calls are logged and the second causes a sixth,
  // CallPages has already given this page the sixth, so playing it here would run it twice. The
  // log is a deque because appending to one leaves the call being run where it is, while a vector
  // could move it.
  const size_t missed = replay_.size();
  for (size_t i = 0; i < missed; ++i) replay_[i](*page);
  // When page A's replay makes page B, the count goes to 2 and B's end brings it back to 1, so the
  // log survives until A is done as well.
  if (--catchingUp_ == 0 && !PagesLeftToMake()) replay_.clear();
  // Its tab, when the shown set has one, carries its window.
  const auto tabs = TabSetOf(modelKind_, variant_);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i].dialogId == slot.dialogId)
      platform::TabSetItemData(mainDialog_, tabId_, static_cast<int>(i), HwndToLParam(slot.Window()));
  if (pageMade_) pageMade_(slot.dialogId);
}

// The windows are made in creation order whatever the order of dialogIds; pages made already are
// passed over by MakePage.
void CQVTabCtrl::MakePages(const std::vector<int>& dialogIds) {
  platform::RunOnGuiThread([&] {
    for (int id : WindowCreationOrder())
      if (std::find(dialogIds.begin(), dialogIds.end(), id) != dialogIds.end())
        for (Slot& slot : slots_)
          if (slot.dialogId == id) MakePage(slot);
  });
}

void CQVTabCtrl::MakeEveryPage() { MakePages(WindowCreationOrder()); }

// One page a tick, so that input waits for one page at most: the shown
// set's first, then the rest of its save order, then every other.
void CQVTabCtrl::OnLatePagesTimer() {
  if (latePagesWaitForLoop_) {
    latePagesWaitForLoop_ = false;
    // Setting the same timer id again replaces the zero-delay timer with the longer first wait.
    platform::SetTimer(GetSafeHwnd(), kLatePagesTimer, kFirstLatePageMs);
    return;
  }
  // Ids may occur several times in this list; the ones already made are skipped, so repeats cost
  // nothing.
  std::vector<int> order = TabPages();
  for (const auto& entry : SaveOrderOf(modelKind_)) order.push_back(entry.dialogId);
  order.insert(order.end(), WindowCreationOrder().begin(), WindowCreationOrder().end());
  for (int id : order) {
    if (IsPageMade(id)) continue;
    MakePages({id});
    break;
  }
  // Set again with 0, the timer drops the longer wait that came before the first late page.
  if (PagesLeftToMake())
    platform::SetTimer(GetSafeHwnd(), kLatePagesTimer, 0);
  else
    platform::KillTimer(GetSafeHwnd(), kLatePagesTimer);
}

// Width and height are taken separately: pages of 400x300 and 350x500 give 400x500, which holds
// either. Pages without a window are left out, so make those that matter first.
platform::SIZE CQVTabCtrl::LargestPageSizeOf(const std::vector<int>& dialogIds) const {
  platform::SIZE largest;
  for (int id : dialogIds) {
    const CQvPage* page = PageOf(id);
    if (!page || !page->GetSafeHwnd()) continue;
    const platform::SIZE need = page->NeededSize();
    largest.cx = std::max(largest.cx, need.cx);
    largest.cy = std::max(largest.cy, need.cy);
  }
  return largest;
}

void CQVTabCtrl::CreateSlotWindow(const Slot& slot, const RECT& r, bool show) {
  // A server page fills its combos as its window is made.
  if (auto* server = dynamic_cast<InternetPageRole*>(slot.Page()); server && providerRead_.valid())
    server->SetProviderList(providerRead_.get().list);
  // The get() above blocks until the provider file has been read, so the list is in place before
  // Create.
  CScrollDlg& frame = *slot.frame;
  if (!frame.Create(GetSafeHwnd())) return;
  platform::MoveWindow(frame.GetSafeHwnd(), r.left, r.top, r.Width(), r.Height());
  platform::ShowWindow(frame.GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
}

// The tab control is subclassed first because the page frames are created as its children. Setting
// windowsStarted_ then switches CallPages from direct calls to logging for missing pages. Unless
// all windows are made at once, this returns without any page window, and SetModel makes the first
// ones.
bool CQVTabCtrl::CreatePages(HWND mainDialog, int tabId) {
  mainDialog_ = mainDialog;
  tabId_ = tabId;
  notifyWnd_ = mainDialog;
  SubclassDlgItem(tabId, mainDialog);
  windowsStarted_ = true;
  if (windows_ == PageWindows::kWhenNeededOrIdle) {
    latePagesWaitForLoop_ = true;
    platform::SetTimer(GetSafeHwnd(), kLatePagesTimer, 0);
  }
  if (windows_ != PageWindows::kAllAtOnce) return true;
  const RECT r = platform::TabGetPageRect(mainDialog_, tabId_);
  for (int id : WindowCreationOrder())
    for (Slot& slot : slots_) {
      if (slot.dialogId != id) continue;
      // Only the first page in creation order starts visible, and it becomes current_ so that the
      // next ShowPage hides it.
      const bool first = id == WindowCreationOrder().front();
      slot.made = true;
      CreateSlotWindow(slot, r, first);
      if (first) current_ = slot.Window();
    }
  for (auto& slot : slots_)
    if (CQvPage* page = slot.Page()) page->SetNotifyWnd(notifyWnd_);
  return true;
}

// The frames fill the room under the titles.
void CQVTabCtrl::LayoutPages() {
  const RECT r = platform::TabGetPageRect(mainDialog_, tabId_);
  for (auto& slot : slots_) {
    const HWND w = slot.Window();
    // Pages not made yet have no window; MakePage gives them their place and layout later.
    if (!w) continue;
    platform::MoveWindow(w, r.left, r.top, r.Width(), r.Height());
    slot.frame->LayoutScrollBars();
    if (CQvPage* page = slot.Page()) page->LayoutSubPages();
  }
}

// True only when a new tab set was put up. The same kind and variant change nothing, and an
// unlisted kind is remembered but leaves the old tabs standing.
bool CQVTabCtrl::SetModel(ModelKind kind, int variant) {
  DebugTrace("%i %i %i %i", static_cast<int>(modelKind_), static_cast<int>(kind), variant_, variant);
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
    // A page not made yet gives its tab a null window here; MakePage fills in the real one.
    platform::TabInsertItem(mainDialog_, tabId_, static_cast<int>(i), tabs[i].title,
                            HwndToLParam(ShownWindowOf(tabs[i].dialogId)));
  }
  // The pages the window's size and its first tab need; the others wait.
  std::vector<int> needed = LargestPagesOf(kind);
  // A listed kind must have at least one tab, as front() needs an element.
  needed.push_back(tabs.front().dialogId);
  MakePages(needed);
  // Selecting a tab from code sends no TCN_SELCHANGE, so the page has to be shown explicitly.
  platform::TabSetCurSel(mainDialog_, tabId_, 0);
  ShowPage(0);
  LayoutPages();
  return true;
}

void CQVTabCtrl::SetModelOptions(int a, int b) {
  if (PassOn(passedOn_.modelOptions, std::pair(a, b)))
    ForEachPage<ModelOptionsRole>([=](ModelOptionsRole& p) { p.SetModelOptions(a, b); });
  // The second option is also the variant. This runs even when the options are no news, since
  // SetModel makes its own comparison.
  SetModel(modelKind_, b);
}

void CQVTabCtrl::LoadStNames(const StNamesRecord& names) {
  // The pages that hold the names are loaded before the pages that use them are refreshed.
  ForEachPage<StNamesHolderRole>([=](StNamesHolderRole& p) { p.LoadStNames(names); });
  ForEachPage<StNamesUserRole>([=](StNamesUserRole& p) { p.RefreshStNames(names); });
}

void CQVTabCtrl::SaveStNames(StNamesRecord& names) {
  // The names are read back from the holder pages, so each of those must be made and have caught
  // up first. The loop below avoids ForEachPage because names is the caller's reference and must
  // not end up in the log.
  MakeEveryPage();
  platform::RunOnGuiThread([&] {
    for (const Slot& slot : slots_)
      if (auto* holder = dynamic_cast<StNamesHolderRole*>(slot.Page())) holder->SaveStNames(names);
  });
}

void CQVTabCtrl::SyncStPages() {
  // Starts from default names, so whatever no holder page writes stays at its default.
  StNamesRecord names;
  SaveStNames(names);
  DebugTrace("%s", names.ToText().c_str());
  ForEachPage<StNamesUserRole>([=](StNamesUserRole& p) { p.RefreshStNames(names); });
}

void CQVTabCtrl::SetControllerId(int id) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.SetControllerId(id); });
}

void CQVTabCtrl::SetPasswordState(const std::string& password) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.SetPasswordState(password); });
}

void CQVTabCtrl::EnableLinkControls(bool enable) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.EnableLinkControls(enable); });
}

void CQVTabCtrl::ShowExtendedControls(int show) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.ShowExtendedControls(show); });
}

void CQVTabCtrl::EnableExtendedControls(bool enable) {
  ForEachPage<VoicePageRole>([=](VoicePageRole& p) { p.EnableExtendedControls(enable); });
}

void CQVTabCtrl::EnableVoiceTests(bool enable) {
  if (!PassOn(passedOn_.voiceTests, enable)) return;
  ForEachPage<VoicePageRole>([=](VoicePageRole& p) { p.EnableVoiceTests(enable); });
}

void CQVTabCtrl::ShowNavSystemChoice(bool show) {
  if (!PassOn(passedOn_.navSystemChoice, show)) return;
  ForEachPage<CMainPage>([=](CMainPage& p) { p.ShowNavSystemChoice(show); });
}

void CQVTabCtrl::SetDeviceModel(int deviceType) {
  if (!PassOn(passedOn_.deviceModel, deviceType)) return;
  ForEachPage<InternetPageRole>([=](InternetPageRole& p) { p.SetDeviceModel(deviceType); });
}

void CQVTabCtrl::SetWireLayout(uint8_t effType, uint32_t fwVersion) {
  // Packs both values into one number to compare: type 2 with firmware 5 gives 2 * 4294967296 + 5
  // = 8589934597. The result is never negative, so the initial -1 matches no layout.
  const int64_t layout = int64_t{effType} << 32 | fwVersion;
  if (layout == wireLayout_) return;
  wireLayout_ = layout;
  QVDRV_CarriedBits_t carried;
  ProfilCarriedBits(carried, effType, fwVersion);
  // A type without layouts writes nothing: no control is told apart.
  const bool known = ProfilPart1Size(effType, fwVersion) != 0;
  // The lambda keeps its own copy of carried, and the pointer given to the page points into that
  // copy, not at this function's local.
  CallPages([carried, known](CQvPage& page) { page.SetCarried(known ? &carried : nullptr); });
}

void CQVTabCtrl::SetMacAddress(const std::string& mac) {
  if (!PassOn(passedOn_.macAddress, mac)) return;
  ForEachPage<CMainPage>([=](CMainPage& p) { p.SetMacAddress(mac); });
}

void CQVTabCtrl::ShowStopGprsNotice(bool show) {
  ForEachPage<InternetPageRole>([=](InternetPageRole& p) { p.ShowStopGprsNotice(show); });
}

bool CQVTabCtrl::SetProviderFile(const std::string& path) {
  // The shared future lets every server page and ProviderFileRead take the same result. If the
  // library defers the work instead of starting a thread, the first get() reads the file on the
  // calling thread.
  providerRead_ = std::async(std::launch::async | std::launch::deferred, [path] {
                    ProviderRead read;
                    read.list = ReadProviderList(path, &read.report);
                    return read;
                  }).share();
  // The pages take it as their windows are made (CreateSlotWindow); those
  // made already, now.
  if (windowsStarted_)
    ForEachPage<InternetPageRole>([read = providerRead_](InternetPageRole& p) { p.SetProviderList(read.get().list); });
  return true;
}

std::optional<ProviderFileReport> CQVTabCtrl::ProviderFileRead() const {
  if (!providerRead_.valid()) return std::nullopt;
  // Waits for the reading to end if it is still running.
  return providerRead_.get().report;
}

void CQVTabCtrl::SetLlsSensors(bool lls1, bool lls2, bool lls3) {
  ForEachPage<InternetPageRole>([=](InternetPageRole& p) { p.SetLlsSensors(lls1, lls2, lls3); });
}

void CQVTabCtrl::SetRegistratorInputMode(int input, int mode) {
  ForEachPage<RecordingInputModesRole>([=](RecordingInputModesRole& p) { p.SetInputMode(input, mode); });
}

void CQVTabCtrl::SetSmsInputMode(int input, int mode) {
  ForEachPage<SmsInputModesRole>([=](SmsInputModesRole& p) { p.SetInputMode(input, mode); });
}

std::vector<int> CQVTabCtrl::TabPages() const {
  std::vector<int> ids;
  for (const auto& tab : TabSetOf(modelKind_, variant_)) ids.push_back(tab.dialogId);
  return ids;
}

// An index outside the tab set, such as 5 with five tabs or -1 for no selection, hides the current
// page and shows the same one again.
void CQVTabCtrl::ShowPage(int index) {
  if (current_) platform::ShowWindow(current_, SW_HIDE);
  const auto tabs = TabSetOf(modelKind_, variant_);
  if (index >= 0 && static_cast<size_t>(index) < tabs.size()) {
    const int id = tabs[static_cast<size_t>(index)].dialogId;
    // Has to come before ShownWindowOf, which would give a null window for an unmade page.
    if (windowsStarted_) MakePages({id});
    // Brings in names edited on the holder pages since the last refresh. This makes every page, as
    // SaveStNames needs them all.
    if (PageAs<StNamesUserRole>(id)) SyncStPages();
    current_ = ShownWindowOf(id);
  }
  if (current_) platform::ShowWindow(current_, SW_SHOW);
}

bool CQVTabCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  if (msg != WM_NOTIFY || !lParam) return false;
  const NMHDR& hdr = *reinterpret_cast<const NMHDR*>(lParam);
  if (hdr.code != TCN_SELCHANGE) return false;
  // The control has already changed its selection when this notice arrives, so the new index can
  // be read from it.
  ShowPage(platform::TabGetCurSel(mainDialog_, tabId_));
  *result = 0;
  return true;
}

// Pages load and save on the GUI thread in one call: a worker that took the
// profile waits once, not once for every control. A page not made yet gets
// its load kept in its place in the load order, so that what the fuel-level
// page tells the others while it loads comes before or after that load as
// it does for pages made at the start.
bool CQVTabCtrl::LoadPages(QVDRV_Profile_t profile) {
  platform::RunOnGuiThread([&] {
    if (windowsStarted_) MakeLlsPages();
    for (int id : LoadOrder()) {
      CQvPage* page = PageOf(id);
      if (!page) continue;
      if (!windowsStarted_ || IsPageMade(id)) {
        page->LoadFromProfile(profile);
      } else {
        // Every late page is given this call, so it compares addresses and loads only the page it
        // was kept for. The profile is held by value, as the page may be made long after this
        // load.
        replay_.push_back([profile, page](CQvPage& made) {
          if (&made == page) made.LoadFromProfile(profile);
        });
      }
    }
    // Comes after the loads because the notice depends on a loaded control. If that internet page
    // is made only now, its replay includes the load just kept, so the value read is the new one.
    UpdateAn1NoticeOfKind();
  });
  return true;
}

// Returns 0 when every page saved, kUnlistedKind without touching the profile, or the error bits
// of the refusing pages joined: bits 2 and 64 give 66. A refusal does not stop the loop, so the
// other pages still write to profile.
int CQVTabCtrl::SavePages(QVDRV_Profile_t& profile) {
  if (!IsListedModelKind(modelKind_)) return page_error::kUnlistedKind;
  return platform::RunOnGuiThread([&] {
    std::vector<int> saved;
    for (const auto& entry : SaveOrderOf(modelKind_)) saved.push_back(entry.dialogId);
    // Made before the loop, so that each page has its loaded values in place when it is saved.
    if (windowsStarted_) MakePages(saved);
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
    // The search goes by tab order, while refusedPages_ is in save order, so the leftmost refusing
    // tab wins.
    if (std::find(refusedPages_.begin(), refusedPages_.end(), tabs[i].dialogId) == refusedPages_.end()) continue;
    platform::TabSetCurSel(mainDialog_, tabId_, static_cast<int>(i));
    ShowPage(static_cast<int>(i));
    const Slot* slot = SlotOf(tabs[i].dialogId);
    if (CQvPage* page = slot ? slot->Page() : nullptr)
      if (const HWND control = page->ShowRefusedControl()) {
        // Scrolled into view first, so that the focus does not land on a control outside the
        // visible part of the frame.
        if (slot->frame) slot->frame->ScrollIntoView(control);
        platform::SetFocus(control);
      }
    return true;
  }
  return false;
}

// Asks the first main page of the current tab set; without one, id is left as it was.
bool CQVTabCtrl::GetControllerId(int& id) const {
  for (const auto& tab : TabSetOf(modelKind_, variant_))
    if (const auto* page = PageAs<CMainPage>(tab.dialogId)) return page->GetControllerId(id);
  return false;
}

void CQVTabCtrl::EnablePasswordButtons(bool enable) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.EnablePasswordButton(enable); });
}

void CQVTabCtrl::EnableChangeIdButtons(bool enable) {
  ForEachPage<CMainPage>([=](CMainPage& p) { p.EnableChangeIdButton(enable); });
}

void CQVTabCtrl::EnableMelodyTestButton(bool enable) {
  // This button now differs from what EnableVoiceTests last set. Without the reset, a following
  // EnableVoiceTests with the same value would be dropped as no news.
  passedOn_.voiceTests.reset();
  ForEachPage<VoicePageRole>([=](VoicePageRole& p) { p.EnableMelodyTestButton(enable); });
}

void CQVTabCtrl::EnableCallButtons(bool enable) {
  passedOn_.voiceTests.reset();
  ForEachPage<VoicePageRole>([=](VoicePageRole& p) { p.EnableCallButton(enable); });
}

void CQVTabCtrl::ShowVoiceInputNotice(int show) {
  ForEachPage<InputNoticesRole>([=](InputNoticesRole& p) { p.ShowVoiceInputNotice(show != 0); });
}

void CQVTabCtrl::UpdateAn1NoticeFrom(int internetPage) {
  if (windowsStarted_) MakePages({internetPage});
  const auto* internet = PageAs<InternetPageRole>(internetPage);
  // A missing internet page counts as no external power, so the notice is hidden.
  const bool show = internet && internet->An1FromExternalPower();
  ForEachPage<InputNoticesRole>([=](InputNoticesRole& p) { p.ShowAn1Notice(show); });
}

void CQVTabCtrl::UpdateAn1Notice() { UpdateAn1NoticeFrom(An1SourcePageOf(ModelKind::kGsm5)); }

void CQVTabCtrl::UpdateAn1NoticeWifi() { UpdateAn1NoticeFrom(An1SourcePageOf(ModelKind::kWifi)); }

void CQVTabCtrl::UpdateAn1NoticeOfKind() { UpdateAn1NoticeFrom(An1SourcePageOf(modelKind_)); }

// The fuel-level page tells the other pages what each load sets, so it is
// made before the first load.
void CQVTabCtrl::MakeLlsPages() {
  platform::RunOnGuiThread([&] {
    for (Slot& slot : slots_)
      if (dynamic_cast<const LlsBoxesRole*>(slot.Page())) MakePage(slot);
  });
}

// Sensors count from 0, so IsLls1Used asks for 0. Without a fuel-level page the answer is 0; with
// several, the last slot decides.
int CQVTabCtrl::IsLlsUsed(int sensor) {
  if (windowsStarted_) MakeLlsPages();
  int used = 0;
  for (const Slot& slot : slots_)
    if (const auto* lls = dynamic_cast<const LlsBoxesRole*>(slot.Page())) used = lls->IsLlsUsed(sensor);
  return used;
}

int CQVTabCtrl::GetVoiceVolume() {
  MakeEveryPage();
  const auto* voice = PageAs<VoicePageRole>(VoicePageOf(modelKind_));
  // A kind without a voice page gives 0, the same as a volume of 0.
  return voice ? voice->GetVolume() : 0;
}

}  // namespace qv
