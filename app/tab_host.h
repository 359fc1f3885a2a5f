// The tab host: owns every settings page of every model, shows the tab set of
// one model at a time and is the only way between the main dialog and the pages.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/st_names_record.h"
#include "engine/model_kind.h"
#include "engine/profile.h"
#include "pages/page.h"
#include "pages/page_factory.h"
#include "pages/provider_file.h"
#include "pages/provider_list.h"
#include "pages/scroll_frame.h"
#include "platform/wnd.h"

namespace qv {

// Bits of PageErrorMask.
namespace page_error {
inline constexpr int kMain = 1;
inline constexpr int kRecording = 2;
inline constexpr int kInternet = 4;
inline constexpr int kSms = 8;
inline constexpr int kSim = 16;
inline constexpr int kVoice = 32;
inline constexpr int kInputs = 64;
inline constexpr int kPeripherals = 128;
inline constexpr int kOutputs = 256;
inline constexpr int kStRules = 1024;
inline constexpr int kStParams = 2048;
inline constexpr int kStOutputs = 4096;
inline constexpr int kOldestVoice = 16;
inline constexpr int kOldestInputs = 32;
inline constexpr int kUnlistedKind = -1;
}  // namespace page_error

inline constexpr int kTabHostControl = 1000;

// When the page windows are made: all of them by CreatePages, or when first
// needed: a tab set's first page and its largest pages (LargestPagesOf) when
// the set is shown, any other page when its tab is shown, a save takes it or
// a read of its controls needs it; and then also the rest one at a time once
// the window thread is idle, the shown set's first. A page made late is
// given, in order, every call the host passed on to the pages before.
enum class PageWindows { kAllAtOnce, kWhenNeeded, kWhenNeededOrIdle };

class CQVTabCtrl : public platform::CWnd {
 public:
  // factory makes every page object (tests pass their own pages).
  explicit CQVTabCtrl(PageFactory factory = CreatePage, PageWindows windows = PageWindows::kAllAtOnce);
  ~CQVTabCtrl() override;

  // Takes over tab control tabId of mainDialog and creates the page windows.
  bool CreatePages(HWND mainDialog, int tabId = kTabHostControl);
  // Makes every page window not made yet.
  void MakeEveryPage();
  bool IsPageMade(int dialogId) const;
  // Runs after each page window made once CreatePages has returned, with its
  // dialog id, once the page has caught up.
  void SetPageMadeHandler(std::function<void(int dialogId)> handler) { pageMade_ = std::move(handler); }
  // A page made late is being given the calls it missed.
  bool CatchingUp() const { return catchingUp_ > 0; }
  void LayoutPages();

  bool SetModel(ModelKind kind, int variant);
  bool SetModelKind(ModelKind kind) { return SetModel(kind, 0); }
  void SetModelOptions(int a, int b);
  void ShowPage(int index);

  bool LoadPages(QVDRV_Profile_t profile);
  int SavePages(QVDRV_Profile_t& profile);  // PageErrorMask
  // After a save that failed: shows the first tab, in tab order, whose page
  // refused, and gives the focus to the control that page refused. Pages
  // share error bits, so the mask alone does not say where to look. False
  // when the last save refused nothing.
  bool ShowFirstRefusal();
  bool GetControllerId(int& id) const;

  // ST names of the current controller.
  void LoadStNames(const StNamesRecord& names);
  void SaveStNames(StNamesRecord& names);
  void SyncStPages();

  // Setters forwarded to the pages.
  void SetControllerId(int id);
  void SetPasswordState(const std::string& password);
  void EnableLinkControls(bool enable);
  void ShowExtendedControls(int show);
  void EnableExtendedControls(bool enable);
  void EnableVoiceTests(bool enable);
  void ShowNavSystemChoice(bool show);
  void SetDeviceModel(int deviceType);
  // The wire layout of the identified controller (effective type and
  // firmware): every page holds disabled the controls whose field that
  // layout does not carry, with the tooltip that says so.
  void SetWireLayout(uint8_t effType, uint32_t fwVersion);
  void SetMacAddress(const std::string& mac);
  void ShowStopGprsNotice(bool show);
  // Reads the file once for every server page, on a thread of its own while
  // the windows are made; a page made before it ends waits for it.
  bool SetProviderFile(const std::string& path);
  // What that reading found; none before SetProviderFile.
  std::optional<ProviderFileReport> ProviderFileRead() const;
  void SetLlsSensors(bool lls1, bool lls2, bool lls3);
  void SetRegistratorInputMode(int input, int mode);
  void SetSmsInputMode(int input, int mode);

