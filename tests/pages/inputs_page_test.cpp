// The input configuration page (dialog 186): template, load and save of
// every field, the enabling rules, the model options and the messages.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "pages/inputs_page.h"
#include "pages/page_factory.h"
#include "resources/inputs_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::inputs_page;
using pages_test::Changes;
using pages_test::kChanged;
using pages_test::Msg;

// The index of a state, function, period or smoothing item is the code the profile stores, so the
// order of these lists matters.
const std::vector<std::string> kStateItems = {"Замыкание/размыкание", "Детектор импульсов"};
const std::vector<std::string> kFunctionItems = {"Измерение частоты", "Счетчик импульсов"};
const std::vector<std::string> kPeriodItems = {"1 сек", "4 сек", "16 сек", "32 сек"};
const std::vector<std::string> kSmoothingItems = {"1 (нет)", "0,5", "0,3", "0,1"};
// This list runs against the stored codes: index 0 is code 3 and index 3 is code 0.
const std::vector<std::string> kAveragingItems = {"3 секунды", "10 секунд", "30 секунд", "90 секунд"};

// Every field of the page away from its default; USS on with the counters
// it forces, or alarm mode, as asked.
QVDRV_Profile_t InputsProfile(uint32_t seed, bool uss) {
  // The seed fills the fields of the other pages, which a save of this page must leave alone.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) {
    f.In1Mode = 1;
    f.In2Mode = 0;
    f.In3Mode = 1;
    f.In1Invert = 1;
    f.In2Invert = 0;
    f.In3Invert = 1;
    // USS and alarm mode exclude each other here, as the page greys the USS box in alarm mode.
    f.Uss = uss;
    f.GuardMode = !uss;
    f.LoudGuard = 1;
  });
  pages_test::EditInputCfg(p, [&](QVDRV_InputCfg_t& c) {
    // Both inputs that USS forces to count pulses are counters already, so the profile is
    // consistent with USS on. IN3 keeps its own function.
    c.In1Counter = 1;
    c.In2Counter = 1;
    c.In3Counter = 0;
    // The three rows get different periods, smoothings and averages, so that a mix-up of rows does
    // not pass unnoticed.
    c.In1Period = 3;
    c.In2Period = 1;
    c.In3Period = 2;
    c.In1Smoothing = 2;
    c.In2Smoothing = 3;
    c.In3Smoothing = 1;
    c.An1Average = 0;
    c.An2Average = 1;
    c.An3Average = 2;
  });
  return p;
}

// A profile with nothing ticked and every function a frequency measurement.
QVDRV_Profile_t PlainProfile() {
  // The modes, inversions, periods and smoothings stay as set there: IN1 and IN3 detect pulses,
  // and IN2 a contact.
  QVDRV_Profile_t p = InputsProfile(186, false);
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.Uss = 0;
    f.GuardMode = 0;
    f.LoudGuard = 0;
  });
  // With USS off and no counter, the rules have no reason to grey a period or smoothing.
  pages_test::EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
    c.In1Counter = 0;
    c.In2Counter = 0;
    c.In3Counter = 0;
  });
  return p;
}

// The enabling tests compare a snapshot of the whole page with an expected map, so a control that
// changes without being named in the test fails it too.
class InputsPage : public pages_test::PageTest<CQV3Tab6_InConfig> {
 protected:
  // The controls the rules and options touch, enabled or not.
  std::map<int, bool> Rules() const {
    // The voice notice is left out; its text is checked where the options change it.
    std::map<int, bool> out;
    for (int row = 0; row < 3; ++row)
      for (int id : {kStateCombo[row], kFunctionCombo[row], kPeriodCombo[row], kSmoothingCombo[row], kInvertCheck[row],
                     kAveragingCombo[row]})
        out[id] = Enabled(id);
    for (int id : {kUssCheck, kAlarmCheck, kLoudAlarmCheck, kAn1Notice}) out[id] = Enabled(id);
    return out;
  }
  // All enabled but the ids given.
  static std::map<int, bool> AllBut(std::initializer_list<int> greyed) {
    // Builds the same keys as Rules, because the maps must match key for key. A control added to
    // one has to be added to the other.
    std::map<int, bool> out;
    for (int row = 0; row < 3; ++row)
      for (int id : {kStateCombo[row], kFunctionCombo[row], kPeriodCombo[row], kSmoothingCombo[row], kInvertCheck[row],
                     kAveragingCombo[row]})
        out[id] = true;
    for (int id : {kUssCheck, kAlarmCheck, kLoudAlarmCheck, kAn1Notice}) out[id] = true;
    // An id outside the loops above would add a key that Rules does not have, and the comparison
    // would fail.
    for (int id : greyed) out[id] = false;
    return out;
  }
};

