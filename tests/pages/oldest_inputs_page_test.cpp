// The oldest model's inputs page (dialog 160): template, the load's nine
// rounds of messages, the LLS items added and removed, the order of the
// messages at NotifyWnd, and what a save stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/oldest_inputs_page.h"
#include "pages/page_factory.h"
#include "resources/oldest_inputs_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::oldest_inputs_page;
using pages_test::kChanged;
using pages_test::Msg;

// Sent when the set of LLS sensors changes. The wParam of -1 stands in place of an input number; a
// choice in an input combo sends the input's index from 0 and the chosen item instead.
const Msg kLlsChanged{WM_QV_INPUT_MODE, static_cast<WPARAM>(-1), 0};
// The list runs opposite to the stored codes: the code is 3 minus the item. Code 3 is item 0, "3
// секунды", and code 0 is item 3, "90 секунд".
const std::vector<std::string> kAveraging = {"3 секунды", "10 секунд", "30 секунд", "90 секунд"};
// Here the item index is the stored mode itself, 0 or 1. Other stored modes have no item.
const std::vector<std::string> kModes = {"Дискретный вход", "Детектор импульсов"};

// Works on its own copy, so the shared lists stay as they are. The LLS entry comes last, as the
// page appends it, and so gets index 4 in an averaging list and 2 in a mode list.
std::vector<std::string> With(std::vector<std::string> items, const std::string& more) {
  items.push_back(more);
  return items;
}

// Input modes 0..1, averaging codes, LLS flags as given.
QVDRV_Profile_t InputsProfile(uint32_t seed, bool lls1, bool lls2, bool lls3) {
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  // Fixes the values the tests rely on, over whatever the seed gave. All modes have an item, so
  // each input combo shows a selection on load.
  pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) {
    f.In1Mode = 1;
    f.In2Mode = 0;
    f.In3Mode = 1;
    f.In4Mode = 0;
    f.In5Mode = 1;
    f.Lls1 = lls1;
    f.Lls2 = lls2;
    f.Lls3 = lls3;
  });
  // Three different codes, shown as items 0, 2 and 3, so that a mix-up between the inputs is
  // noticed.
  pages_test::EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
    c.An1Average = 3;
    c.An2Average = 1;
    c.An3Average = 0;
  });
  return p;
}

// Needs nothing beyond the common page fixture.
class OldestInputsPage : public pages_test::PageTest<CTab6_InConfig> {};

TEST(OldestInputsPageTemplate, ControlsCaptionsAndItems) {
  const DialogTemplate* tpl = FindPageTemplate(160);
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->style & dialog_style::Child);
  EXPECT_EQ(tpl->width, 338);
  EXPECT_EQ(tpl->height, 200);
  std::vector<int> ids;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    ids.push_back(c->id);
    if (c->kind == ControlKind::Check) {
      // The number in the caption is the count of controls seen so far, which holds only while the
      // three sensor boxes come first in the template.
      EXPECT_EQ(c->text, "LLS №" + std::to_string(ids.size())) << c->id;
    }
    for (int n = 0; n < 5; ++n) {
      if (c->id == kInputCombo[n]) {
        EXPECT_EQ(c->items, kModes) << c->id;
      }
    }
    for (int n = 0; n < 3; ++n) {
      if (c->id == kAveragingCombo[n]) {
        EXPECT_EQ(c->items, kAveraging) << c->id;
      }
    }
  }
  EXPECT_EQ(ids, (std::vector<int>{1172, 1173, 1174, 1123, 1124, 1125, 1126, 1127, 1025, 1028, 1035}));
  EXPECT_EQ(pages_test::CaptionsOf(*tpl),
            (std::vector<std::string>{"Работа с цифровыми датчиками топлива (LLS)",
                                      "К контроллеру будет подключен:", "Режим работы дискретных входов",
                                      "IN1:", "IN2:", "IN3:", "IN4:", "IN5:", "Фильтрация аналоговых входов",
                                      "AN1: ", "AN2: ", "AN3: "}));
}

