// The outputs page (dialog 196): template and the function items the page
// adds, load and save of every field, the voltage conversion and its
// refusals, the row rules, model options and the messages.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "pages/outputs_page.h"
#include "pages/page_factory.h"
#include "resources/outputs_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::outputs_page;
using pages_test::Changes;

using Texts = std::vector<std::string>;
// The position in this list is the code stored in Out1Mode to Out3Mode: choosing item 2 saves mode
// 2. The order therefore matters as much as the wording, and the number in brackets repeats the
// index.
const Texts kFunctions = {"(00) Изменяемый пользователем", "(01) Охрана (Сирена)",      "(02) Охрана (Индикация)",
                          "(03) Охрана (Блокировка)",      "(04) Коммутатор RS232 (1)", "(05) Коммутатор RS232 (0)",
                          "(06) Входящий звонок",          "(07) Функция входов",       "(08) Всегда замкнуто",
                          "(09) Всегда разомкнуто",        "(10) Питание камеры"};

// Every field of the page away from its default.
QVDRV_Profile_t OutputsProfile(uint32_t seed = 196) {
  // The seed fills the whole profile first. EditFlags then reads the flag view, changes it and
  // writes it back, so bytes that no assignment below names still hold seeded values, and a save
  // that disturbs them shows up in a byte comparison.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.In1CondKind = 1;  // discrete
    f.InCondValue1 = 1;
    f.In2CondKind = 4;
    f.InCondValue2 = 123456;
    f.In3CondKind = 3;
    f.InCondValue3 = -17;
    f.An1CondKind = 1;
    f.An2CondKind = 2;
    f.An3CondKind = 2;
    f.AnCondLevel1 = 100;  // shown as 1.0, which would store 101
    f.AnCondLevel2 = 203;
    f.AnCondLevel3 = 255;
    f.In1CondOut = 2;
    f.In2CondOut = 1;
    f.In3CondOut = 2;
    f.An1CondOut = 1;
    f.An2CondOut = 2;
    f.An3CondOut = 1;
    f.Out1Combine = 1;
    f.Out2Combine = 0;
    f.Out3Combine = 1;
    f.Out1Mode = 10;
    f.Out2Mode = 7;
    f.Out3Mode = 3;
  });
  return p;
}

// Gives each test a fresh page inside a frame dialog, driven through the helpers of PageTest.
// Greyed returns the disabled controls in the order of its own list, not sorted by id, so a test
// comparing the result directly must write its expectation in that order.
class OutputsPage : public pages_test::PageTest<CQV3Tab8InCondition> {
 protected:
  // The value and output controls of every row, and the OUT3 combos.
  std::vector<int> Greyed() const {
    std::vector<int> out;
    // The ids run row by row, IN1 to IN3 and then AN1 to AN3, each row starting with its condition
    // combo; the function and combination combos come last.
    for (int id : {1201, 1202, 1040, 1203, 1207, 1208, 1041, 1209, 1210, 1211, 1042, 1212, 1213, 1043, 1204,
                   1215, 1214, 1044, 1205, 1216, 1217, 1045, 1206, 1218, 1222, 1221, 1224, 1223, 1219, 1220})
      if (!Enabled(id)) out.push_back(id);
    return out;
  }
};