TEST(InputsPageTemplate, ControlsCaptionsAndItems) {
  const DialogTemplate* tpl = FindPageTemplate(186);
  ASSERT_NE(tpl, nullptr);
  // Ids are unique within one page only: 1172 is the USS box here and the dual-SIM box on dialog
  // 207.
  std::vector<std::pair<int, std::string>> controls;
  std::map<int, std::vector<std::string>> items;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    controls.emplace_back(c->id, c->text);
    if (c->kind == ControlKind::Combo) items[c->id] = c->items;
  }
  // Used in both lists below, since the notice counts as a control and as a caption.
  const std::string voiceNotice =
      "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку \"Голосовая связь\")";
  EXPECT_EQ(controls, (std::vector<std::pair<int, std::string>>{
                          {1123, ""},
                          {1126, ""},
                          {1129, ""},
                          {1132, ""},
                          {1334, ""},
                          {1124, ""},
                          {1127, ""},
                          {1130, ""},
                          {1133, ""},
                          {1335, ""},
                          {1125, ""},
                          {1128, ""},
                          {1131, ""},
                          {1134, ""},
                          {1336, ""},
                          {1173, "Работа в режиме охранной сигнализации"},
                          {1174, "\"Громкая\" охрана"},
                          {1172, "Подключение УСС"},
                          {1200, ""},
                          {1185, voiceNotice},
                          {1025, ""},
                          {1028, ""},
                          {1035, ""},
                          {1192, "Внимание! Вместо AN1 в отчеты подставляется внешнее питание."},
                      }));
  // The three rows must offer equal lists. A combo missing from the map gives an empty list here
  // and fails the comparison.
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(items[kStateCombo[row]], kStateItems);
    EXPECT_EQ(items[kFunctionCombo[row]], kFunctionItems);
    EXPECT_EQ(items[kPeriodCombo[row]], kPeriodItems);
    EXPECT_EQ(items[kSmoothingCombo[row]], kSmoothingItems);
    EXPECT_EQ(items[kAveragingCombo[row]], kAveragingItems);
  }
  EXPECT_EQ(
      pages_test::CaptionsOf(*tpl),
      (std::vector<std::string>{
          "Режим работы дискретных входов", "Определяемое состояние:", "Дополнительная\nфункция:", "Период\nизмерения:",
          "Коэфф.\nсглаживания:", "Инверсия", "IN1:", "IN2:", "IN3:", voiceNotice, "Усреднение аналоговых входов",
          "AN1: ", "AN2: ", "AN3: ", "Внимание! Вместо AN1 в отчеты подставляется внешнее питание."}));
}

TEST_F(InputsPage, AnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    // Both settings are tried because they grey different controls, and a greyed control must
    // still give back its stored value.
    for (bool uss : {false, true}) {
      const QVDRV_Profile_t p = InputsProfile(seed, uss);
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed << " " << uss;
    }
  }
  EXPECT_TRUE(Messages().empty());  // loading reports nothing
}