// Runs all eight sensor combinations for each seed. A load sends the sensor message followed by
// the change message nine times, whatever sensors the profile has, and the save adds none. A
// change to the load's steps shows up in this count.
TEST_F(OldestInputsPage, ALoadSendsNineRoundsAndAnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    for (int lls = 0; lls < 8; ++lls) {
      SCOPED_TRACE(seed * 10 + lls);
      const QVDRV_Profile_t p = InputsProfile(seed, lls & 1, lls & 2, lls & 4);
      // Drops what earlier passes left, so that exactly one load and one save are compared.
      ClearMessages();
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      std::vector<Msg> rounds;
      for (int i = 0; i < 9; ++i) rounds.insert(rounds.end(), {kLlsChanged, kChanged});
      EXPECT_EQ(Messages(), rounds);
      EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{});
    }
  }
}

// Modes 2 and 3 have no item, so the combo shows no selection and the save keeps the stored value.
// With a sensor connected IN5 shows item 2, the LLS entry, which must not be stored as mode 2: the
// 3 has to survive.
TEST_F(OldestInputsPage, ModesWithoutAnItemKeepTheirStoredValue) {
  QVDRV_Profile_t p = InputsProfile(4, false, false, false);
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.In1Mode = 2;
    f.In4Mode = 3;
    f.In5Mode = 3;
  });
  for (bool lls : {false, true}) {
    QVDRV_Profile_t q = p;
    pages_test::EditFlags(q, [&](QVDRV_Flags_t& f) { f.Lls2 = lls; });
    page.LoadFromProfile(q);
    EXPECT_EQ(Sel(kInputCombo[0]), -1);
    EXPECT_EQ(Sel(kInputCombo[4]), lls ? 2 : -1);
    QVDRV_Profile_t saved = q;
    ASSERT_TRUE(page.SaveToProfile(saved));
    EXPECT_EQ(pages_test::DifferentBytes(q, saved), std::vector<size_t>{}) << lls;
  }
  // A real choice ends the keeping: the chosen item replaces the stored mode 2.
  Choose(kInputCombo[0], 1);
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(pages_test::FlagsOf(saved).In1Mode, 1);
}

// A connected sensor puts its own item over the user's choice and greys the combo. The covered
// choice must be remembered, because a save stores that one and not the index of the LLS item.
TEST_F(OldestInputsPage, AConnectedSensorShowsItsItemsGreyedAndKeepsTheCoveredChoices) {
  // LLS 2 with AN2 code 1 (30 s).
  page.LoadFromProfile(InputsProfile(5, false, true, false));
  EXPECT_EQ(Items(kAveragingCombo[1]), With(kAveraging, "LLS №2"));
  EXPECT_EQ(Sel(kAveragingCombo[1]), 4);
  EXPECT_FALSE(Enabled(kAveragingCombo[1]));
  EXPECT_EQ(Items(kAveragingCombo[0]), kAveraging);
  EXPECT_EQ(Sel(kAveragingCombo[0]), 0);
  EXPECT_TRUE(Enabled(kAveragingCombo[0]));
  EXPECT_EQ(Items(kInputCombo[4]), With(kModes, "Датчик LLS"));
  EXPECT_EQ(Sel(kInputCombo[4]), 2);
  EXPECT_FALSE(Enabled(kInputCombo[4]));
  // The target starts without sensors, so the Lls2 flag found in it afterwards can only have come
  // from the page.
  QVDRV_Profile_t saved = InputsProfile(5, false, false, false);
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(pages_test::InputCfgOf(saved).An2Average, 1);
  EXPECT_EQ(pages_test::FlagsOf(saved).In5Mode, 1);
  EXPECT_EQ(pages_test::FlagsOf(saved).Lls2, 1);

  // A later load without sensors takes the items away again.
  page.LoadFromProfile(InputsProfile(5, false, false, false));
  EXPECT_EQ(Items(kAveragingCombo[1]), kAveraging);
  // Code 1 is item 3 - 1 = 2, so the combo again shows what the LLS item had covered.
  EXPECT_EQ(Sel(kAveragingCombo[1]), 2);
  EXPECT_TRUE(Enabled(kAveragingCombo[1]));
  EXPECT_EQ(Items(kInputCombo[4]), kModes);
  EXPECT_EQ(Sel(kInputCombo[4]), 1);
  EXPECT_TRUE(Enabled(kInputCombo[4]));
}

