// The ST input configuration page (dialog 215): template, load and save of
// every field with the averaging form and the state normalisation, the
// enabling rules and the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "edge_page_fixture.h"
#include "pages/page_factory.h"
#include "pages/st_inputs_page.h"
#include "raw_profile.h"
#include "resources/st_inputs_page_dialog.h"
#include "resources/st_pages_dialogs.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::st_inputs_page;
using pages_test::Changes;
using pages_test::Msg;

// Every field of the page away from its default, state codes 0..1 only.
QVDRV_Profile_t InputsProfile(uint32_t seed = 215) {
  // The seed fills the whole profile; the fields set below then get fixed values, on which the
  // tests can state literal expectations whatever the seed is.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.StIn1Mode = 1;
    f.StIn2Mode = 0;
    f.StIn3Mode = 1;
    f.StIn4Mode = 0;
    f.StIn5Mode = 1;
    f.StIn6Mode = 1;
    f.StIn7Mode = 0;
    f.StIn8Mode = 1;
    // Uss is 0 while both guard flags are 1, so the load test sees one alarm box clear and two
    // checked.
    f.Uss = 0;
    f.GuardMode = 1;
    f.LoudGuard = 1;
  });
  pages_test::EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
    // Averages are stored in reverse of the list order, item = 3 - stored: 3 selects item 0, 0
    // selects item 3 and 1 selects item 2.
    c.StAn1Average = 3;
    c.StAn2Average = 0;
    c.StAn3Average = 1;
    c.StIn1Counter = 0;
    c.StIn2Counter = 1;
    c.StIn3Period = 3;
    c.StIn8Smoothing = 2;
  });
  return p;
}

class StInputsPage : public pages_test::EdgePageTest<CQVSTTab6_InConfig> {
 public:
  void SetUp() override {
    // The override hides the base version, so it has to call it, and does so before the layout is
    // applied to the page.
    EdgePageTest::SetUp();
    pages_test::ApplyLayout(page, 7, 107);
  }
};

TEST(StInputsPageTemplate, ControlsAndCaptions) {
  const DialogTemplate* tpl = FindPageTemplate(215);
  ASSERT_NE(tpl, nullptr);
  const std::vector<int> ids = pages_test::IdsOf(*tpl);
  // Eight rows of four combos. Only the presence of an id is checked here, not its place in the
  // template.
  for (int input = 0; input < 8; ++input)
    for (int id : {kStateCombo[input], kFunctionCombo[input], kPeriodCombo[input], kSmoothingCombo[input]})
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  for (int id : {1172, 1173, 1174, 1200, 1185, 1025, 1028, 1035, 1192})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  const std::vector<std::string> captions = pages_test::CaptionsOf(*tpl);
  for (const char* text : {"Режим работы дискретных входов", "Определяемое состояние:", "Дополнительная функция:",
                           "Период\nизмерения:", "Коэфф.\nсглаживания:", "IN1:", "IN8:",
                           "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку "
                           "\"Голосовая связь\")",
                           "Усреднение аналоговых входов",
                           "AN1: ", "AN2: ", "AN3: ", "Внимание! Вместо AN1 в отчеты подставляется внешнее питание."})
    EXPECT_NE(std::find(captions.begin(), captions.end(), text), captions.end()) << text;
}

TEST_F(StInputsPage, LoadShowsAndAnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t p = InputsProfile(seed);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed;
  }
  page.LoadFromProfile(InputsProfile());
  // State of IN1 and IN2, function of IN2, period of IN3 and smoothing of IN8, each showing the
  // value InputsProfile stored. Apart from the averages, the item index is the stored code.
  EXPECT_EQ(Sel(1284), 1);
  EXPECT_EQ(Sel(1285), 0);
  EXPECT_EQ(Sel(1288), 1);
  EXPECT_EQ(Sel(1292), 3);
  EXPECT_EQ(Sel(1154), 2);
  EXPECT_EQ(Items(1025)[Sel(1025)], "3 секунды");  // stored 3
  EXPECT_EQ(Items(1028)[Sel(1028)], "90 секунд");  // stored 0
  EXPECT_EQ(Items(1035)[Sel(1035)], "30 секунд");
  EXPECT_TRUE(Checked(1173));
  EXPECT_TRUE(Checked(1174));
  EXPECT_FALSE(Checked(1172));
}

TEST_F(StInputsPage, StateCodesTwoAndThreeShowNothingAndAreKept) {
  QVDRV_Profile_t p = InputsProfile();
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    // Two bits can hold 0..3 but the list has no items for 2 and 3, so the combos must stay empty
    // and not fall back on item 0.
    f.StIn2Mode = 2;
    f.StIn7Mode = 3;
  });
  page.LoadFromProfile(p);
  EXPECT_EQ(Sel(1285), -1);
  EXPECT_EQ(Sel(1147), -1);
  QVDRV_Profile_t saved = ExpectSaveGivesBack(p);
  Choose(1285, 0);
  ASSERT_TRUE(page.SaveToProfile(saved));
  // Built from the loaded profile with IN2 alone changed, so the comparison also demands that IN7
  // keeps its code 3 while another input is edited.
  QVDRV_Profile_t expected = p;
  pages_test::EditFlags(expected, [](QVDRV_Flags_t& f) { f.StIn2Mode = 0; });
  EXPECT_TRUE(pages_test::SameBytes(expected, saved));
}

