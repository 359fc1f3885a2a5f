// The ST recording page (dialog 216): template, loads and saves with the
// speed, course and minimum-interval rules, the IN1..IN8 edges and their
// icons, the panic notice, the model options and the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edge_page_fixture.h"
#include "pages/st_tab2_registrator.h"
#include "resources/dialogs.h"
#include "resources/st_recording_dialog.h"

namespace qv {
namespace {

using namespace pages_test;
using namespace resources;
using namespace resources::recording_page;
namespace st = resources::st_recording_page;

using Texts = std::vector<std::string>;

// The fixture for the page: Plain gives a profile whose edges, ST input modes and panic input are
// known while the rest varies with the seed, and Saved writes the page's current state over a copy
// of a given profile.
class StRecording : public EdgePageTest<CQVSTTab2_Registrator> {
 public:
  // Discrete inputs, every edge box clear, the panic button on none.
  QVDRV_Profile_t Plain(uint32_t seed) {
    QVDRV_Profile_t p = RandomProfile(seed, kExtMarkerValid);
    EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
      c.StIn1Edges = c.StIn2Edges = c.StIn3Edges = c.StIn4Edges = 0;
      c.StIn5Edges = c.StIn6Edges = c.StIn7Edges = c.StIn8Edges = 0;
    });
    EditFlags(p, [](QVDRV_Flags_t& f) {
      f.StIn1Mode = f.StIn2Mode = f.StIn3Mode = f.StIn4Mode = f.StIn5Mode = 0;
      // The panic input is an index into the list's four items: 0 to 2 are IN1 to IN3, and 3 is
      // none.
      f.PanicInput = 3;
    });
    return p;
  }
  QVDRV_Profile_t Saved(const QVDRV_Profile_t& in) {
    // The save writes into an existing profile, so out begins as a copy of in, and a field the
    // page does not write keeps the value of in.
    QVDRV_Profile_t out = in;
    EXPECT_TRUE(page.SaveToProfile(out));
    return out;
  }
};

// What a profile should look like after a load and a save without edits. ZeroSpeed becomes 2, and
// the two edits that set nothing pass the flags and the input configuration through the same
// helpers as the other tests, so whatever these do when writing back is on the expected side as
// well.
QVDRV_Profile_t Normalised(QVDRV_Profile_t p) {
  p.ZeroSpeed = 2;
  EditFlags(p, [](QVDRV_Flags_t&) {});
  EditInputCfg(p, [](QVDRV_InputCfg_t&) {});
  return p;
}

TEST(StRecordingTemplate, IdsCaptionsItemsAndSize) {
  const platform::DialogTemplate* tpl = FindDialog(216);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->width, 410);
  EXPECT_EQ(tpl->height, 218);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(TemplateControl(*tpl, kAnModeCombo[n])->items, (Texts{"изменение", "порог"}));
  // The order of these items matters, because the selected index is what the profile stores as its
  // panic input.
  EXPECT_EQ(TemplateControl(*tpl, kPanicCombo)->items,
            (Texts{"  Вход IN1", "   Вход IN2", "   Вход IN3", "   Не задана"}));
  EXPECT_EQ(TemplateControl(*tpl, kCounterBox)->text, "При изменении одного из счетчиков IN1..IN8 на ");
  EXPECT_EQ(TemplateControl(*tpl, kMinIntervalBox)->text, "и не чаще, чем: ");
  EXPECT_EQ(TemplateControl(*tpl, kPanicNotice)->text,
            "Необходимо задать регистрацию\r\nсобытия на соответствующем входе");
  // Each of the eight inputs has two icons and two check boxes: the upper icon goes with the
  // falling box and the lower icon with the rising box.
  for (int n = 0; n < 8; ++n) {
    for (int id : {st::kUpperIcon[n], st::kLowerIcon[n]}) {
      const platform::ControlTemplate* icon = TemplateControl(*tpl, id);
      ASSERT_NE(icon, nullptr) << id;
      EXPECT_EQ(icon->kind, platform::ControlKind::Icon);
      // Without the notify style, clicks on a static icon control would not reach the dialog, and
      // the icons could not toggle their boxes.
      EXPECT_TRUE(icon->flags & platform::style::Notify) << id;
    }
    for (int id : {st::kFallingBox[n], st::kRisingBox[n]}) {
      ASSERT_NE(TemplateControl(*tpl, id), nullptr) << id;
      EXPECT_EQ(TemplateControl(*tpl, id)->kind, platform::ControlKind::Check) << id;
      EXPECT_EQ(TemplateControl(*tpl, id)->text, "") << id;
    }
  }
}

