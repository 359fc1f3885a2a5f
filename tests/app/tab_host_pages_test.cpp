/*
 * Checks how a CQVTabCtrl fills a main dialog's tab control with the pages of the current model
 * kind and passes loads, saves and settings on to them. In the TabHostTest suite a factory
 * supplies logging pages that share one log and one set of refusing ids, so a test sees the order
 * of calls and chooses which saves fail. The TabHostDefaultPages suite gives the host no factory
 * and works with the program's own page classes. The main dialog is created first, then the pages
 * inside it, and only then is a kind set; the host is destroyed before the dialog's window.
 */
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "app/tab_host.h"
#include "app/tab_sets.h"
#include "common/st_names_record.h"
#include "engine/profile.h"
#include "pages/all_pages.h"
#include "pages/st_events_page.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/tab.h"
#include "platform/user_messages.h"
#include "platform/window_registry.h"
#include "resources/st_pages_dialogs.h"

namespace qv {
namespace {

using namespace platform;

// Logs every load and save; refuses the saves of the ids in failing.
class LoggingPage : public CQvPage {
 public:
  // The log and the set are borrowed and shared by all pages of a host, so both must outlive them.
  LoggingPage(int id, std::vector<int>* log, const std::set<int>* failing)
      : CQvPage(id, {}), log_(log), failing_(failing) {}
  bool LoadFromProfile(const QVDRV_Profile_t&) override {
    log_->push_back(DialogId());
    return true;
  }
  // The id is logged before the refusal, so the log tells a page that refused from one that was
  // not called.
  bool SaveToProfile(QVDRV_Profile_t&) override {
    log_->push_back(DialogId());
    return failing_->count(DialogId()) == 0;
  }

 private:
  std::vector<int>* log_;
  const std::set<int>* failing_;
};

// The main dialog: a tab control 1000; counts the change notices it gets.
class MainDialog : public CDialog {
 public:
  MainDialog() : CDialog(tpl::Dialog(9400, "", {tpl::Tab(1000).Expand()}).Style(dialog_style::Resizable)) {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_QV_PROFILE_CHANGED) ++changes;
    return CDialog::WindowProc(msg, wParam, lParam);
  }
  int changes = 0;
};

// A host full of LoggingPage objects inside a MainDialog. The member order matters: host comes
// last, so it is destroyed before the log, the set and the dialog its pages use.
class TabHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(main.Create());
    // The host calls this factory with the dialog id of the page it needs. Changing failing later
    // also affects pages already made, as they hold a pointer to the set.
    host = std::make_unique<CQVTabCtrl>(
        [this](int id, HWND) -> std::unique_ptr<CQvPage> { return std::make_unique<LoggingPage>(id, &log, &failing); });
    ASSERT_TRUE(host->CreatePages(main.GetSafeHwnd()));
  }
  void TearDown() override {
    host.reset();
    main.DestroyWindow();
  }
  std::vector<std::string> ShownTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < TabGetItemCount(main.GetSafeHwnd(), 1000); ++i)
      titles.push_back(TabGetItemText(main.GetSafeHwnd(), 1000, i));
    return titles;
  }
  // Sets the kind and saves into an empty profile. The log is cleared in between, so it holds the
  // saves alone. The result is a mask of the refusing pages' bits, 0 when all accept, or -1 for a
  // kind without a tab set.
  int Save(int kind, int variant = 0) {
    host->SetModel(ModelKind{kind}, variant);
    log.clear();
    QVDRV_Profile_t profile{};
    return host->SavePages(profile);
  }

  MainDialog main;
  std::vector<int> log;
  std::set<int> failing;
  std::unique_ptr<CQVTabCtrl> host;
};

TEST_F(TabHostTest, StartsWithoutAKindAndTheFirstOldestPageShown) {
  EXPECT_EQ(host->Kind(), ModelKind::kNone);
  EXPECT_EQ(host->Variant(), -1);
  EXPECT_EQ(host->CurrentPage(), host->ShownWindowOf(132));
  for (int id : LoadOrder()) {
    ASSERT_NE(host->PageOf(id), nullptr) << id;
    EXPECT_TRUE(IsWindow(host->ShownWindowOf(id))) << id;
    EXPECT_EQ(host->PageOf(id)->NotifyWnd, main.GetSafeHwnd()) << id;
    // Exactly one frame may be visible, that of page 132, even before a kind is set.
    EXPECT_EQ(HasVisibleStyle(host->ShownWindowOf(id)), id == 132) << id;
  }
  EXPECT_TRUE(log.empty());  // creating loads nothing
}