// Works on the bare template without creating a window, so it sees the combo items as they are
// before the page adds its own.
TEST(OutputsPageTemplate, ControlsCaptionsAndItems) {
  const DialogTemplate* tpl = FindPageTemplate(196);
  ASSERT_NE(tpl, nullptr);
  std::vector<int> ids;
  std::map<int, Texts> items;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    ids.push_back(c->id);
    if (c->kind == ControlKind::Combo) items[c->id] = c->items;
  }
  // The order of the controls is compared too, so moving one in the template fails here even when
  // no id changes.
  EXPECT_EQ(ids, (std::vector<int>{1224, 1223, 1222, 1201, 1202, 1040, 1203, 1207, 1208, 1041,
                                   1209, 1210, 1211, 1042, 1212, 1213, 1043, 1204, 1215, 1214,
                                   1044, 1205, 1216, 1217, 1045, 1206, 1218, 1219, 1220, 1221}));
  const Texts in = {"Отсутствует", "Дискретный =", "Частота, Гц >=", "Частота, Гц <=", "Счетчик >=", "Счетчик <="};
  const Texts an = {"Отсутствует", "Напряжение >=", "Напряжение <="};
  const Texts outputs = {"  OUT1", "  OUT2", "  OUT3"};
  for (int row = 0; row < 6; ++row) {
    // Rows 0 to 2 are the inputs with six conditions, rows 3 to 5 the analog ones with three. The
    // item index is the stored condition code, so code 2 is a frequency test in the first group
    // and an upper voltage limit in the second.
    EXPECT_EQ(items[kConditionCombo[row]], row < 3 ? in : an);
    EXPECT_EQ(items[kOutputCombo[row]], outputs);
  }
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(items[kDiscreteCombo[n]], (Texts{"Замкнуто", "Разомкнуто"}));
    EXPECT_EQ(items[kCombineCombo[n]], (Texts{" ИЛИ", " И"}));
    EXPECT_TRUE(items[kFunctionCombo[n]].empty());  // the page fills them
  }
  EXPECT_EQ(pages_test::CaptionsOf(*tpl), (Texts{"Режим работы выходов",
                                                 "OUT1:",
                                                 "OUT2:",
                                                 "OUT3:",
                                                 "Управление выходами OUT1...OUT3",
                                                 "Условие",
                                                 "Значение",
                                                 "Включить выход",
                                                 "IN1",
                                                 "IN2",
                                                 "IN3",
                                                 "AN1",
                                                 "В",
                                                 "AN2",
                                                 "В",
                                                 "AN3",
                                                 "В",
                                                 "Комбинация условий на выходах",
                                                 "OUT1:",
                                                 "OUT2:",
                                                 "OUT3:"}));
}

TEST_F(OutputsPage, ThePageFillsTheElevenFunctions) {
  const CCheckedVector<std::string>& names = OutputFunctionNames();
  ASSERT_EQ(names.GetCount(), 11);
  // Valid indexes are 0 to 10; one past the end throws instead of returning an empty name.
  EXPECT_THROW(names.GetAt(11), CExceptionWrongIndex);
  for (int id : kFunctionCombo) EXPECT_EQ(Items(id), kFunctions) << id;
}

// LoadSave copies the profile before saving into it, so fields the page leaves alone match by
// themselves. What is tested is that each field the page does write gets back exactly the value it
// was loaded from.
TEST_F(OutputsPage, AnUnchangedSaveGivesEveryByteBack) {
  // Levels keep their stored value while their text is as loaded (100 would
  // otherwise become 101).
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t p = OutputsProfile(seed);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed;
  }
  // Every level from 0 to 255.
  for (int level = 0; level <= 255; ++level) {
    // The text has one decimal, so many levels share a text: 203 and its neighbours 202 and 204
    // all show 2.0. Only keeping the loaded level while the text is untouched lets all 256 values
    // survive.
    QVDRV_Profile_t p = OutputsProfile();
    pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) { f.AnCondLevel2 = static_cast<uint8_t>(level); });
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::FlagsOf(saved).AnCondLevel2, level);
  }
}

// A stored code may lie outside the items of its combo. The page must then carry the code through
// a save instead of replacing it with a default, until the user picks an item.
TEST_F(OutputsPage, CodesTheControlsCannotShowStayUntilChanged) {
  struct Case {
    const char* what;
    std::function<void(QVDRV_Profile_t&)> seed;
    int combo;  // shows no selection
  } cases[] = {
      {"a discrete value other than 0 and 1",
       [](QVDRV_Profile_t& p) { pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.InCondValue1 = 57; }); }, 0},
      {"an output mode above 10", [](QVDRV_Profile_t& p) { p.Flags352 = (p.Flags352 & ~(15u << 23)) | (13u << 23); },
       kFunctionCombo[1]},
      {"a condition without item",
       [](QVDRV_Profile_t& p) { pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.In2CondKind = 6; }); },
       kConditionCombo[1]},
  };
  for (const auto& c : cases) {
    QVDRV_Profile_t p = OutputsProfile();
    c.seed(p);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved)) << c.what;
    // Zero means the case checks only the bytes and makes no claim about a selection.
    if (c.combo != 0) {
      EXPECT_EQ(Sel(c.combo), -1) << c.what;
    }
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << c.what;
  }
  // Chosen, they take the item's code.
  QVDRV_Profile_t p = OutputsProfile();
  // Four bits from bit 23 hold the mode of the second output. The mask clears them and 13 goes in,
  // a value beyond the last function, 10.
  p.Flags352 = (p.Flags352 & ~(15u << 23)) | (13u << 23);
  page.LoadFromProfile(p);
  Choose(kFunctionCombo[1], 4);
  ASSERT_TRUE(page.SaveToProfile(p));
  // The shift binds tighter than the mask, so this reads the four bits after moving them down to
  // bit 0.
  EXPECT_EQ(p.Flags352 >> 23 & 15, 4u);
}

