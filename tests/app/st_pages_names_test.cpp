// The ST rule list, events and parameter list pages in the tab host: names
// typed on one tab reach the others' lists; a rename through "..." lives
// until the next tab switch.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "app/tab_sets.h"
#include "common/st_names_record.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "resources/st_event_pages.h"
#include "resources/st_rule_pages.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources;

// Builds the real tab host for the ST model without the main dialog. The tests type into one
// page's controls, switch tabs through the host and read the lists of another page.
class StPagesInTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(main_.Create());
    host_ = std::make_unique<CQVTabCtrl>();
    ASSERT_TRUE(host_->CreatePages(main_.GetSafeHwnd()));
    ASSERT_TRUE(host_->SetModelKind(ModelKind::kSt));
    // The casts give null if the host holds another page type under the id, which the assertion
    // below turns into a failed set-up.
    rules_ = dynamic_cast<CQVSTTab_FSMList*>(host_->PageOf(218));
    params_ = dynamic_cast<CQVSTTab_ParamList*>(host_->PageOf(221));
    states_ = dynamic_cast<CQVSTTab_States*>(host_->PageOf(225));
    ASSERT_TRUE(rules_ && params_ && states_);
  }
  // The host goes first, while the window its pages were created in still exists.
  void TearDown() override {
    host_.reset();
    main_.DestroyWindow();
  }
  // Looks a tab up by its exact title, so the tests don't depend on its position; -1 if the set
  // has no such title.
  int TabIndex(const char* title) const {
    const auto tabs = TabSetOf(ModelKind::kSt, 0);
    for (size_t i = 0; i < tabs.size(); ++i)
      if (std::string(tabs[i].title) == title) return int(i);
    return -1;
  }
  HWND Rules() const { return rules_->GetSafeHwnd(); }
  HWND Times() const { return states_->TimeEvents()->GetSafeHwnd(); }
  HWND Events() const { return states_->ParamEvents()->GetSafeHwnd(); }

  CDialog main_{tpl::Dialog(9602, "", {tpl::Tab(1000).Expand()}).Style(dialog_style::Resizable)};
  std::unique_ptr<CQVTabCtrl> host_;
  CQVSTTab_FSMList* rules_ = nullptr;
  CQVSTTab_ParamList* params_ = nullptr;
  CQVSTTab_States* states_ = nullptr;
};

TEST_F(StPagesInTheHost, LoadStNamesFillsTheEditsAndLists) {
  StNamesRecord names;
  names.SetTimeEventName(0, "Утро");
  names.SetParamEventName(15, "Перегрев");
  names.SetParamName(31, "Скорость");
  host_->LoadStNames(names);
  EXPECT_EQ(GetDlgItemText(Times(), StTimeNameEdit(0)), "Утро");
  EXPECT_EQ(GetDlgItemText(Events(), kStParamEventRowIds[15].name), "Перегрев");
  EXPECT_EQ(GetDlgItemText(params_->GetSafeHwnd(), kStParamRowIds[31].name), "Скорость");
  // Event lists hold the time events from entry 1 and the parameter events after them: time event
  // 0 is entry 1, parameter event 15 is entry 1 + 16 + 15 = 32. The parameter lists below have no
  // such shift, so parameter 31 is entry 31.
  EXPECT_EQ(ComboGetLBText(Rules(), kStRuleRowIds[0].events[0], 1), "Утро");
  EXPECT_EQ(ComboGetLBText(Rules(), kStRuleRowIds[0].events[3], 32), "Перегрев");
  EXPECT_EQ(ComboGetLBText(Events(), kStParamEventRowIds[7].param, 31), "Скорость");
  EXPECT_EQ(ComboGetLBText(Events(), kStParamEventRowIds[7].param, 0), "Параметр #1");
}

TEST_F(StPagesInTheHost, ATypedTimeEventNameReachesEveryEventListOnShowingTheRules) {
  ASSERT_EQ(TabIndex("Действия"), 9);
  QVDRV_Profile_t p;
  std::mt19937 random(5);
  // Random bytes give the rule rows varied selections, so a refill that reset them would be
  // noticed.
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(random());
  ASSERT_TRUE(host_->LoadPages(p));
  std::vector<int> before;
  for (const StRuleRowIds& r : kStRuleRowIds)
    for (int id : r.events) before.push_back(ComboGetCurSel(Rules(), id));
  SetDlgItemText(Times(), StTimeNameEdit(2), "Обед");
  // Showing the tab is what carries the typed name over. Time event 2 lands in entry 3 of each
  // event list, and the selections must survive the renewal of the texts.
  host_->ShowPage(TabIndex("Действия"));
  std::vector<int> after;
  for (const StRuleRowIds& r : kStRuleRowIds) {
    for (int id : r.events) {
      after.push_back(ComboGetCurSel(Rules(), id));
      EXPECT_EQ(ComboGetLBText(Rules(), id, 3), "Обед");
    }
  }
  EXPECT_EQ(after, before);
}

TEST_F(StPagesInTheHost, ARenameThroughTheEditorLastsUntilTheNextTabSwitch) {
  SetDlgItemText(params_->GetSafeHwnd(), kStParamRowIds[4].name, "Топливо");
  host_->ShowPage(TabIndex("Состояния"));
  const int row = kStParamEventRowIds[0].param;
  // The editor works on the parameter chosen in the row, so entry 4 is selected before it is
  // opened for row 0.
  ComboSetCurSel(Events(), row, 4);
  {
    // The editor is modal and would wait for a user. The hook, set before it opens, types the name
    // and presses OK; it is gone at the end of the block.
    ScopedModalHook hook([](CDialog& d) {
      SetDlgItemText(d.GetSafeHwnd(), 1333, "Бак");
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    states_->ParamEvents()->EditParam(0);
  }
  EXPECT_EQ(ComboGetLBText(Events(), row, 4), "Бак");
  host_->ShowPage(TabIndex("Действия"));
  host_->ShowPage(TabIndex("Состояния"));
  // The parameter page's edit still holds "Топливо", and coming back to this tab fills the list
  // from there, replacing "Бак" while the selection stays.
  EXPECT_EQ(ComboGetLBText(Events(), row, 4), "Топливо");
  EXPECT_EQ(ComboGetCurSel(Events(), row), 4);
}

}  // namespace
}  // namespace qv