TEST_F(StRecording, AnUnchangedSaveGivesEveryByteBackButTheMarker) {
  for (uint32_t seed : {1u, 2u, 3u, 41u}) {
    // Both marker values are tried because the result must be the same: the save leaves ZeroSpeed
    // at 2 whatever the profile held before.
    for (uint32_t marker : {0u, kExtMarkerValid}) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(marker));
      const QVDRV_Profile_t in = RandomProfile(seed, marker);
      QVDRV_Profile_t out;
      EXPECT_TRUE(LoadSave(in, out));
      EXPECT_EQ(DifferentBytes(out, Normalised(in)), std::vector<size_t>{});
      EXPECT_EQ(out.ZeroSpeed, 2);
    }
  }
}

TEST_F(StRecording, EdgeBoxesAreTheStEdgeBitsAndAnModeListsChangeFirst) {
  QVDRV_Profile_t in = Plain(5);
  // In an edge field the value 1 is rising and 2 is falling, so 3 ticks both boxes. IN1 = 1 ticks
  // 1027 and not 1028, and IN6 = 2 ticks 1038 and not 1037.
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) {
    c.StIn1Edges = 1;  // rising
    c.StIn6Edges = 2;  // falling
    c.StIn8Edges = 3;
    c.An1ByChange = 1;
    c.An2ByChange = 0;
  });
  page.LoadFromProfile(in);
  EXPECT_TRUE(Checked(1027));
  EXPECT_FALSE(Checked(1028));
  EXPECT_TRUE(Checked(1038));
  EXPECT_FALSE(Checked(1037));
  EXPECT_TRUE(Checked(1041) && Checked(1042));
  // The list runs opposite to the field: its first item is recording by change, so ByChange 1
  // selects index 0 and ByChange 0 selects index 1.
  EXPECT_EQ(Sel(kAnModeCombo[0]), 0);
  EXPECT_EQ(Sel(kAnModeCombo[1]), 1);
  SetCheck(1300, true);  // IN5 rising
  Choose(kAnModeCombo[0], 1);
  // IN5 and AN1 were edited on the page while IN6 and IN8 were not, so one save shows both that
  // edits arrive and that their neighbours in the same configuration stay.
  const QVDRV_InputCfg_t c = InputCfgOf(Saved(in));
  EXPECT_EQ(c.StIn5Edges, 1);
  EXPECT_EQ(c.StIn6Edges, 2);
  EXPECT_EQ(c.StIn8Edges, 3);
  EXPECT_EQ(c.An1ByChange, 0);
}

TEST_F(StRecording, SpeedAndCourseConvertByTheirRules) {
  struct Case {
    int stored;
    const char* typed;  // nullptr: left as loaded
    const char* shown;
    int saved;
    const char* shownAgain;
  };
  // The edit shows another unit than the byte holds, and both directions give whole numbers. A
  // loaded 5 shows 9 and saves as 5 again if left alone; a typed 100 is stored as 53 and comes
  // back as 98.
  const Case speeds[] = {{5, nullptr, "9", 5, "9"}, {5, "100", "9", 53, "98"}, {0, "0", "0", 0, "0"}};
  for (const Case& k : speeds) {
    SCOPED_TRACE(k.stored);
    QVDRV_Profile_t in = Plain(6);
    in.SpeedDelta = static_cast<uint8_t>(k.stored);
    page.LoadFromProfile(in);
    EXPECT_EQ(Text(kSpeedEdit), k.shown);
    if (k.typed) Type(kSpeedEdit, k.typed);
    const QVDRV_Profile_t out = Saved(in);
    EXPECT_EQ(out.SpeedDelta, k.saved);
    // Loading the saved profile shows what the user will see next time, which can be less than
    // what was typed.
    page.LoadFromProfile(out);
    EXPECT_EQ(Text(kSpeedEdit), k.shownAgain);
  }
  QVDRV_Profile_t in = Plain(7);
  page.LoadFromProfile(in);
  // The course is stored halved without the fraction: 45 / 2 gives 22, which loads as 44.
  Type(kCourseEdit, "45");
  QVDRV_Profile_t out = Saved(in);
  EXPECT_EQ(out.CourseDelta, 22);
  page.LoadFromProfile(out);
  EXPECT_EQ(Text(kCourseEdit), "44");
  // 512 / 2 is 256, one more than a byte can hold, so the save is refused instead of wrapping
  // round to 0.
  Type(kCourseEdit, "512");
  EXPECT_FALSE(page.SaveToProfile(out));
}