// Raw bytes everywhere (GSM input words, ExtFlags, Flags292 included): an
// unchanged save gives every byte back; one choice changes its own bits.
TEST_F(StInputsPage, UnchangedSaveOfRawBytesGivesEveryByteBackAndAChoiceOnlyItsBits) {
  struct Edit {
    int id, index;
    // The word's offset plus the bit number divided by 8, low byte first: word 244 bit 20 gives
    // 244 + 2 = 246, and word 252 bits 30..31 give 252 + 3 = 255.
    size_t at;  // the profile byte that may change
  } edits[] = {
      {1285, 1, 372},  // IN2 state: Flags372 bits 2..3
      {1144, 1, 246},  // IN6 function: word 244 bit 20
      {1145, 2, 253},  // IN6 period: word 252 bits 10..11
      {1154, 1, 255},  // IN8 smoothing: word 252 bits 30..31
      {1028, 2, 249},  // AN2 averaging: word 248 bits 8..9
  };
  for (uint32_t seed : pages_test::kRawSeeds) {
    const QVDRV_Profile_t p = pages_test::RawProfile(seed);
    QVDRV_Profile_t saved;
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{}) << seed;
    for (const Edit& e : edits) {
      // Loaded again for each edit, so the byte found belongs to this choice alone.
      page.LoadFromProfile(p);
      // Raw bytes may already hold the wanted item, and choosing it again would change nothing and
      // fail the one-byte check. The item before it is taken then; as the indexes in the table
      // start at 1, that item exists.
      Choose(e.id, Sel(e.id) == e.index ? e.index - 1 : e.index);
      saved = p;
      ASSERT_TRUE(page.SaveToProfile(saved));
      EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{e.at}) << seed << " " << e.id;
    }
  }
}

TEST_F(StInputsPage, TheAlarmBoxesAreGreyedAndTheFunctionDrivesItsRow) {
  QVDRV_Profile_t p = InputsProfile();
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.Uss = 1; });  // not kept: closes nothing
  // Frequency rows need a period and a smoothing, counter rows do not. IN1 to IN4 get both kinds,
  // so the map below shows open and greyed cells side by side.
  pages_test::EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
    c.StIn1Counter = 0;  // frequency
    c.StIn2Counter = 1;  // counter
    c.StIn3Counter = 1;
    c.StIn4Counter = 0;
  });
  page.LoadFromProfile(p);
  // The boxes stay disabled even with Uss set, and the tooltip tells the user why.
  for (int id : {1172, 1173, 1174}) {
    EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(ToolTip(id), resources::kNotKeptByControllerTip) << id;
  }
  EXPECT_EQ(EnabledOf({1287, 1290, 1293, 1288, 1291, 1294, 1289, 1292, 1136, 1137}),
            (std::map<int, bool>{{1287, true},
                                 {1290, true},
                                 {1293, true},
                                 {1288, true},
                                 {1291, false},
                                 {1294, false},
                                 {1289, true},
                                 {1292, false},
                                 {1136, true},
                                 {1137, true}}));
  // The function choice drives its row's period and smoothing.
  Choose(1140, 1);
  EXPECT_FALSE(Enabled(1141));
  EXPECT_FALSE(Enabled(1142));
  Choose(1140, 0);
  EXPECT_TRUE(Enabled(1141));
  EXPECT_TRUE(Enabled(1142));
}

// A state choice sends two messages in a fixed order: the general change, then WM_QV_INPUT_MODE
// with the input counted from zero and the new state. IN2 set to item 1 gives (1, 1), IN8 set to
// item 0 gives (7, 0).
TEST_F(StInputsPage, MessagesOfChangesAndNoneFromALoad) {
  page.LoadFromProfile(InputsProfile());
  EXPECT_TRUE(Messages().empty());
  Choose(1285, 1);  // IN2 "Детектор импульсов"
  EXPECT_EQ(Messages(), (std::vector<Msg>{pages_test::kChanged, {WM_QV_INPUT_MODE, 1, 1}}));
  ClearMessages();
  Choose(1151, 0);  // IN8
  EXPECT_EQ(Messages(), (std::vector<Msg>{pages_test::kChanged, {WM_QV_INPUT_MODE, 7, 0}}));
  ClearMessages();
  // Function, period, smoothing and averaging send the general change only. The first choice turns
  // IN1 into a counter, and the choices in its period and smoothing are still reported.
  for (int id : {1287, 1290, 1293, 1025, 1028, 1035}) Choose(id, 1);
  EXPECT_EQ(Messages(), Changes(6));
  // Averaging stored as 3 - item; a load repeats nothing.
  QVDRV_Profile_t saved = InputsProfile();
  ASSERT_TRUE(page.SaveToProfile(saved));
  const QVDRV_InputCfg_t c = pages_test::InputCfgOf(saved);
  // Item 1 was chosen in both averages: 3 - 1 = 2.
  EXPECT_EQ(c.StAn1Average, 2);
  EXPECT_EQ(c.StAn2Average, 2);
  // The two state choices made earlier in this test must land in the same save.
  EXPECT_EQ(pages_test::FlagsOf(saved).StIn2Mode, 1);
  EXPECT_EQ(pages_test::FlagsOf(saved).StIn8Mode, 0);
  ClearMessages();
  page.LoadFromProfile(saved);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StInputsPage, ModelOptionChangesNothing) {
  page.LoadFromProfile(InputsProfile());
  // Taken after the load and before the option is set, with plain fields and the greyed boxes
  // together, so an option that opens or closes either would show.
  const std::map<int, bool> before = EnabledOf({1284, 1287, 1290, 1025, 1172, 1173, 1174});
  page.SetModelOptions(1);
  EXPECT_EQ(EnabledOf({1284, 1287, 1290, 1025, 1172, 1173, 1174}), before);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace qv
