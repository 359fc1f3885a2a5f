// The ST rule list page (218): template, load and save, connectors, names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/st_names_record.h"
#include "engine/profile_st_tables.h"
#include "hosted_page.h"
#include "pages/st_rule_list_page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "raw_profile.h"
#include "resources/dialogs.h"
#include "resources/st_rule_pages.h"
#include "template_checks.h"
#include "test_pages.h"

namespace pages_test {
namespace {

using namespace qv;
using namespace platform;
using namespace resources;

// Runs a hosted rule list page against raw profile bytes and checks both directions: what a load
// shows in the controls and what a save writes back. Tests drive the page through its child
// controls by picking, typing and clicking, then save into a profile and decode it with
// ProfileToFsmList to read the rule fields by row. Change notices are counted on the recording
// main window, so tests that count them clear the record or note the count first. The first test
// looks at the dialog template alone and needs no page.
class StRuleListPage : public HostedPage<CQVSTTab_FSMList> {
 public:
  void Type(int id, const std::string& text) { SetDlgItemText(Page(), id, text); }
  // Saves over p, a by-value copy, so the caller's profile stays as it was. A refused save fails
  // the test but the view is still decoded and returned.
  StFsmListView Saved(QVDRV_Profile_t p) {
    EXPECT_TRUE(page_->SaveToProfile(p));
    StFsmListView view;
    ProfileToFsmList(view, p);
    return view;
  }
};

TEST(StRuleListTemplate, HasItsSizeHeadersAndRowControls) {
  const DialogTemplate& tpl = StRuleListDialog();
  // The first 218 is the dialog id, the last one the height.
  ExpectChildDialog(tpl, 218, 494, 218);
  std::vector<int> ids;
  for (const ControlTemplate* c : ControlsOf(tpl)) {
    if (c->id > 0) ids.push_back(c->id);
    // The statics with an id are the connectors. They need Notify, since a static control reports
    // STN_CLICKED to its parent only with that style.
    if (c->kind == ControlKind::Static && c->id > 0) {
      EXPECT_EQ(c->text, "ИЛИ");
      EXPECT_TRUE(c->flags & style::Notify);
      EXPECT_TRUE(c->flags & style::AlignCenter);
    }
  }
  EXPECT_EQ(ids.size(), 16u * 10u);
  // The order matters as well as the set: within a row each connector stands between the two
  // events it joins.
  std::vector<int> expected;
  for (const StRuleRowIds& r : kStRuleRowIds) {
    expected.insert(expected.end(), {r.action, r.shortArg, r.longArg, r.events[0], r.connectors[0], r.events[1],
                                     r.connectors[1], r.events[2], r.connectors[2], r.events[3]});
  }
  EXPECT_EQ(ids, expected);
}

TEST_F(StRuleListPage, InitialisationFillsTheListsAndShowsAnd) {
  const StRuleRowIds& r = kStRuleRowIds[5];
  // Items are numbered straight through: the first eight are outputs, so the ninth, at index 8, is
  // called 9 and not 1.
  EXPECT_EQ(ComboGetCount(Page(), r.action), 32);
  EXPECT_EQ(ComboGetLBText(Page(), r.action, 0), "Выход 1");
  EXPECT_EQ(ComboGetLBText(Page(), r.action, 7), "Выход 8");
  EXPECT_EQ(ComboGetLBText(Page(), r.action, 8), "Действие 9");
  EXPECT_EQ(ComboGetLBText(Page(), r.action, 31), "Действие 32");
  EXPECT_EQ(ComboGetCurSel(Page(), r.action), 0);
  for (int id : r.events) {
    // One "---" item, 16 times and 16 values make 33, so an item's index equals the stored
    // reference: 0 for none, 1 to 16 for times, 17 to 32 for values.
    EXPECT_EQ(ComboGetCount(Page(), id), 33);
    EXPECT_EQ(ComboGetLBText(Page(), id, 0), "---");
    EXPECT_EQ(ComboGetLBText(Page(), id, 1), "Время 1");
    EXPECT_EQ(ComboGetLBText(Page(), id, 16), "Время 16");
    EXPECT_EQ(ComboGetLBText(Page(), id, 17), "Величина 1");
    EXPECT_EQ(ComboGetLBText(Page(), id, 32), "Величина 16");
    EXPECT_EQ(ComboGetCurSel(Page(), id), 0);
  }
  for (const StRuleRowIds& row : kStRuleRowIds)
    for (int id : row.connectors) EXPECT_EQ(Text(id), "И");
  // Saved before any load: every connector 0.
  const StFsmListView view = Saved(RawProfile(3));
  // The view is indexed by connector first and row second, the reverse of kStRuleRowIds.
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(view.Connectors[k][i], 0);
}

// Actions above 31, references above 32, the bits without a field: all
// stay; one edit changes its own bytes only.
TEST_F(StRuleListPage, UnchangedSaveGivesEveryByteBackAndAnEditOnlyItsField) {
  for (uint32_t seed : kRawSeeds) {
    SCOPED_TRACE(seed);
    const QVDRV_Profile_t in = RawProfile(seed);
    QVDRV_Profile_t out = ExpectUnchangedSave(in);

    // How an edit is made: combo picks an item, a text is typed, and an entry with neither is a
    // click on a connector.
    struct Edit {
      int id;
      bool combo;
      const char* text;
      size_t at;  // the one byte of the rule that changes
    } edits[] = {
        {kStRuleRowIds[3].action, true, nullptr, 0},         {kStRuleRowIds[3].shortArg, false, "0", 2},
        {kStRuleRowIds[3].longArg, false, "3000000000", 4},  {kStRuleRowIds[3].events[0], true, nullptr, 8},
        {kStRuleRowIds[3].connectors[1], false, nullptr, 1},
    };
    for (const Edit& e : edits) {
      // Reloading before each edit drops the previous one, so the comparison sees a single change.
      ASSERT_TRUE(page_->LoadFromProfile(in));
      const StRuleRowIds& r = kStRuleRowIds[3];
      if (e.combo)
        Choose(e.id, ComboGetCurSel(Page(), e.id) == 5 ? 6 : 5);
      else if (e.text)
        Type(e.id, Text(e.id) == e.text ? "1" : e.text);
      else
        Command(e.id, STN_CLICKED);
      out = in;
      ASSERT_TRUE(page_->SaveToProfile(out));
      const size_t rule = offsetof(QVDRV_Profile_t, StRules) + 3 * sizeof(StFsmRule);
      // The short argument takes two bytes and the long one four. Connectors, action and first
      // event are each looked for in one byte.
      const size_t width = e.id == r.shortArg ? 2 : e.id == r.longArg ? 4 : 1;
      for (size_t i = 0; i < sizeof in; ++i) {
        const bool inField = i >= rule + e.at && i < rule + e.at + width;
        if (!inField) {
          ASSERT_EQ(Bytes(out)[i], Bytes(in)[i]) << seed << " edit of " << e.id << " at " << i;
        }
      }
      EXPECT_NE(Bytes(out), Bytes(in)) << e.id;
    }
  }
}

TEST_F(StRuleListPage, LoadShowsArgumentsAndConnectorsAsStored) {
  QVDRV_Profile_t p = RawProfile(5);
  StRuleRowIds const& r = kStRuleRowIds[2];
  // The action sits above the lowest bit of its byte, so action 9 is stored as 18.
  p.StRules[2].Action = 9 << 1;
  p.StRules[2].Connectors = 0b101;
  // High byte first: FF FE reads as 65534, while the other order would give 65279.
  p.StRules[2].ShortArg[0] = 0xFF;
  p.StRules[2].ShortArg[1] = 0xFE;
  std::memset(p.StRules[2].LongArg, 0xFF, 4);
  // Four 6-bit references fill three bytes, the first in the highest bits. 3, 17, 40 and 32 pack
  // to 0x0D1A20, stored as 0D 1A 20.
  const uint32_t events = 3u << 18 | 17u << 12 | 40u << 6 | 32u;
  p.StRules[2].Events[0] = uint8_t(events >> 16);
  p.StRules[2].Events[1] = uint8_t(events >> 8);
  p.StRules[2].Events[2] = uint8_t(events);
  ASSERT_TRUE(page_->LoadFromProfile(p));
  EXPECT_EQ(ComboGetCurSel(Page(), r.action), 9);
  EXPECT_EQ(Text(r.shortArg), "65534");
  EXPECT_EQ(Text(r.longArg), "4294967295");  // as stored, unsigned
  EXPECT_EQ(ComboGetCurSel(Page(), r.events[0]), 3);
  EXPECT_EQ(ComboGetCurSel(Page(), r.events[1]), 17);
  EXPECT_EQ(ComboGetCurSel(Page(), r.events[2]), -1);  // reference 40: no item
  EXPECT_EQ(ComboGetCurSel(Page(), r.events[3]), 32);
  EXPECT_EQ(Text(r.connectors[0]), "ИЛИ");
  EXPECT_EQ(Text(r.connectors[1]), "И");
  EXPECT_EQ(Text(r.connectors[2]), "ИЛИ");
  const StFsmListView view = Saved(p);
  EXPECT_EQ(view.Events[2][2], 40);  // kept until an item is picked
  EXPECT_EQ(view.LongArgs[2], 0xFFFFFFFFu);
  // Action 100 has no item in the list of 32, so nothing is selected, yet the save must still give
  // 100 until a pick replaces it.
  p.StRules[2].Action = 100 << 1;
  ASSERT_TRUE(page_->LoadFromProfile(p));
  EXPECT_EQ(ComboGetCurSel(Page(), r.action), -1);
  EXPECT_EQ(Saved(p).Actions[2], 100);
  Choose(r.action, 4);
  EXPECT_EQ(Saved(p).Actions[2], 4);
}

TEST_F(StRuleListPage, TypedArgumentsThatDoNotFitAreRefused) {
  // Text is read up to the first character that is not a digit, after leading blanks: "12xyz"
  // gives 12 and "abc" gives 0. Only a number outside the field's range refuses the save, such as
  // 70000 against 65535 or 4294967296, one above the 32-bit maximum.
  struct Case {
    const char* shortText;
    const char* longText;
    bool saved;
    uint16_t shortArg;
    uint32_t longArg;
  } cases[] = {
      {"65535", "4294967295", true, 65535, 0xFFFFFFFFu},
      {"abc", "2147483648", true, 0, 0x80000000u},
      {"12xyz", "0", true, 12, 0},
      {" 7", "7", true, 7, 7},
      {"70000", "0", false, 0, 0},
      {"-1", "0", false, 0, 0},
      {"0", "4294967296", false, 0, 0},
      {"0", "-1", false, 0, 0},  // shown unsigned: a sign does not fit
      {"0", "-2147483648", false, 0, 0},
  };
  const StRuleRowIds& r = kStRuleRowIds[15];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shortText) + " " + c.longText);
    // Both fields are typed anew for each case, so a refused text does not carry over into the
    // next one.
    Type(r.shortArg, c.shortText);
    Type(r.longArg, c.longText);
    QVDRV_Profile_t p = RawProfile(9);
    ASSERT_EQ(page_->SaveToProfile(p), c.saved);
    if (!c.saved) continue;
    StFsmListView view;
    ProfileToFsmList(view, p);
    EXPECT_EQ(view.ShortArgs[15], c.shortArg);
    EXPECT_EQ(view.LongArgs[15], c.longArg);
  }
}