TEST_F(InputsPage, LoadShowsEveryFieldAndSaveStoresEveryControl) {
  page.LoadFromProfile(InputsProfile(7, true));
  EXPECT_EQ(Sel(kStateCombo[0]), 1);
  EXPECT_EQ(Sel(kStateCombo[1]), 0);
  EXPECT_EQ(Sel(kFunctionCombo[0]), 1);
  // Codes and indexes agree for periods: stored 3 selects the fourth item, "32 сек".
  EXPECT_EQ(Sel(kPeriodCombo[0]), 3);
  EXPECT_EQ(Sel(kSmoothingCombo[1]), 3);
  EXPECT_TRUE(Checked(kInvertCheck[2]));
  // Averaging lists 3 s first: stored 0 is "90 секунд".
  EXPECT_EQ(Sel(kAveragingCombo[0]), 3);
  EXPECT_EQ(Sel(kAveragingCombo[1]), 2);
  EXPECT_EQ(Sel(kAveragingCombo[2]), 1);
  EXPECT_TRUE(Checked(kUssCheck));
  // The loud alarm is shown as stored, although alarm mode is off in this profile and the box is
  // greyed.
  EXPECT_TRUE(Checked(kLoudAlarmCheck));

  page.LoadFromProfile(PlainProfile());
  // Each change from here on differs from what PlainProfile stores, for instance IN3's state from
  // 1 to 0, so a control that the save misses is noticed.
  Choose(kStateCombo[2], 0);
  Click(kInvertCheck[1]);
  Choose(kFunctionCombo[2], 1);
  Choose(kPeriodCombo[1], 0);
  Choose(kSmoothingCombo[0], 0);
  Choose(kAveragingCombo[0], 0);  // "3 секунды" is stored as 3
  // Ticking the alarm box greys the row combos; the save must still take over what was chosen in
  // them.
  Click(kAlarmCheck);
  // The plain profile again, so that the values checked below can only come from the controls.
  QVDRV_Profile_t p = PlainProfile();
  ASSERT_TRUE(page.SaveToProfile(p));
  const QVDRV_Flags_t f = pages_test::FlagsOf(p);
  const QVDRV_InputCfg_t c = pages_test::InputCfgOf(p);
  EXPECT_EQ(f.In3Mode, 0);
  EXPECT_EQ(f.In2Invert, 1);
  EXPECT_EQ(c.In3Counter, 1);
  EXPECT_EQ(c.In2Period, 0);
  EXPECT_EQ(c.In1Smoothing, 0);
  EXPECT_EQ(c.An1Average, 3);
  EXPECT_EQ(f.GuardMode, 1);
}

TEST_F(InputsPage, ACodeWithoutItemShowsNoSelectionAndKeepsTheCodeUntilChosen) {
  QVDRV_Profile_t p = PlainProfile();
  // The state list has two items, 0 and 1, so code 2 has nothing to select.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.In2Mode = 2; });
  page.LoadFromProfile(p);
  EXPECT_EQ(Sel(kStateCombo[1]), -1);
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).In2Mode, 2);
  // Once an item is chosen, its index replaces the unknown code.
  Choose(kStateCombo[1], 1);
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).In2Mode, 1);
}

TEST_F(InputsPage, TheUssBoxOfALoadShowsTheStoredFunctionsAndAClickChoosesTheCounter) {
  QVDRV_Profile_t p = PlainProfile();
  // USS is on while both functions are still frequency measurements, a state that the click rule
  // would not leave. A load must show it and not correct it, or an unchanged save would alter the
  // profile.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.Uss = 1; });
  page.LoadFromProfile(p);
  EXPECT_EQ(Sel(kFunctionCombo[0]), 0);
  EXPECT_EQ(Sel(kFunctionCombo[1]), 0);
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_TRUE(pages_test::SameBytes(saved, p));
  Click(kUssCheck);
  Click(kUssCheck);  // off and on again: the rule chooses
  // The profile had 0 here; ticking the box, unlike loading it ticked, selects the pulse counter
  // for IN1 and IN2.
  EXPECT_EQ(Sel(kFunctionCombo[0]), 1);
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(pages_test::InputCfgOf(saved).In1Counter, 1);
  EXPECT_EQ(pages_test::InputCfgOf(saved).In2Counter, 1);
}