TEST_F(StRecording, UncheckingTheMinimumIntervalClearsGreysAndStoresZero) {
  QVDRV_Profile_t in = Plain(8);
  in.MinInterval = 30;
  page.LoadFromProfile(in);
  EXPECT_TRUE(Checked(kMinIntervalBox));
  EXPECT_EQ(Text(kMinIntervalEdit), "30");
  // Unticking the box writes 0 into the edit and greys it, and the next save stores that 0
  // although the profile held 30.
  UserClick(kMinIntervalBox);
  EXPECT_EQ(Text(kMinIntervalEdit), "0");
  EXPECT_FALSE(Enabled(kMinIntervalEdit));
  EXPECT_EQ(Saved(in).MinInterval, 0);
  // A loaded wider value stays; a typed one beyond the byte is refused.
  in.MinInterval = 300;
  page.LoadFromProfile(in);
  // The field is wider than a byte. As the text was not edited, the stored 300 is given back and
  // the limit of 255 is not applied to it.
  EXPECT_EQ(Saved(in).MinInterval, 300);
  Type(kMinIntervalEdit, "256");
  QVDRV_Profile_t out = in;
  EXPECT_FALSE(page.SaveToProfile(out));
}

TEST_F(StRecording, TheRedNoticeShowsWhileThePanicInputRecordsNoEdge) {
  page.LoadFromProfile(Plain(9));
  EXPECT_FALSE(Shown(kPanicNotice));
  // Plain leaves every edge box clear, so choosing IN1 as the panic input names an input that
  // records nothing, and the notice appears.
  Choose(kPanicCombo, 0);
  EXPECT_TRUE(Shown(kPanicNotice));
  EXPECT_EQ(TextColor(kPanicNotice), kWarningColor);
  UserClick(1027);
  EXPECT_FALSE(Shown(kPanicNotice));
  // The second click unticks the rising box again, and the icon then ticks the falling one: either
  // edge of the panic input is enough to hide the notice.
  UserClick(1027);
  Press(st::kUpperIcon[0]);
  EXPECT_FALSE(Shown(kPanicNotice));
  // With no panic input chosen there is nothing to warn about.
  Choose(kPanicCombo, 3);
  EXPECT_FALSE(Shown(kPanicNotice));
  Choose(kPanicCombo, 1);
  // The profile passed in has the panic input 3, so a 1 in the result was written by the page from
  // the list selection, IN2.
  EXPECT_EQ(FlagsOf(Saved(Plain(9))).PanicInput, 1);
}

TEST_F(StRecording, IconsFollowTheStInputModesAndIconClicksToggleTheirBoxes) {
  QVDRV_Profile_t in = Plain(10);
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) { c.StIn1Edges = 1; });
  EditFlags(in, [](QVDRV_Flags_t& f) {
    f.StIn3Mode = 1;
    f.In1Mode = 1;  // the GSM mode is not this page's
  });
  page.LoadFromProfile(in);
  // An icon shows two things: its shape tells a pulse input from a discrete one, and its on or off
  // form follows the box of that edge. IN1 stays discrete although In1Mode is 1, and IN3 turns to
  // pulse icons through StIn3Mode.
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconRisingOn);
  EXPECT_EQ(IconOf(st::kUpperIcon[0]), kIconFallingOff);
  EXPECT_EQ(IconOf(st::kUpperIcon[2]), kIconPulseFallingOff);
  EXPECT_EQ(IconOf(st::kLowerIcon[2]), kIconPulseRisingOff);

  ClearMessages();
  page.SetInputMode(0, 1);
  EXPECT_EQ(ChangeCount(), 2u);  // the refresh and one more
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconPulseRisingOn);
  ClearMessages();
  // The index -1 names no input: the refresh and its notice are left out and one notice is still
  // sent.
  page.SetInputMode(-1, 1);
  EXPECT_EQ(ChangeCount(), 1u);
  ClearMessages();
  // Index 6 does bring a refresh, and the IN1 icon stays a pulse one, so the mode set by the
  // earlier call is kept between calls.
  page.SetInputMode(6, 1);
  EXPECT_EQ(ChangeCount(), 2u);
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconPulseRisingOn);

  // IN6: the icon toggles its box and notifies, the box itself does not.
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    // The boxes are not all clear at this point, since IN1 was loaded with its rising edge, so
    // each click is compared with the state read just before it.
    const bool upper = Checked(st::kFallingBox[n]);
    const bool lower = Checked(st::kRisingBox[n]);
    ClearMessages();
    Press(st::kUpperIcon[n]);
    EXPECT_EQ(Checked(st::kFallingBox[n]), !upper);
    EXPECT_EQ(ChangeCount(), 1u);
    // No clearing in between: the count above covers the upper icon alone, and the lower icon is
    // checked for its box only.
    Press(st::kLowerIcon[n]);
    EXPECT_EQ(Checked(st::kRisingBox[n]), !lower);
  }
  ClearMessages();
  // Box 1038 is the falling box of IN6, whose click must send nothing at all, while the click on
  // the rising box of IN1 sends one notice.
  UserClick(1038);
  EXPECT_EQ(Messages(), std::vector<Msg>{});
  UserClick(1027);
  EXPECT_EQ(Messages(), Changes(1));
}