TEST_F(StRuleListPage, ConnectorClicksToggleAndEveryChangeMarksTheProfile) {
  ASSERT_TRUE(page_->LoadFromProfile(RawProfile(11)));
  struct Case {
    int row, connector;
  } cases[] = {{0, 0}, {0, 2}, {7, 1}, {15, 2}};
  for (const Case& c : cases) {
    const int id = kStRuleRowIds[c.row].connectors[c.connector];
    // The loaded state depends on the seed, so the expected text and bit are derived from what is
    // shown before the click.
    const std::string before = Text(id);
    const size_t changes = Changes();
    Command(id, STN_CLICKED);
    EXPECT_EQ(Changes(), changes + 1);
    EXPECT_EQ(Text(id), before == "И" ? "ИЛИ" : "И");
    // Saving into a profile other than the loaded one shows that the connector comes from the
    // page's state.
    const StFsmListView view = Saved(RawProfile(1));
    EXPECT_EQ(view.Connectors[c.connector][c.row], before == "И" ? 1 : 0);
    Command(id, STN_CLICKED);
    EXPECT_EQ(Text(id), before);
  }
  // Drops the notices of the clicks above, so the count of four covers just two picks and two
  // typed texts.
  main_.Clear();
  Choose(kStRuleRowIds[4].action, 20);
  Choose(kStRuleRowIds[4].events[1], 5);
  Type(kStRuleRowIds[4].shortArg, "5");
  Type(kStRuleRowIds[4].longArg, "6");
  EXPECT_EQ(Changes(), 4u);
}