  // Setters on controls the host reaches directly.
  void EnablePasswordButtons(bool enable);
  void EnableChangeIdButtons(bool enable);
  void EnableMelodyTestButton(bool enable);
  void EnableCallButtons(bool enable);
  void ShowVoiceInputNotice(int show);
  void UpdateAn1Notice();
  void UpdateAn1NoticeWifi();
  // The one of the two for the current model kind.
  void UpdateAn1NoticeOfKind();

  // Direct reads of page controls.
  int IsLls1Used() { return IsLlsUsed(0); }
  int IsLls2Used() { return IsLlsUsed(1); }
  int IsLls3Used() { return IsLlsUsed(2); }
  int GetVoiceVolume();

  ModelKind Kind() const { return modelKind_; }
  int Variant() const { return variant_; }
  HWND NotifyWnd() const { return notifyWnd_; }
  // The page object of a dialog id (null when the host has none).
  CQvPage* PageOf(int dialogId) const;
  // The window a tab shows for the page: its frame.
  HWND ShownWindowOf(int dialogId) const;
  // The same over the pages of these dialog ids (a tab set's, TabPages).
  platform::SIZE LargestPageSizeOf(const std::vector<int>& dialogIds) const;
  HWND CurrentPage() const { return current_; }
  // The dialog ids of the pages of every tab of the current set, in tab order.
  std::vector<int> TabPages() const;

 protected:
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Every page sits in a frame of its own, which scrolls it when the tab
  // gives it less room than it needs.
  struct Slot {
    int dialogId = 0;
    std::unique_ptr<CScrollDlg> frame;
    bool made = false;  // its window exists, or is being made
    CQvPage* Page() const { return frame ? frame->Page() : nullptr; }
    HWND Window() const { return frame ? frame->GetSafeHwnd() : HWND{}; }
  };

  using PageCall = std::function<void(CQvPage&)>;

  const Slot* SlotOf(int dialogId) const;
  // Runs call on every page whose window is made, and keeps it for the
  // pages made later; before CreatePages on every page object.
  void CallPages(PageCall call);
  // Runs f on every page that plays Role; f is kept, so it holds copies.
  template <class Role, class F>
  void ForEachPage(F f) {
    CallPages([f](CQvPage& page) {
      if (auto* role = dynamic_cast<Role*>(&page)) f(*role);
    });
  }
  void MakePage(Slot& slot);
  void MakePages(const std::vector<int>& dialogIds);
  bool PagesLeftToMake() const;
  void OnLatePagesTimer();
  // The page of dialogId when it plays Role.
  template <class Role>
  Role* PageAs(int dialogId) const {
    return dynamic_cast<Role*>(PageOf(dialogId));
  }
  void CreateSlotWindow(const Slot& slot, const RECT& r, bool show);
  void UpdateAn1NoticeFrom(int internetPage);
  int IsLlsUsed(int sensor);
  void MakeLlsPages();

  std::vector<Slot> slots_;
  struct ProviderRead {
    SharedProviderList list;
    ProviderFileReport report;
  };
  std::shared_future<ProviderRead> providerRead_;
  PageWindows windows_;
  bool windowsStarted_ = false;        // CreatePages ran
  bool latePagesWaitForLoop_ = false;  // the late pages' timer has not ticked yet
  // The calls pages made later are given; a call can add to it while it runs.
  std::deque<PageCall> replay_;
  int catchingUp_ = 0;  // pages being given what they missed
  std::function<void(int)> pageMade_;
  HWND mainDialog_{};
  int tabId_ = kTabHostControl;
  HWND notifyWnd_{};
  HWND current_{};
  ModelKind modelKind_ = ModelKind::kNone;
  int variant_ = -1;
  std::vector<int> refusedPages_;  // dialog ids of the pages the last save refused
  int64_t wireLayout_ = -1;        // type and firmware of the last SetWireLayout
  // What the setters every presence poll calls last passed on: given the
  // same again they pass nothing (a page made later has it from replay_).
  struct PassedOn {
    std::optional<bool> voiceTests;  // forgotten when a call button is set apart
    std::optional<bool> navSystemChoice;
    std::optional<std::pair<int, int>> modelOptions;
    std::optional<int> deviceModel;
    std::optional<std::string> macAddress;
  } passedOn_;
};

}  // namespace qv
