// Pages made when first needed show, after a read, an edit and a walk through
// every model, exactly what pages made all at once at the start show.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tab_sets.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/tab.h"
#include "platform/window_registry.h"
#include "wire_layouts.h"

namespace qv::test {
namespace {

// What a user can see of one widget: its class, texts, choice and state.
std::string StateOf(const QWidget* w, const QWidget* page) {
  std::string s = w->metaObject()->className();
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    s += " '" + b->text().toStdString() + "' " + std::to_string(b->isChecked());
  if (auto* l = qobject_cast<const QLabel*>(w)) s += " '" + l->text().toStdString() + "'";
  if (auto* e = qobject_cast<const QLineEdit*>(w)) s += " '" + e->text().toStdString() + "'";
  if (auto* c = qobject_cast<const QComboBox*>(w))
    s += " " + std::to_string(c->currentIndex()) + "/" + std::to_string(c->count()) + " '" +
         c->currentText().toStdString() + "'";
  if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) s += " " + d->dateTime().toString().toStdString();
  if (auto* r = qobject_cast<const QAbstractSlider*>(w)) s += " " + std::to_string(r->value());
  s += w->isEnabled() ? " on" : " off";
  s += w->isVisibleTo(page) ? " shown" : " hidden";
  if (!w->toolTip().isEmpty()) s += " tip '" + w->toolTip().toStdString() + "'";
  return s;
}

std::vector<std::string> PageStates(CQVTabCtrl& host) {
  std::vector<std::string> pages;
  for (int id : LoadOrder()) {
    const QWidget* page = platform::detail::WidgetOf(host.PageOf(id)->GetSafeHwnd());
    std::string lines = "page " + std::to_string(id) + "\n";
    if (page)
      for (const QWidget* w : page->findChildren<QWidget*>())
        if (w->window() == page->window()) lines += "  " + StateOf(w, page) + "\n";  // not a combo's popup
    pages.push_back(lines);
  }
  return pages;
}

// The first line where two pages' states part, or "" when they are the same.
std::string FirstDifference(const std::string& late, const std::string& atStart) {
  std::istringstream a(late), b(atStart);
  std::string lineA, lineB, page;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (n == 1) page = lineB;
    if (lineA != lineB || moreA != moreB)
      return page + ", line " + std::to_string(n) + ": late '" + (moreA ? lineA : "") + "', at the start '" +
             (moreB ? lineB : "") + "'";
  }
}

using HostAct = std::function<void(CQuorvelRSetupDlg&, CQVTabCtrl&)>;

// Read the controller, tick a box of the ST recording page, shown as the user shows it.
void ReadAndEdit(CQuorvelRSetupDlg& dialog, CQVTabCtrl& host) {
  dialog.OnBnClickedReadProfile();
  platform::TabSetCurSel(dialog.GetSafeHwnd(), resources::kTabHost, 3);  // "Регистратор"
  host.ShowPage(3);
  if (auto* box = platform::detail::WidgetOf(host.PageOf(216)->GetSafeHwnd())->findChild<QAbstractButton*>())
    box->click();
}

// A profile with the oldest model's three fuel-level sensors on, then one
// with them off: the oldest inputs page tells the other pages at each load.
void LoadTwoProfiles(CQuorvelRSetupDlg&, CQVTabCtrl& host) {
  QVDRV_Profile_t withSensors{};
  SetDefaultProfile(withSensors);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, withSensors);
  flags.Lls1 = flags.Lls2 = flags.Lls3 = 1;
  flags.In5Mode = 1;
  FlagsToProfile(flags, withSensors);
  QVDRV_Profile_t without = withSensors;
  flags.Lls1 = flags.Lls2 = flags.Lls3 = 0;
  FlagsToProfile(flags, without);
  host.LoadPages(withSensors);
  host.LoadPages(without);
}

class LatePages : public MainDialogFixture, public ::testing::WithParamInterface<PageWindows> {
 protected:
  // Start on an ST controller, act, show every tab of every model; then what
  // every page shows.
  std::vector<std::string> ActAndWalk(PageWindows windows, const std::string& folder, const HostAct& act) {
    const std::string program = folder_.Path() + "/" + folder;
    std::filesystem::create_directories(program);
    setenv("QV_PROGRAM_DIR", program.c_str(), 1);
    setenv("QV_DATA_DIR", (program + "/data").c_str(), 1);
    Controller(LayoutController({"T7_107", 7, 107}));
    dialog_ = std::make_unique<CQuorvelRSetupDlg>(platform::HWND{}, windows);
    EXPECT_TRUE(dialog_->Create());
    EXPECT_TRUE(WaitFor([&] { return dialog_->StartupDone(); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return dialog_->TabHost().Kind() == ModelKind::kSt && dialog_->LinkFlag(); }));
    CQVTabCtrl& host = dialog_->TabHost();
    act(*dialog_, host);
    const ModelKind kinds[] = {ModelKind::kOldest, ModelKind::kGsm3, ModelKind::kWifi, ModelKind::kSt,
                               ModelKind::kGsm5};
    for (ModelKind kind : kinds) {
      host.SetModel(kind, 0);
      for (size_t i = 0; i < TabSetOf(kind, 0).size(); ++i) {
        platform::TabSetCurSel(Hwnd(), resources::kTabHost, static_cast<int>(i));
        host.ShowPage(static_cast<int>(i));
      }
      host.ShowPage(0);
    }
    if (windows == PageWindows::kWhenNeededOrIdle) {
      EXPECT_TRUE(WaitFor([&] {
        for (int id : LoadOrder())
          if (!host.IsPageMade(id)) return false;
        return true;
      }));
    }
    std::vector<std::string> states = PageStates(host);
    dialog_.reset();
    port_.reset();
    return states;
  }
};