TEST_F(StRuleListPage, RefreshEventNamesKeepsEverySelection) {
  QVDRV_Profile_t p = RawProfile(21);
  ASSERT_TRUE(page_->LoadFromProfile(p));
  main_.Clear();
  // References above 32 select no item and are recorded as -1, which the refresh has to keep too.
  std::vector<int> before;
  for (const StRuleRowIds& r : kStRuleRowIds)
    for (int id : r.events) before.push_back(ComboGetCurSel(Page(), id));
  StNamesRecord names;
  // Name indexes start at 0 within their own group: time event 2 lands on item 3, after "---", and
  // parameter event 0 on item 17, after the 16 times. Events left unnamed show a default name.
  names.SetTimeEventName(2, "Утро");
  names.SetParamEventName(0, "Перегрев");
  page_->RefreshEventNames(names);
  std::vector<int> after;
  for (const StRuleRowIds& r : kStRuleRowIds) {
    for (int id : r.events) {
      after.push_back(ComboGetCurSel(Page(), id));
      ASSERT_EQ(ComboGetCount(Page(), id), 33);
      EXPECT_EQ(ComboGetLBText(Page(), id, 0), "---");
      EXPECT_EQ(ComboGetLBText(Page(), id, 1), "Состояние В1");
      EXPECT_EQ(ComboGetLBText(Page(), id, 3), "Утро");
      EXPECT_EQ(ComboGetLBText(Page(), id, 17), "Перегрев");
      EXPECT_EQ(ComboGetLBText(Page(), id, 32), "Состояние П16");
    }
  }
  EXPECT_EQ(after, before);
  // New names are not an edit of the profile, so refilling the lists and restoring the selections
  // must send the main window nothing.
  EXPECT_EQ(main_.Count(), 0u);
}

}  // namespace
}  // namespace pages_test