TEST_F(InputsPage, TheMessagesAtNotifyWnd) {
  page.LoadFromProfile(PlainProfile());
  // Loading this page sends nothing, unlike the GSM page, so the cases start from an empty record.
  ASSERT_TRUE(Messages().empty());
  // The cases run in order on one page without a reload. The loud alarm comes after the alarm,
  // which enables its box.
  struct Case {
    const char* what;
    std::function<void()> act;
    // The messages in the order they must arrive. A state combo first marks the profile changed,
    // then sends the row and the chosen index. IN3 detects pulses already, so choosing the
    // selected item again sends both as well.
    std::vector<Msg> sent;
  } cases[] = {
      {"IN2 pulses", [&] { Choose(kStateCombo[1], 1); }, {kChanged, {WM_QV_INPUT_MODE, 1, 1}}},
      {"IN1 contact", [&] { Choose(kStateCombo[0], 0); }, {kChanged, {WM_QV_INPUT_MODE, 0, 0}}},
      {"IN3 pulses", [&] { Choose(kStateCombo[2], 1); }, {kChanged, {WM_QV_INPUT_MODE, 2, 1}}},
      {"period", [&] { Choose(kPeriodCombo[2], 1); }, Changes(1)},
      {"smoothing", [&] { Choose(kSmoothingCombo[0], 2); }, Changes(1)},
      {"AN1", [&] { Choose(kAveragingCombo[0], 2); }, Changes(1)},
      {"AN2", [&] { Choose(kAveragingCombo[1], 2); }, Changes(1)},
      {"AN3", [&] { Choose(kAveragingCombo[2], 2); }, Changes(1)},
      {"inversion", [&] { Click(kInvertCheck[0]); }, Changes(1)},
      // Silent in the description; every user change marks the profile.
      {"function", [&] { Choose(kFunctionCombo[0], 1); }, Changes(1)},
      {"USS", [&] { Click(kUssCheck); }, Changes(1)},
      {"alarm", [&] { Click(kAlarmCheck); }, Changes(1)},
      {"loud alarm", [&] { Click(kLoudAlarmCheck); }, Changes(1)},
  };
  for (const auto& c : cases) {
    // Forgets the messages of the case before, so that the list holds just those of this action.
    ClearMessages();
    c.act();
    EXPECT_EQ(Messages(), c.sent) << c.what;
  }
}

TEST_F(InputsPage, EnablingRules) {
  page.LoadFromProfile(PlainProfile());
  // The loud alarm depends on alarm mode, which is off in this profile.
  EXPECT_EQ(Rules(), AllBut({kLoudAlarmCheck}));

  // A pulse counter needs no period or smoothing.
  Choose(kFunctionCombo[1], 1);
  EXPECT_EQ(Rules(), AllBut({kLoudAlarmCheck, kPeriodCombo[1], kSmoothingCombo[1]}));
  // Back to a frequency measurement, so that the USS step below starts with no counter in IN2.
  Choose(kFunctionCombo[1], 0);

  // USS forces IN1 and IN2 to count pulses and greys them.
  Click(kUssCheck);
  EXPECT_EQ(Sel(kFunctionCombo[0]), kPulseCounter);
  EXPECT_EQ(Sel(kFunctionCombo[1]), kPulseCounter);
  EXPECT_EQ(Rules(), AllBut({kLoudAlarmCheck, kFunctionCombo[0], kFunctionCombo[1], kPeriodCombo[0], kPeriodCombo[1],
                             kSmoothingCombo[0], kSmoothingCombo[1]}));
  // Turning USS off releases the two function combos but does not restore their old choice, so the
  // counter rule goes on greying their periods and smoothings.
  Click(kUssCheck);
  EXPECT_EQ(Rules(), AllBut({kLoudAlarmCheck, kPeriodCombo[0], kPeriodCombo[1], kSmoothingCombo[0],
                             kSmoothingCombo[1]}));  // the functions stay counters

  // Alarm mode greys every input row and USS; the loud alarm box is enabled.
  Click(kAlarmCheck);
  // Averaging is left enabled too: alarm mode concerns the discrete inputs, not AN1 to AN3.
  std::map<int, bool> alarm = AllBut({kUssCheck});
  for (int row = 0; row < 3; ++row)
    for (int id : {kStateCombo[row], kFunctionCombo[row], kPeriodCombo[row], kSmoothingCombo[row]}) alarm[id] = false;
  EXPECT_EQ(Rules(), alarm);
  EXPECT_TRUE(Enabled(kInvertCheck[0]));  // the inversion boxes are not the rules' business
}