// Each expected value follows from OutputsProfile. The first input row is discrete, so its combo
// is visible and its edit hidden; the second is a counter row, where it is the other way round.
TEST_F(OutputsPage, LoadShowsEveryField) {
  page.LoadFromProfile(OutputsProfile());
  EXPECT_EQ(Sel(kConditionCombo[0]), 1);
  EXPECT_EQ(Sel(kDiscreteCombo[0]), 1);
  EXPECT_TRUE(Shown(kDiscreteCombo[0]));
  EXPECT_FALSE(Shown(kValueEdit[0]));
  EXPECT_EQ(Text(kValueEdit[1]), "123456");
  EXPECT_FALSE(Shown(kDiscreteCombo[1]));
  EXPECT_TRUE(Shown(kValueEdit[1]));
  EXPECT_EQ(Text(kValueEdit[2]), "-17");
  EXPECT_EQ(Text(kValueEdit[3]), "1.0");
  EXPECT_EQ(Text(kValueEdit[4]), "2.0");
  // Level 255 is the top of the range, about 2.511 V, and rounds to 2.5.
  EXPECT_EQ(Text(kValueEdit[5]), "2.5");
  EXPECT_EQ(Sel(kOutputCombo[0]), 2);
  EXPECT_EQ(Sel(kCombineCombo[0]), 1);
  EXPECT_EQ(Sel(kFunctionCombo[0]), 10);
  EXPECT_EQ(Sel(kFunctionCombo[2]), 3);
}

// One level is about 0.009847 V. Showing rounds to one decimal, while storing divides and
// truncates: 1.0 / 0.009847 is 101.55 and gives 101, so text and level do not round-trip. The
// limit applies after truncation: 2.52 gives 255.9 and fits as 255, 2.53 gives 256.9 and is
// refused, and -0.001 truncates to 0 and is accepted. Empty text and text without a number count
// as 0.
TEST(OutputsVoltage, ShownAndStoredLevels) {
  EXPECT_EQ(LevelToVoltText(100), "1.0");  // 0.9847
  EXPECT_EQ(LevelToVoltText(203), "2.0");
  EXPECT_EQ(LevelToVoltText(0), "0.0");
  struct Case {
    const char* typed;
    bool fits;
    int level;
  } cases[] = {
      {"2.0", true, 203}, {"1.0", true, 101},  {"0", true, 0},      {"", true, 0},      {"abc", true, 0},
      {"2.5", true, 253}, {"2.51", true, 254}, {"2.52", true, 255}, {"2.53", false, 0}, {"3.0", false, 0},
      {"-1.0", false, 0}, {"-0.001", true, 0}, {"1e9", false, 0},   {"nan", false, 0},  {"inf", false, 0},
  };
  for (const auto& c : cases) {
    uint8_t level = 0;
    EXPECT_EQ(VoltTextToLevel(c.typed, level), c.fits) << c.typed;
    // On a refusal the level is not checked, so callers should rely on the result alone.
    if (c.fits) {
      EXPECT_EQ(level, c.level) << c.typed;
    }
  }
}

// A save is all or nothing. Voltages must fit a level byte and input values a signed 32-bit
// number: 2147483647 passes, while 2147483648 is refused rather than clamped.
TEST_F(OutputsPage, TypedValuesAndTheirRefusals) {
  struct Case {
    int row;
    const char* typed;
    bool ok;
  } cases[] = {
      {3, "2.0", true},         {3, "3.0", false},         {4, "-1.5", false}, {1, "2147483647", true},
      {1, "2147483648", false}, {2, "99999999999", false}, {0, "5", true},  // a discrete row takes its combo, not the edit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QVDRV_Profile_t p = OutputsProfile();
    // Loading again for each case drops the text typed by the case before.
    page.LoadFromProfile(p);
    // The profile holds mode 7 here, so if the save wrote this choice before finding the bad
    // value, the byte comparison below would catch it.
    Choose(kFunctionCombo[1], 2);  // a field before the value in the view
    Type(kValueEdit[c.row], c.typed);
    QVDRV_Profile_t saved = p;
    EXPECT_EQ(page.SaveToProfile(saved), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(pages_test::SameBytes(p, saved));  // nothing is written
    } else {
      EXPECT_EQ(pages_test::FlagsOf(saved).Out2Mode, 2);
    }
  }
  // Two typed rows in one save: the edited voltage now replaces the loaded level 100, and the
  // largest allowed input value is stored whole.
  page.LoadFromProfile(OutputsProfile());
  Type(kValueEdit[3], "2.0");
  Type(kValueEdit[1], "2147483647");
  QVDRV_Profile_t p = OutputsProfile();
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).AnCondLevel1, 203);
  EXPECT_EQ(pages_test::FlagsOf(p).InCondValue2, 2147483647);
}

