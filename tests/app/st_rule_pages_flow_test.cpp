// The ST rule list, events and parameter list pages against an emulated
// ST controller (type 7): the four tables edited, written, read back and
// shown again.
#include <gtest/gtest.h>
#include <QDateTimeEdit>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "engine/profile_st_tables.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"
#include "platform/gui_thread.h"
#include "platform/tab.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"
#include "resources/st_event_pages.h"
#include "resources/st_rule_pages.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace resources;

// Every value control of a page and the statics with an id.
const Taken kValues{{ControlKind::Edit, ControlKind::Static, ControlKind::Combo, ControlKind::TimePicker}, false};

// Non-default tables for the controller to start with.
void SeedStTables(QVDRV_Profile_t& p) {
  // The fixed seed gives the tests the same tables in each run.
  std::mt19937 random(77);
  for (auto& r : p.StRules) {
    // The shift keeps bit 0 clear: the drawn 0 to 31 lands in bits 1 to 5.
    r.Action = uint8_t((random() % 32) << 1);
    r.Connectors = uint8_t(random() % 8);
    for (auto& b : r.ShortArg) b = uint8_t(random());
    for (auto& b : r.LongArg) b = uint8_t(random());
    // Four 6-bit event codes of 0 to 32 share 24 bits, stored high byte first. Codes 1, 2, 3 and 4
    // give 0x0420C4, so the bytes are 04, 20 and C4.
    const uint32_t events = uint32_t(random() % 33) << 18 | uint32_t(random() % 33) << 12 |
                            uint32_t(random() % 33) << 6 | uint32_t(random() % 33);
    r.Events[0] = uint8_t(events >> 16);
    r.Events[1] = uint8_t(events >> 8);
    r.Events[2] = uint8_t(events);
  }
  for (auto& s : p.StParams) {
    // The type sits from bit 26 up, and only type 0 gets an argument, in the low bits. The loop
    // then stores the word high byte first: type 5 gives 0x14000000.
    const uint32_t type = random() % 8;
    const uint32_t word = type << 26 | (type == 0 ? random() % 8 : 0);
    for (int b = 0; b < 4; ++b) s.Word[b] = uint8_t(word >> (24 - 8 * b));
  }
  for (auto& e : p.StParamEvents) {
    e.Head = uint8_t(random() % 32 | (random() % 3) << 6);
    for (auto& b : e.Value) b = uint8_t(random());
    e.Hysteresis = uint8_t(random());
  }
  for (auto& e : p.StTimeEvents) {
    // A time of day needs 17 bits, one more than its two bytes hold, so bit 16 of the start goes
    // to bit 1 of Head and that of the duration to bit 0. A start of 70000 sets bit 1 and leaves
    // 4464, the bytes 11 and 70 in hex.
    const uint32_t start = random() % 86400, duration = random() % 86400;
    e.Head = uint8_t((random() % 17) << 2 | (start >> 16) << 1 | duration >> 16);
    e.Start[0] = uint8_t(start >> 8);
    e.Start[1] = uint8_t(start);
    e.Duration[0] = uint8_t(duration >> 8);
    e.Duration[1] = uint8_t(duration);
  }
}

class StRulePagesOnAController : public MainDialogFixture {
 protected:
  CQuorvelRSetupDlg& StartSt() {
    Controller(DefaultKeyController(7, 105, 1234));
    // The tables are seeded before the dialog starts, so that the pages open on them and not on
    // the defaults.
    port_->With([](emu::ControllerEmulator& e) { e.ChangeProfile(SeedStTables); });
    return StartOnModel(7);
  }
};