// Switches from kind to kind on one host, so each later case also checks that the tabs of the one
// before are gone. The titles checked after the loop are those of kind 0, the last case.
TEST_F(TabHostTest, EachKindShowsItsTabSetAndFirstPage) {
  struct Case {
    int kind, variant;
    size_t tabs;
  } cases[] = {{5, 0, 9}, {3, 1, 8}, {3, 0, 9}, {4, 0, 9}, {6, 0, 7}, {7, 1, 13}, {0, 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.variant);
    EXPECT_TRUE(host->SetModel(ModelKind{c.kind}, c.variant));
    const auto set = TabSetOf(ModelKind{c.kind}, c.variant);
    ASSERT_EQ(ShownTitles().size(), c.tabs);
    for (size_t i = 0; i < set.size(); ++i) {
      EXPECT_EQ(ShownTitles()[i], set[i].title);
      EXPECT_EQ(TabGetItemData(main.GetSafeHwnd(), 1000, static_cast<int>(i)),
                HwndToLParam(host->ShownWindowOf(set[i].dialogId)));
    }
    EXPECT_EQ(TabGetCurSel(main.GetSafeHwnd(), 1000), 0);
    EXPECT_EQ(host->CurrentPage(), host->ShownWindowOf(set[0].dialogId));
    EXPECT_TRUE(HasVisibleStyle(host->CurrentPage()));
  }
  EXPECT_EQ(ShownTitles()[5], "Голосовая связь");
  EXPECT_EQ(TabSetOf(ModelKind::kGsm3, 1)[7].title, "Периферия");
}

TEST_F(TabHostTest, TheSameKindAgainOrAnUnlistedKindChangesNoTab) {
  EXPECT_TRUE(host->SetModelKind(ModelKind::kGsm5));
  EXPECT_FALSE(host->SetModelKind(ModelKind::kGsm5));
  EXPECT_EQ(ShownTitles().size(), 9u);
  const HWND shown = host->CurrentPage();
  // Kind 2 has no tab set: the host takes the kind but keeps the old tabs and the shown page.
  EXPECT_FALSE(host->SetModel(ModelKind{2}, 0));
  EXPECT_EQ(host->Kind(), ModelKind{2});
  EXPECT_EQ(ShownTitles().size(), 9u);
  EXPECT_EQ(host->CurrentPage(), shown);
  QVDRV_Profile_t profile{};
  EXPECT_EQ(host->SavePages(profile), -1);
  // 77 is a marker: it must survive a call that finds no id.
  int id = 77;
  EXPECT_FALSE(host->GetControllerId(id));
  EXPECT_EQ(id, 77);
}

TEST_F(TabHostTest, SwitchingKindsKeepsEveryPageAndReloadsNone) {
  std::map<int, HWND> windows;
  for (int id : LoadOrder()) windows[id] = host->ShownWindowOf(id);
  for (int kind : {7, 0, 3, 6, 7}) host->SetModel(ModelKind{kind}, 0);
  // The loop ends on kind 7 with variant 0. The second argument here becomes the variant, and the
  // kind stays.
  host->SetModelOptions(0, 1);  // the tab set follows variant b
  EXPECT_EQ(host->Variant(), 1);
  EXPECT_EQ(ShownTitles().size(), 13u);
  // Unchanged window handles show that the pages were only hidden and shown, not made anew.
  for (int id : LoadOrder()) EXPECT_EQ(host->ShownWindowOf(id), windows[id]) << id;
  EXPECT_TRUE(log.empty());
}