// Each averaging combo follows its own sensor box, but IN5 is shared: it stays on the LLS item
// while at least one sensor is checked and returns to its former choice with the last one.
TEST_F(OldestInputsPage, ClickingTheBoxesAddsAndRemovesTheItems) {
  page.LoadFromProfile(InputsProfile(6, false, false, false));
  // Moves the selection from the loaded item 0 to item 1, so that the later check proves that the
  // current choice is restored and not the loaded one.
  Choose(kAveragingCombo[0], 1);
  ClearMessages();
  Click(kLlsCheck[0]);
  EXPECT_EQ(Messages(), (std::vector<Msg>{kLlsChanged, kChanged}));
  Click(kLlsCheck[2]);
  EXPECT_EQ(Sel(kAveragingCombo[0]), 4);
  EXPECT_EQ(Sel(kAveragingCombo[2]), 4);
  EXPECT_EQ(Sel(kInputCombo[4]), 2);

  // Unchecking one of two keeps IN5 on the LLS item.
  Click(kLlsCheck[0]);
  EXPECT_EQ(Items(kAveragingCombo[0]), kAveraging);
  EXPECT_EQ(Sel(kAveragingCombo[0]), 1);
  EXPECT_TRUE(Enabled(kAveragingCombo[0]));
  EXPECT_EQ(Sel(kInputCombo[4]), 2);
  EXPECT_FALSE(Enabled(kInputCombo[4]));

  // Unchecking the last gives IN5 its two items and its choice back.
  Click(kLlsCheck[2]);
  EXPECT_EQ(Items(kInputCombo[4]), kModes);
  EXPECT_EQ(Sel(kInputCombo[4]), 1);
  EXPECT_TRUE(Enabled(kInputCombo[4]));
  EXPECT_EQ(Items(kAveragingCombo[2]), kAveraging);
  // AN3 was loaded with code 0, which is item 3.
  EXPECT_EQ(Sel(kAveragingCombo[2]), 3);
}

// An input combo sends the change message first and its mode message second, the reverse of the
// sensor boxes' order. An averaging combo sends just the change message. Choosing the item already
// selected, as for IN3 here, sends the messages too.
TEST_F(OldestInputsPage, ChoicesAndTheirMessages) {
  page.LoadFromProfile(InputsProfile(7, false, false, false));
  struct Case {
    int combo, item;
    std::vector<Msg> sent;
  } cases[] = {
      {kInputCombo[2], 1, {kChanged, {WM_QV_INPUT_MODE, 2, 1}}},
      {kInputCombo[0], 0, {kChanged, {WM_QV_INPUT_MODE, 0, 0}}},
      {kInputCombo[4], 0, {kChanged, {WM_QV_INPUT_MODE, 4, 0}}},
      {kAveragingCombo[2], 3, {kChanged}},
      {kAveragingCombo[0], 1, {kChanged}},
  };
  for (const auto& c : cases) {
    ClearMessages();
    Choose(c.combo, c.item);
    EXPECT_EQ(Messages(), c.sent) << c.combo;
  }
  // The target still has the loaded values, so In1Mode and In5Mode going from 1 to 0 show that the
  // choices were written.
  QVDRV_Profile_t saved = InputsProfile(7, false, false, false);
  ASSERT_TRUE(page.SaveToProfile(saved));
  const QVDRV_Flags_t flags = pages_test::FlagsOf(saved);
  const QVDRV_InputCfg_t cfg = pages_test::InputCfgOf(saved);
  EXPECT_EQ(flags.In3Mode, 1);
  EXPECT_EQ(flags.In1Mode, 0);
  EXPECT_EQ(flags.In5Mode, 0);
  // Item 3 is stored as 3 - 3 = 0, and item 1 in the next line as 3 - 1 = 2.
  EXPECT_EQ(cfg.An3Average, 0);  // "90 секунд"
  EXPECT_EQ(cfg.An1Average, 2);  // "10 секунд"
}

}  // namespace
}  // namespace qv