TEST_F(StRulePagesOnAController, TheFourTablesEditedWrittenAndReadBackShowTheSame) {
  CQuorvelRSetupDlg& dlg = StartSt();
  auto& rules = *dynamic_cast<CQVSTTab_FSMList*>(&Page(dlg, 218));
  auto& params = *dynamic_cast<CQVSTTab_ParamList*>(&Page(dlg, 221));
  auto& states = *dynamic_cast<CQVSTTab_States*>(&Page(dlg, 225));
  const HWND r = rules.GetSafeHwnd(), pl = params.GetSafeHwnd();
  const HWND te = states.TimeEvents()->GetSafeHwnd(), pe = states.ParamEvents()->GetSafeHwnd();
  // The controller's tables are shown.
  StFsmListView seeded;
  // The expected values come from the profile the emulator holds. The view is kept because the
  // connector check after the write needs the seeded state.
  ProfileToFsmList(seeded, ControllerProfile());
  EXPECT_EQ(ComboGetCurSel(r, kStRuleRowIds[3].action), seeded.Actions[3]);

  Choose(r, kStRuleRowIds[0].action, 12);
  SetDlgItemText(r, kStRuleRowIds[0].shortArg, "65000");
  // This is 2^32 - 123456, the unsigned spelling of the signed value checked after the write.
  SetDlgItemText(r, kStRuleRowIds[0].longArg, "4294843840");
  Choose(r, kStRuleRowIds[0].events[2], 20);
  SendMessage(r, WM_COMMAND, MAKEWPARAM(kStRuleRowIds[0].connectors[1], STN_CLICKED), 0);
  Choose(pl, kStParamRowIds[9].type, 0);
  SetDlgItemText(pl, kStParamRowIds[9].argument, "N:6");
  Choose(pl, kStParamRowIds[10].type, 2);
  Choose(pe, kStParamEventRowIds[5].param, 9);
  Choose(pe, kStParamEventRowIds[5].condition, 2);
  SetDlgItemText(pe, kStParamEventRowIds[5].value, "-42");
  SetDlgItemText(pe, kStParamEventRowIds[5].hysteresis, "200");
  Choose(te, StTimeKindCombo(7), 5);
  // As the user turns the picker: its widget changes and reports.
  RunOnGuiThread([&] {
    auto* picker = dynamic_cast<QDateTimeEdit*>(detail::WidgetOf(GetDlgItem(te, StTimeStartPicker(7))));
    ASSERT_NE(picker, nullptr);
    picker->setTime(QTime(23, 59, 59));
  });

  // The pages' contents before the write, keyed by dialog id. The events page 225 is represented
  // by its two sub-pages, 217 and 224.
  std::map<int, std::map<int, std::string>> edited;
  for (const CQvPage* page : {static_cast<CQvPage*>(&rules), static_cast<CQvPage*>(&params),
                              static_cast<CQvPage*>(states.TimeEvents()), static_cast<CQvPage*>(states.ParamEvents())})
    edited[page->DialogId()] = Snapshot(*page, kValues);

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));
  const QVDRV_Profile_t held = ControllerProfile();
  StFsmListView fsm;
  ProfileToFsmList(fsm, held);
  EXPECT_EQ(fsm.Actions[0], 12);
  EXPECT_EQ(fsm.ShortArgs[0], 65000);
  EXPECT_EQ(int32_t(fsm.LongArgs[0]), -123456);
  // The view is indexed by event slot first and rule row second, the other way round from the row
  // ids used for the choice.
  EXPECT_EQ(fsm.Events[2][0], 20);
  EXPECT_EQ(fsm.Connectors[1][0], seeded.Connectors[1][0] ? 0 : 1);
  StParamListView list;
  ProfileToParamList(list, held);
  EXPECT_EQ(list.Types[9], 0);
  EXPECT_STREQ(list.Texts[9], "N:6");
  EXPECT_EQ(list.Types[10], 2);
  StParamEventsView events;
  ProfileToParamEvents(events, held);
  EXPECT_EQ(events.Params[5], 9);
  EXPECT_EQ(events.Conditions[5], 2);
  EXPECT_EQ(events.Values[5], -42);
  EXPECT_EQ(events.Hysteresis[5], 200);
  // Kind 5 sits from bit 2 up, and bit 1 is the start's bit 16, set because 86399 exceeds 65535.
  // Bit 0 belongs to the seeded duration, so it is taken from the result itself and left
  // unchecked.
  EXPECT_EQ(held.StTimeEvents[7].Head, 5 << 2 | 2 | (held.StTimeEvents[7].Head & 1));
  // The two bytes hold what is left after bit 16: 20863, or 51 and 7F in hex.
  EXPECT_EQ(held.StTimeEvents[7].Start[0] << 8 | held.StTimeEvents[7].Start[1], 86399 - 65536);

  // Another profile in the pages, then the controller's read back.
  dlg.TabHost().LoadPages(DistinctProfile(7003, "10.9.9.9"));
  // The pages have just been given a different profile, so a match with the snapshots can come
  // only from this read. The first comparison waits for the read to reach the pages; the others
  // follow it directly.
  dlg.OnBnClickedReadProfile();
  EXPECT_TRUE(WaitFor([&] { return Snapshot(rules, kValues) == edited[218]; }));
  EXPECT_EQ(Snapshot(params, kValues), edited[221]);
  EXPECT_EQ(Snapshot(*states.TimeEvents(), kValues), edited[217]);
  EXPECT_EQ(Snapshot(*states.ParamEvents(), kValues), edited[224]);
}

// The refusal box, then the first refusing page in tab order, its refused
// control focused: the rule list's argument first, then, mended, the value of
// the events by parameter on their own sub-page.
TEST_F(StRulePagesOnAController, ARefusedWriteShowsTheRefusingPageAndSubPageAndFocusesItsControl) {
  CQuorvelRSetupDlg& dlg = StartSt();
  auto& rules = *dynamic_cast<CQVSTTab_FSMList*>(&Page(dlg, 218));
  auto& states = *dynamic_cast<CQVSTTab_States*>(&Page(dlg, 225));
  const HWND r = rules.GetSafeHwnd(), pe = states.ParamEvents()->GetSafeHwnd();
  const std::vector<int> tabs = dlg.TabHost().TabPages();
  const auto tabOf = [&](int id) { return int(std::find(tabs.begin(), tabs.end(), id) - tabs.begin()); };
  ASSERT_LT(tabOf(218), tabOf(225));
  // Each text is one past its range: 2^32 for the unsigned argument and 2^31 for the signed event
  // value. The mended argument, 4294967295, is the largest that fits 32 bits.
  SetDlgItemText(r, kStRuleRowIds[2].longArg, "4294967296");
  SetDlgItemText(pe, kStParamEventRowIds[4].value, "2147483648");
  // The rule list refuses with bit 1024, the events pages with 64.
  ASSERT_NO_FATAL_FAILURE(ExpectRefusedWrites(
      dlg, {{1024 | 64, tabOf(218), r, kStRuleRowIds[2].longArg}, {64, tabOf(225), pe, kStParamEventRowIds[4].value}},
      [&] { SetDlgItemText(r, kStRuleRowIds[2].longArg, "4294967295"); }));
  // Showing page 225 is not enough: its inner tab must also stand at index 1, the sub-page with
  // the refused value.
  EXPECT_EQ(TabGetCurSel(states.GetSafeHwnd(), kStEventsTab), 1);
}

}  // namespace
}  // namespace qv::test