TEST_F(TabHostTest, ShowPageFollowsTheTabAndIgnoresMissingIndexes) {
  host->SetModel(ModelKind::kSt, 0);
  host->ShowPage(12);
  EXPECT_EQ(host->CurrentPage(), host->ShownWindowOf(226));
  EXPECT_FALSE(HasVisibleStyle(host->ShownWindowOf(191)));
  host->SetModel(ModelKind::kOldest, 0);
  host->ShowPage(3);
  const HWND gprs = host->ShownWindowOf(130);
  EXPECT_EQ(host->CurrentPage(), gprs);
  host->ShowPage(9);  // kind 0 has no tab 9
  EXPECT_EQ(host->CurrentPage(), gprs);
  EXPECT_TRUE(HasVisibleStyle(gprs));

  // The user's choice of a tab comes back reflected to the host.
  TabSetCurSel(main.GetSafeHwnd(), 1000, 4);
  NMHDR hdr;
  hdr.hwndFrom = main.GetDlgItem(1000);
  hdr.idFrom = 1000;
  hdr.code = TCN_SELCHANGE;
  SendMessage(main.GetSafeHwnd(), WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(host->CurrentPage(), host->ShownWindowOf(133));
  EXPECT_FALSE(HasVisibleStyle(gprs));
}

TEST_F(TabHostTest, LoadPagesReachesEveryPageInOrderWhateverTheKind) {
  for (int kind : {-1, 0, 7}) {
    // -1 stands for no SetModel call at all: loading must work before a kind is set.
    if (kind >= 0) host->SetModel(ModelKind{kind}, 0);
    log.clear();
    QVDRV_Profile_t profile{};
    EXPECT_TRUE(host->LoadPages(profile));
    EXPECT_EQ(log, LoadOrder()) << kind;
  }
}

TEST_F(TabHostTest, SavePagesCallsTheKindsPagesInOrder) {
  EXPECT_EQ(Save(0), 0);
  // This is not the tab order: page 130 is saved third, yet it is on the fourth tab, index 3.
  EXPECT_EQ(log, (std::vector<int>{132, 131, 130, 133, 155, 160}));
  EXPECT_EQ(Save(3, 1), 0);  // the hidden voice page is saved all the same
  EXPECT_EQ(log, (std::vector<int>{191, 190, 189, 188, 207, 187, 186, 194, 196}));
  EXPECT_EQ(Save(6), 0);
  EXPECT_EQ(log, (std::vector<int>{214, 190, 212, 211, 186, 194, 196}));
  EXPECT_EQ(Save(7), 0);
  EXPECT_EQ(log, (std::vector<int>{191, 216, 189, 188, 207, 187, 215, 194, 218, 221, 222, 225, 226}));
}

// A page's bit is fixed by the kind's set and is not its place in the order of saving: kind 6 has
// no bits 8 and 32, and on kind 7 the ninth page saved, 218, gives 1024 and not 256.
TEST_F(TabHostTest, EachFailingPageSetsItsBit) {
  struct Case {
    int kind;
    int page;
    int bit;
  } cases[] = {
      {0, 132, 1},   {0, 131, 2},   {0, 130, 4},    {0, 133, 8},    {0, 155, 16},   {0, 160, 32}, {5, 191, 1},
      {5, 190, 2},   {5, 189, 4},   {5, 188, 8},    {5, 207, 16},   {5, 187, 32},   {5, 186, 64}, {5, 194, 128},
      {5, 196, 256}, {6, 214, 1},   {6, 190, 2},    {6, 212, 4},    {6, 211, 16},   {6, 186, 64}, {6, 194, 128},
      {6, 196, 256}, {7, 191, 1},   {7, 216, 2},    {7, 189, 4},    {7, 188, 8},    {7, 207, 16}, {7, 187, 32},
      {7, 215, 64},  {7, 194, 128}, {7, 218, 1024}, {7, 221, 2048}, {7, 222, 4096}, {7, 225, 64}, {7, 226, 1024},
  };
  for (const auto& c : cases) {
    failing = {c.page};
    // Back to no kind, so that each case goes through a full change of kind.
    host->SetModel(ModelKind::kNone, -1);
    EXPECT_EQ(Save(c.kind), c.bit) << c.kind << " " << c.page;
  }
  // Pages of other kinds never block a save: the WiFi set has no voice page.
  failing = {187, 188, 155};
  EXPECT_EQ(Save(6), 0);
  // Two pages of one bit give that bit once; every page runs after a failure.
  failing = {215, 225, 218, 226, 191};
  // 215 and 225 share 64, 218 and 226 share 1024, and 191 gives 1. Joined by OR that is 1089;
  // adding a bit for each page would give 2177.
  EXPECT_EQ(Save(7), 1 | 64 | 1024);
  EXPECT_EQ(log.size(), 13u);
}

TEST_F(TabHostTest, AChangeOnAPageReachesTheMainDialogOnce) {
  host->SetModel(ModelKind::kSt, 0);
  host->PageOf(218)->NotifyProfileChanged();
  EXPECT_EQ(main.changes, 1);
  // Page 132 has no tab on the ST model, yet its notice gets through too.
  host->PageOf(132)->NotifyProfileChanged();
  EXPECT_EQ(main.changes, 2);
}

// Every page of every model, the oldest and the states page too, in a frame
// that fills the room under the titles and no more.
TEST_F(TabHostTest, EveryPageSitsInAFrameThatFillsTheRoomUnderTheTitles) {
  host->SetModel(ModelKind::kGsm5, 0);
  main.GetWidget()->resize(900, 500);
  host->LayoutPages();
  const HWND tab = main.GetDlgItem(1000);
  const RECT room = TabGetPageRect(main.GetSafeHwnd(), 1000);
  const RECT tabOnScreen = GetWindowRect(tab);
  // In a room without height the comparisons below would also hold for frames that show nothing.
  ASSERT_GT(room.Height(), 0);
  for (int id : LoadOrder()) {
    SCOPED_TRACE(id);
    const HWND frame = host->ShownWindowOf(id);
    // ShownWindowOf gives the scrolling frame, not the page itself: the page is that frame's
    // child.
    ASSERT_NE(dynamic_cast<CScrollDlg*>(detail::WndOf(frame)), nullptr);
    EXPECT_EQ(GetParent(host->PageOf(id)->GetSafeHwnd()), frame);
    const RECT r = GetChildRect(frame);
    EXPECT_EQ(r.left, room.left);
    EXPECT_EQ(r.top, room.top);
    EXPECT_EQ(r.Width(), room.Width());
    EXPECT_EQ(r.Height(), room.Height());
    // Below the titles, inside the tab control.
    const RECT onScreen = GetWindowRect(frame);
    // Both rectangles are in screen coordinates here, so they have one origin. The 10 pixels are a
    // low bound for the height of the titles.
    EXPECT_GT(onScreen.top, tabOnScreen.top + 10);
    EXPECT_EQ(onScreen.bottom, tabOnScreen.bottom);
    EXPECT_LE(onScreen.right, tabOnScreen.right);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The file is read once, when the host is given it: every server page shows
// that reading, also the pages made once the file is gone.
TEST(TabHostDefaultPages, TheProviderFileIsReadOnceForEveryServerPage) {
  EnsureApplication();
  MainDialog main;
  ASSERT_TRUE(main.Create());
  const std::string path = ::testing::TempDir() + "qv_host_providers.ini";
  {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("[PROVIDER=One]\r\nIP=10.0.0.1\r\nPORT=1\r\n[PROVIDER=Two]\r\nIP=10.0.0.2\r\nPORT=2\r\n", file);
    std::fclose(file);
  }
  CQVTabCtrl host;
  EXPECT_TRUE(host.SetProviderFile(path));
  ASSERT_TRUE(host.ProviderFileRead().has_value());  // the reading is over
  // With the file gone, a page that tried to read it again could not find the two providers
  // checked below.
  std::remove(path.c_str());
  ASSERT_TRUE(host.CreatePages(main.GetSafeHwnd()));
  ASSERT_TRUE(host.SetModelKind(ModelKind::kGsm5));
  // Each of the three kinds has a server page of its own, so going through them brings up pages
  // 189, 212 and 130.
  for (ModelKind kind : {ModelKind::kWifi, ModelKind::kOldest}) host.SetModel(kind, 0);
  const auto* gsm = dynamic_cast<CQV3Tab3_Internet*>(host.PageOf(189));
  const auto* wifi = dynamic_cast<CQVWifiTab3_Internet*>(host.PageOf(212));
  const auto* oldest = dynamic_cast<CTab3_GSMGPRS*>(host.PageOf(130));
  ASSERT_TRUE(gsm && wifi && oldest);
  ASSERT_EQ(gsm->Providers().size(), 2u);
  EXPECT_EQ(gsm->Providers()[1].name, "Two");
  EXPECT_EQ(gsm->Providers()[1].port, 2);
  // Addresses are compared, not contents: the pages must share one list, not hold equal copies.
  EXPECT_EQ(&wifi->Providers(), &gsm->Providers());
  EXPECT_EQ(&oldest->Providers(), &gsm->Providers());
  ASSERT_TRUE(host.ProviderFileRead().has_value());
  EXPECT_EQ(host.ProviderFileRead()->entries, 2u);
}

// Mostly a check that the real pages accept each call. The few values tested at the end show that
// a setting arrives and outlasts a change of kind: the id is given under kGsm5 and read back under
// kSt.
TEST(TabHostDefaultPages, ThePageClassesTakeEverySetter) {
  EnsureApplication();
  MainDialog main;
  ASSERT_TRUE(main.Create());
  {
    // The inner block destroys the host, and with it the pages, before the dialog's window goes.
    CQVTabCtrl host;
    EXPECT_TRUE(host.SetProviderFile("provider.ini"));  // before the windows exist
    ASSERT_TRUE(host.CreatePages(main.GetSafeHwnd()));
    EXPECT_NE(dynamic_cast<CQV3Tab5_Sound*>(host.PageOf(187)), nullptr);
    EXPECT_NE(dynamic_cast<CQVSTTab_States*>(host.PageOf(225)), nullptr);
    EXPECT_EQ(host.PageOf(225)->NotifyWnd, main.GetSafeHwnd());
    EXPECT_TRUE(host.SetModelKind(ModelKind::kGsm5));
    host.SetControllerId(1234);
    host.SetPasswordState("");
    host.EnableLinkControls(true);
    host.EnablePasswordButtons(false);
    host.EnableChangeIdButtons(false);
    host.ShowExtendedControls(0);
    host.EnableExtendedControls(true);
    host.EnableVoiceTests(true);
    host.EnableMelodyTestButton(false);
    host.EnableCallButtons(false);
    host.ShowNavSystemChoice(true);
    host.SetDeviceModel(7);
    host.SetMacAddress("0123456789AB");
    host.ShowStopGprsNotice(true);
    host.ShowVoiceInputNotice(1);
    host.SetLlsSensors(true, false, false);
    host.SetRegistratorInputMode(-1, 1);
    host.SetSmsInputMode(2, 3);
    host.SetModelOptions(1, 1);
    // kGsm5 shows nine tabs with variant 0 and one less with the variant 1 set just above.
    EXPECT_EQ(host.TabPages().size(), 8u);
    StNamesRecord names;
    host.LoadStNames(names);
    host.SaveStNames(names);
    host.SetModel(ModelKind::kSt, 0);
    host.ShowPage(9);
    host.ShowPage(11);
    EXPECT_EQ(host.CurrentPage(), host.ShownWindowOf(225));
    int id = -1;
    EXPECT_TRUE(host.GetControllerId(id));
    EXPECT_EQ(id, 1234);  // the id edit of the kind-7 main page
    EXPECT_EQ(host.GetVoiceVolume(), 0);
    EXPECT_EQ(host.IsLls1Used(), 0);
  }
  main.DestroyWindow();
}

// The controller's wire layout reaches every page: on the ST model the
// shared pages hold disabled what its layouts lack, and a GSM controller or
// one of no layout gives them back.
// The presence poll gives the same values every 750 ms: the same again
// passes nothing on, a new one does, and a call button set apart is set
// again by the next voice test state.
TEST(TabHostDefaultPages, ASetterGivenWhatItPassedOnLastPassesNothing) {
  EnsureApplication();
  MainDialog main;
  ASSERT_TRUE(main.Create());
  {
    CQVTabCtrl host;
    ASSERT_TRUE(host.CreatePages(main.GetSafeHwnd()));
    host.SetModelKind(ModelKind::kGsm5);
    // The WiFi main page is not in the kGsm5 set, so it has to be made explicitly before its
    // window can be asked for.
    host.MakeEveryPage();
    const HWND voice = host.PageOf(CQV3Tab5_Sound::kDialogId)->GetSafeHwnd();
    const HWND wifiMain = host.PageOf(CQVWifiTab1_Main::kDialogId)->GetSafeHwnd();
    constexpr int kCallButton = 1101, kMacEdit = 1027;
    const auto callEnabled = [&] { return IsWindowEnabled(GetDlgItem(voice, kCallButton)); };

    host.EnableVoiceTests(true);
    EXPECT_TRUE(callEnabled());
    // Disabling the button directly makes a forwarded call visible: had the next one reached the
    // page, the button would be enabled again.
    EnableWindow(GetDlgItem(voice, kCallButton), false);  // behind the host's back
    host.EnableVoiceTests(true);
    EXPECT_FALSE(callEnabled()) << "the same state again reached the page";
    host.EnableVoiceTests(false);
    host.EnableVoiceTests(true);
    EXPECT_TRUE(callEnabled());
    // This changes the button apart from the voice test state, so the host must no longer rely on
    // the state it passed on last. Otherwise the next EnableVoiceTests(true) would count as a
    // repeat and leave the button disabled.
    host.EnableCallButtons(false);
    EXPECT_FALSE(callEnabled());
    host.EnableVoiceTests(true);
    EXPECT_TRUE(callEnabled()) << "the voice tests are set again after the call buttons";

    host.SetMacAddress("001A2B3C4D5E");
    EXPECT_EQ(GetDlgItemText(wifiMain, kMacEdit), "001A2B3C4D5E");
    // The same trick with text: a forwarded repeat would overwrite this word.
    SetDlgItemText(wifiMain, kMacEdit, "changed");
    host.SetMacAddress("001A2B3C4D5E");
    EXPECT_EQ(GetDlgItemText(wifiMain, kMacEdit), "changed");
    host.SetMacAddress("001A2B3C4D5F");
    EXPECT_EQ(GetDlgItemText(wifiMain, kMacEdit), "001A2B3C4D5F");

    // The tab set follows the variant each time, passed on or not.
    host.SetModelOptions(0, 1);
    // Puts the variant back to 0. The options that follow equal the last ones, yet they must still
    // bring the variant to 1.
    host.SetModel(ModelKind::kGsm5, 0);
    host.SetModelOptions(0, 1);
    EXPECT_EQ(host.Variant(), 1);
  }
  main.DestroyWindow();
}

TEST(TabHostDefaultPages, TheWireLayoutHoldsWhatItDoesNotCarry) {
  EnsureApplication();
  MainDialog main;
  ASSERT_TRUE(main.Create());
  {
    CQVTabCtrl host;
    ASSERT_TRUE(host.CreatePages(main.GetSafeHwnd()));
    host.SetModelKind(ModelKind::kSt);
    // Pages 191, 189, 187 and 207 serve the ST model and the GSM models alike, so a control held
    // for one has to come free for the other.
    const struct {
      int page, control;
      const char* what;
    } notOnSt[] = {
        {191, 1087, "freeze on ignition"},      {191, 1086, "freeze without motion"},
        {189, 1038, "TCP connection time-out"}, {189, 1077, "CAN total consumption"},
        {187, 1130, "voice call on IN3"},       {207, 1172, "two SIM cards"},
    };
    const auto enabled = [&](int page, int control) {
      return IsWindowEnabled(GetDlgItem(host.PageOf(page)->GetSafeHwnd(), control));
    };
    const auto tip = [&](int page, int control) {
      return RunOnGuiThread([&] {
        // The tip may be wrapped in markup; stripping the tags leaves the bare text to compare.
        QString t = detail::WidgetOf(GetDlgItem(host.PageOf(page)->GetSafeHwnd(), control))->toolTip();
        return t.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).toStdString();
      });
    };
    const struct {
      uint8_t type;
      uint32_t fw;
      bool held;
    } steps[] = {{7, 105, true}, {7, 105, true}, {5, 104, false}, {7, 107, true}, {1, 104, false}};
    // The second step repeats the first and must keep the hold. Type 5 then frees the controls,
    // type 7 takes them again with another firmware number, and type 1 frees them at the end.
    for (const auto& step : steps) {
      host.SetWireLayout(step.type, step.fw);
      for (const auto& c : notOnSt) {
        EXPECT_EQ(enabled(c.page, c.control), !step.held) << c.what << " " << int(step.type);
        EXPECT_EQ(tip(c.page, c.control), step.held ? resources::kNotKeptByControllerTip : "") << c.what;
      }
      // Shows that single controls are held and not the whole page: control 1130 on the same page
      // is disabled under type 7.
      EXPECT_TRUE(enabled(187, 1124)) << "the speaker level, carried by every layout here";
    }
  }
  main.DestroyWindow();
}

}  // namespace
}  // namespace qv