// The discrete choice and the typed number share one stored field, InCondValue2. Item 1 of the
// discrete combo is therefore saved as 1, and after a reload the edit shows that 1 once the
// condition is no longer discrete.
TEST_F(OutputsPage, AnOpenDiscreteConditionReadsBackAsOneInTheEdit) {
  QVDRV_Profile_t p = OutputsProfile();
  page.LoadFromProfile(p);
  Choose(kConditionCombo[1], kDiscrete);
  Choose(kDiscreteCombo[1], 1);  // "Разомкнуто"
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).InCondValue2, 1);
  page.LoadFromProfile(p);
  Choose(kConditionCombo[1], 4);  // "Счетчик >="
  EXPECT_TRUE(Shown(kValueEdit[1]));
  EXPECT_EQ(Text(kValueEdit[1]), "1");
}

TEST_F(OutputsPage, RowRulesAndModelOptions) {
  page.LoadFromProfile(OutputsProfile());
  EXPECT_TRUE(Greyed().empty());
  // "Отсутствует" greys the row's value and output but keeps them.
  Choose(kConditionCombo[4], kNoCondition);
  Choose(kConditionCombo[0], kNoCondition);
  // Row 0 comes first although row 4 was changed first, because Greyed follows its own list. The
  // condition combos stay enabled, or the user could not choose a condition again.
  EXPECT_EQ(Greyed(), (std::vector<int>{1202, 1040, 1203, 1044, 1205, 1216}));
  QVDRV_Profile_t p = OutputsProfile();
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).AnCondLevel2, 203);
  EXPECT_EQ(pages_test::FlagsOf(p).An2CondOut, 2);
  Choose(kConditionCombo[0], kDiscrete);
  Choose(kConditionCombo[4], 1);

  // Flag b greys the whole IN3, AN2 and AN3 rows, condition combos included, and the two OUT3
  // combos.
  const std::vector<int> underB = {1210, 1211, 1042, 1212, 1214, 1044, 1205, 1216, 1217, 1045, 1206, 1218, 1222, 1221};
  struct Step {
    int a, b;
    std::vector<int> greyed;
  } steps[] = {{0, 1, underB}, {1, 0, {}}, {1, 1, underB}, {0, 0, {}}, {1, 0, {}}};
  for (const auto& s : steps) {
    page.SetModelOptions(s.a, s.b);
    std::vector<int> greyed = Greyed();
    std::sort(greyed.begin(), greyed.end());
    std::vector<int> expected = s.greyed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(greyed, expected) << s.a << s.b;
  }
  // Under flag b the row rules keep the IN3, AN2 and AN3 rows greyed.
  page.SetModelOptions(0, 1);
  // Choosing a real condition would normally enable the row's value and output, and so would
  // loading a profile that has one. Neither may override flag b.
  Choose(kConditionCombo[2], 2);
  Choose(kConditionCombo[5], 1);
  page.LoadFromProfile(OutputsProfile());
  for (int id : {1042, 1212, 1044, 1216, 1045, 1218}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(1043));
  // The same values again change nothing.
  EnableWindow(GetDlgItem(h, 1222), true);
  page.SetModelOptions(0, 1);
  EXPECT_TRUE(Enabled(1222));
}

TEST_F(OutputsPage, TheMessagesAtNotifyWnd) {
  page.LoadFromProfile(OutputsProfile());
  // The hidden edit of the discrete row counts as well, so loading sends six notices and not five.
  EXPECT_EQ(Messages(), Changes(6));  // the six value edits' text changes
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  for (int id : {1202, 1208, 1211, 1203, 1209, 1212, 1215, 1216, 1218, 1219, 1220, 1221, 1224, 1223, 1222})
    actions.emplace_back("combo " + std::to_string(id), [this, id] { Choose(id, 1); });
  for (int id : kValueEdit) actions.emplace_back("edit " + std::to_string(id), [this, id] { Type(id, "7"); });
  // Silent in the description; every user change marks the profile.
  for (int id : kConditionCombo) actions.emplace_back("condition " + std::to_string(id), [this, id] { Choose(id, 2); });
  ExpectOneChangeEach(actions);
}

}  // namespace
}  // namespace qv