TEST_F(StRecording, ModelOptionsGreyIn3AndTheAnRowsAndSwitchTheCounterCaption) {
  QVDRV_Profile_t in = Plain(11);
  // With the three AN boxes clear the load greys their rows, so any row found enabled later was
  // enabled by the model options.
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) { c.An1Record = c.An2Record = c.An3Record = 0; });
  page.LoadFromProfile(in);
  const std::vector<int> greyed = {1032, 1031, 1052, 1046, 1011, 1012, 1019, 1015, 1017, 1020, 1016, 1018, 1021};
  EXPECT_FALSE(Enabled(1012));
  // Option 0 on a freshly loaded page leaves the caption at IN1..IN8. The same call made after
  // option 1 gives IN1..IN3, so the text depends on what was set before.
  page.SetModelOptions(0);
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN8 на ");
  page.SetModelOptions(1);
  for (int id : greyed) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN2 на ");
  page.SetModelOptions(0);
  // Leaving option 1 enables the whole set, including the controls whose AN boxes are clear.
  for (int id : greyed) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN3 на ");
  // Until the next load, which applies the AN boxes again.
  page.LoadFromProfile(in);
  EXPECT_FALSE(Enabled(1012));
  EXPECT_FALSE(Enabled(1019));
}

TEST_F(StRecording, EachBoxEnablesItsControlAndEveryChangeNotifies) {
  page.LoadFromProfile(Plain(12));
  // Each pair is a box and the control it enables. The first state comes from the seeded profile,
  // so the loop compares the control with its box before and after the click instead of expecting
  // a fixed value.
  const std::pair<int, int> follows[] = {{1003, 1005}, {1004, 1007}, {1008, 1010}, {1013, 1014},
                                         {1022, 1023}, {1011, 1019}, {1015, 1020}, {1016, 1021}};
  for (auto [box, control] : follows) {
    SCOPED_TRACE(box);
    const bool before = Checked(box);
    EXPECT_EQ(Enabled(control), before);
    ClearMessages();
    UserClick(box);
    EXPECT_EQ(Enabled(control), !before);
    EXPECT_EQ(Messages(), Changes(1));
  }
  // The edits are typed into whether they are enabled or not at this point, and 1006 is an edit
  // without a box in the pairs above. Each one sends a single notice.
  for (int id : {1010, 1014, 1005, 1007, 1006, 1019, 1020, 1021, 1023}) {
    ClearMessages();
    Type(id, "7");
    EXPECT_EQ(Messages(), Changes(1)) << id;
  }
  ClearMessages();
  Choose(kAnModeCombo[2], 1);
  EXPECT_EQ(Messages(), Changes(1));
  // A load leaves several notices and nothing else.
  ClearMessages();
  page.LoadFromProfile(Plain(13));
  // How many notices a load sends is left open upwards; the loop below fixes their kind.
  EXPECT_GE(ChangeCount(), 5u);
  for (const Msg& m : Messages()) EXPECT_EQ(m, kChanged);
}

}  // namespace
}  // namespace qv