TEST_P(LatePages, EveryPageShowsWhatAPageMadeAtTheStartShows) {
  const std::vector<std::string> atStart = ActAndWalk(PageWindows::kAllAtOnce, "at-start", ReadAndEdit);
  const std::vector<std::string> late = ActAndWalk(GetParam(), "late", ReadAndEdit);
  ASSERT_EQ(atStart.size(), late.size());
  for (size_t i = 0; i < atStart.size(); ++i) EXPECT_EQ(FirstDifference(late[i], atStart[i]), "");
}

TEST_P(LatePages, TwoLoadsBeforeThePagesAreMadeLeaveWhatTheyLeaveAtTheStart) {
  const std::vector<std::string> atStart = ActAndWalk(PageWindows::kAllAtOnce, "at-start", LoadTwoProfiles);
  const std::vector<std::string> late = ActAndWalk(GetParam(), "late", LoadTwoProfiles);
  ASSERT_EQ(atStart.size(), late.size());
  for (size_t i = 0; i < atStart.size(); ++i) EXPECT_EQ(FirstDifference(late[i], atStart[i]), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, LatePages,
                         ::testing::Values(PageWindows::kWhenNeeded, PageWindows::kWhenNeededOrIdle));

// The host on a bare main dialog, its pages made as windows says.
class HostOnADialog {
 public:
  explicit HostOnADialog(PageWindows windows)
      : main(platform::tpl::Dialog(9401, "", {platform::tpl::Tab(resources::kTabHost).Expand()})
                 .Style(platform::dialog_style::Resizable)),
        host(CreatePage, windows) {
    platform::EnsureApplication();
    EXPECT_TRUE(main.Create());
    EXPECT_TRUE(host.CreatePages(main.GetSafeHwnd(), resources::kTabHost));
  }
  ~HostOnADialog() { main.DestroyWindow(); }
  LPARAM TabData(int index) const { return platform::TabGetItemData(main.GetSafeHwnd(), resources::kTabHost, index); }

  platform::CDialog main;
  CQVTabCtrl host;
};

TEST(LatePagesHost, ASetMakesItsFirstAndLargestPagesAndEveryOtherWhenNeeded) {
  HostOnADialog on(PageWindows::kWhenNeeded);
  CQVTabCtrl& host = on.host;
  host.SetModelKind(ModelKind::kGsm5);
  const std::set<int> first = {191, 189};  // the first tab's, the tallest
  for (int id : LoadOrder()) EXPECT_EQ(host.IsPageMade(id), first.count(id) == 1) << id;
  // A tab shown makes its page, and its item carries the page's window.
  EXPECT_EQ(on.TabData(2), LPARAM{0});
  host.ShowPage(2);
  ASSERT_TRUE(host.IsPageMade(196));
  EXPECT_EQ(on.TabData(2), HwndToLParam(host.ShownWindowOf(196)));
  EXPECT_EQ(host.CurrentPage(), host.ShownWindowOf(196));
  EXPECT_TRUE(platform::HasVisibleStyle(host.CurrentPage()));
  // A save makes every page it saves, the voice page too when the variant
  // hides its tab.
  host.SetModel(ModelKind::kGsm3, 1);
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  host.LoadPages(profile);
  EXPECT_EQ(host.SavePages(profile), 0);
  for (int id : {191, 190, 189, 188, 207, 187, 186, 194, 196}) EXPECT_TRUE(host.IsPageMade(id)) << id;
  EXPECT_FALSE(host.IsPageMade(214));
  host.SetModelKind(ModelKind::kSt);
  for (int id : {225, 189}) EXPECT_TRUE(host.IsPageMade(id)) << id;
  EXPECT_FALSE(host.IsPageMade(218));
  EXPECT_FALSE(host.IsPageMade(132));
  // A read of a page that is not made yet makes every page.
  StNamesRecord names;
  host.SaveStNames(names);
  for (int id : LoadOrder()) EXPECT_TRUE(host.IsPageMade(id)) << id;
}

// With the program's fonts the pages a set makes first need as much room as
// any page of the set, after a load: the window opens as large as the set needs.
TEST(LatePagesHost, TheFirstPagesOfEachSetNeedTheRoomOfTheWholeSet) {
  HostOnADialog on(PageWindows::kAllAtOnce);
  CQVTabCtrl& host = on.host;
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  host.SetModelKind(ModelKind::kGsm5);
  host.LoadPages(profile);
  const std::pair<ModelKind, int> sets[] = {{ModelKind::kOldest, 0},
                                            {ModelKind::kGsm5, 0},
                                            {ModelKind::kGsm3, 1},
                                            {ModelKind::kWifi, 0},
                                            {ModelKind::kSt, 0}};
  for (const auto& [kind, variant] : sets) {
    SCOPED_TRACE(static_cast<int>(kind) * 10 + variant);
    host.SetModel(kind, variant);
    std::vector<int> all, firsts = LargestPagesOf(kind);
    for (const auto& tab : TabSetOf(kind, variant)) all.push_back(tab.dialogId);
    firsts.push_back(all.front());
    const platform::SIZE whole = host.LargestPageSizeOf(all);
    const platform::SIZE named = host.LargestPageSizeOf(firsts);
    EXPECT_GT(whole.cx, 0);
    EXPECT_EQ(named.cx, whole.cx);
    EXPECT_EQ(named.cy, whole.cy);
  }
}

}  // namespace
}  // namespace qv::test