TEST_F(InputsPage, ModelOptionSequencesGreyWhileAnyFlagIsSet) {
  page.LoadFromProfile(PlainProfile());
  // The options replace the notice's text: it names IN2 while a flag is set and IN3 once both are
  // clear.
  const char* in2 = "Вход IN2 используется для исходящего голосового выхода\n(смотри закладку \"Голосвая связь\")";
  const char* in3 = "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку \"Голосвая связь\")";
  // Greyed by each of the two flags. What only one of them greys is added below: the IN3 inversion
  // by b, the AN1 averaging by a.
  const std::initializer_list<int> byEither = {kStateCombo[2],     kFunctionCombo[2],  kPeriodCombo[2],
                                               kAveragingCombo[1], kAveragingCombo[2], kAn1Notice,
                                               kAlarmCheck,        kLoudAlarmCheck};
  std::map<int, bool> underB = AllBut(byEither);
  underB[kInvertCheck[2]] = false;
  std::map<int, bool> underA = AllBut(byEither);
  underA[kAveragingCombo[0]] = false;
  // With both flags set, the greyed controls are the union of the two sets.
  std::map<int, bool> underBoth = underA;
  underBoth[kInvertCheck[2]] = false;
  // Alarm mode is still off here, so the loud alarm box stays enabled only until the rules run
  // again, as after the next load.
  std::map<int, bool> cleared = AllBut({});  // the options enable the loud alarm box

  struct Step {
    int a, b;
    std::map<int, bool> enabled;
    const char* notice;
  } steps[] = {
      {0, 1, underB, in2},
      {1, 0, underA, in2},
      {1, 1, underBoth, in2},
      {0, 0, cleared, in3},
  };
  // Each step starts from the state of the one before: going from b to a must release the IN3
  // inversion and grey the AN1 averaging.
  for (const auto& s : steps) {
    page.SetModelOptions(s.a, s.b);
    EXPECT_EQ(Rules(), s.enabled) << s.a << s.b;
    EXPECT_EQ(Text(kVoiceInputNotice), s.notice);
  }

  // The same values again change nothing.
  page.SetModelOptions(0, 1);
  // Enabled by hand as a marker: a repeated call that did its work again would grey it.
  EnableWindow(GetDlgItem(h, kStateCombo[2]), true);
  page.SetModelOptions(0, 1);
  EXPECT_TRUE(Enabled(kStateCombo[2]));
  // Changing the options is not an edit of the profile, so the main window hears nothing.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(InputsPage, TheRulesKeepIn3GreyedUnderEitherFlag) {
  page.LoadFromProfile(PlainProfile());
  page.SetModelOptions(0, 1);
  // USS itself concerns IN1 and IN2; without the flags in the rules this click would enable the
  // IN3 combos again.
  Click(kUssCheck);  // re-applies the rules, which see flag b too
  EXPECT_FALSE(Enabled(kStateCombo[2]));
  EXPECT_FALSE(Enabled(kFunctionCombo[2]));
  EXPECT_FALSE(Enabled(kPeriodCombo[2]));
  EXPECT_TRUE(Enabled(kSmoothingCombo[2]));  // flag b never greys it
  EXPECT_TRUE(Enabled(kAveragingCombo[0]));
  // A load also runs the rules and must not lift the greying either.
  page.LoadFromProfile(PlainProfile());
  EXPECT_FALSE(Enabled(kStateCombo[2]));
  page.SetModelOptions(1, 0);
  // Under flag a the load matters: SetModelOptions alone leaves the IN3 smoothing enabled, and the
  // rules that the load runs grey it.
  page.LoadFromProfile(PlainProfile());
  EXPECT_FALSE(Enabled(kSmoothingCombo[2]));
  EXPECT_FALSE(Enabled(kAveragingCombo[0]));
  page.SetModelOptions(0, 0);
  page.LoadFromProfile(PlainProfile());
  // With both flags clear and a fresh load nothing of the greying remains but the loud alarm's own
  // rule.
  EXPECT_EQ(Rules(), AllBut({kLoudAlarmCheck}));
}

TEST_F(InputsPage, TheAn1NoticeIsRed) {
  // The tab host shows and hides the notices; they start hidden.
  EXPECT_FALSE(Shown(kAn1Notice));
  EXPECT_FALSE(Shown(kVoiceInputNotice));
  EXPECT_EQ(TextColor(kAn1Notice), RGB(220, 0, 0));
  // The red belongs to the AN1 notice alone; the colour must not spread to the other one.
  EXPECT_NE(TextColor(kVoiceInputNotice), RGB(220, 0, 0));
}

}  // namespace
}  // namespace qv
