// The ST recording page (dialog 216): template, loads and saves with the
// speed, course and minimum-interval rules, the IN1..IN8 edges and their
// icons, the panic notice, the model options and the messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edge_page_fixture.h"
#include "pages/page_factory.h"
#include "pages/st_registrator_page.h"
#include "resources/st_pages_dialogs.h"
#include "resources/st_recording_dialog.h"

namespace qv {
namespace {

using namespace pages_test;
using namespace resources;
using namespace resources::recording_page;
namespace st = resources::st_recording_page;

using Texts = std::vector<std::string>;

// The fixture for the page under a given layout. Some controls belong to fields that this layout
// does not carry, so the tests look at three things together: which controls are greyed, which
// bytes a save may touch, and which notices are sent.
class StRecording : public EdgePageTest<CQVSTTab2_Registrator> {
 public:
  // The base class sets up the page first; the layout is then applied to it before a test loads a
  // profile.
  void SetUp() override {
    EdgePageTest::SetUp();
    ApplyLayout(page, 7, 107);
  }
  // Discrete inputs, every edge box clear, the panic button on none.
  QVDRV_Profile_t Plain(uint32_t seed) {
    // The other fields keep their random contents, so a test that starts here still runs over
    // varied data and sets just the fields it depends on.
    QVDRV_Profile_t p = RandomProfile(seed, kExtMarkerValid);
    EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
      c.StIn1Edges = c.StIn2Edges = c.StIn3Edges = c.StIn4Edges = 0;
      c.StIn5Edges = c.StIn6Edges = c.StIn7Edges = c.StIn8Edges = 0;
    });
    EditFlags(p, [](QVDRV_Flags_t& f) {
      f.StIn1Mode = f.StIn2Mode = f.StIn3Mode = f.StIn4Mode = f.StIn5Mode = 0;
      // The value 3 is the list's last item, no panic input; 0 to 2 stand for IN1 to IN3.
      f.PanicInput = 3;
    });
    return p;
  }
  QVDRV_Profile_t Saved(const QVDRV_Profile_t& in) {
    // A field the page does not write comes out with the value of in, which is why tests can pass
    // a profile other than the loaded one to see who set a field.
    QVDRV_Profile_t out = in;
    EXPECT_TRUE(page.SaveToProfile(out));
    return out;
  }
};

// The one byte a save sets on purpose.
QVDRV_Profile_t WithMarker(QVDRV_Profile_t p) {
  // Written to the expected side of the byte comparisons, so that this one deliberate change does
  // not count as a difference.
  p.ZeroSpeed = 2;
  return p;
}

// Controls whose field the ST layouts do not carry.
const std::vector<int> kNotKept = {1003, 1004, 1008, 1013, 1022, 1011, 1015, 1016, 1012, 1017, 1018, 1223};

TEST(StRecordingTemplate, IdsCaptionsItemsAndSize) {
  const platform::DialogTemplate* tpl = FindPageTemplate(216);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->width, 410);
  EXPECT_EQ(tpl->height, 218);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(TemplateControl(*tpl, kAnModeCombo[n])->items, (Texts{"изменение", "порог"}));
  // The position of an item is the number the profile uses for the panic input, so moving items
  // would change what a stored value shows.
  EXPECT_EQ(TemplateControl(*tpl, kPanicCombo)->items,
            (Texts{"  Вход IN1", "   Вход IN2", "   Вход IN3", "   Не задана"}));
  EXPECT_EQ(TemplateControl(*tpl, kCounterBox)->text, "При изменении одного из счетчиков IN1..IN8 на ");
  EXPECT_EQ(TemplateControl(*tpl, kMinIntervalBox)->text, "и не чаще, чем: ");
  EXPECT_EQ(TemplateControl(*tpl, kPanicNotice)->text,
            "Необходимо задать регистрацию\r\nсобытия на соответствующем входе");
  // The upper icon and the falling box belong together, as do the lower icon and the rising box;
  // the click tests below rely on this pairing.
  for (int n = 0; n < 8; ++n) {
    for (int id : {st::kUpperIcon[n], st::kLowerIcon[n]}) {
      const platform::ControlTemplate* icon = TemplateControl(*tpl, id);
      ASSERT_NE(icon, nullptr) << id;
      EXPECT_EQ(icon->kind, platform::ControlKind::Icon);
      // The style makes a static icon report its clicks to the dialog, which then toggles the box.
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
    // A save must give the same result for both markers, ZeroSpeed 2 and every other byte as
    // loaded, including the bytes of controls that are greyed here.
    for (uint32_t marker : {0u, kExtMarkerValid}) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(marker));
      const QVDRV_Profile_t in = RandomProfile(seed, marker);
      QVDRV_Profile_t out;
      EXPECT_TRUE(LoadSave(in, out));
      EXPECT_EQ(DifferentBytes(out, WithMarker(in)), std::vector<size_t>{});
      EXPECT_EQ(out.ZeroSpeed, 2);
    }
  }
}

// One edit per kept field on raw bytes: only that field's bytes differ.
TEST_F(StRecording, AnEditChangesOnlyItsField) {
  // act performs one user action; at and width give the byte range of the profile that this action
  // may change.
  struct Edit {
    std::function<void(StRecording&)> act;
    size_t at, width;
  };
  // The range is as wide as the stored field: two bytes for distance, period and counter, one for
  // speed, course and each AN delta. AN edit 1 is the second byte of AnDelta. The edge boxes of
  // IN7 and IN2 share the four bytes from 244, so those two edits allow that whole range.
  const Edit edits[] = {
      {[](StRecording& t) { t.Type(kDistanceEdit, "1234"); }, offsetof(QVDRV_Profile_t, RecDistance), 2},
      {[](StRecording& t) { t.Type(kPeriodEdit, "77"); }, offsetof(QVDRV_Profile_t, RecPeriod), 2},
      {[](StRecording& t) { t.Type(kCounterEdit, "9"); }, offsetof(QVDRV_Profile_t, CounterDelta), 2},
      {[](StRecording& t) { t.Type(kSpeedEdit, "100"); }, offsetof(QVDRV_Profile_t, SpeedDelta), 1},
      {[](StRecording& t) { t.Type(kCourseEdit, "90"); }, offsetof(QVDRV_Profile_t, CourseDelta), 1},
      {[](StRecording& t) { t.Type(kAnEdit[1], "3"); }, offsetof(QVDRV_Profile_t, AnDelta) + 1, 1},
      {[](StRecording& t) { t.UserClick(st::kRisingBox[6]); }, 244, 4},
      {[](StRecording& t) { t.Press(st::kUpperIcon[1]); }, 244, 4},
  };
  for (uint32_t seed : {5u, 6u}) {
    const QVDRV_Profile_t in = RandomProfile(seed, 0);
    for (size_t n = 0; n < std::size(edits); ++n) {
      // Each edit gets a fresh load, otherwise the bytes of the edits before it would count as
      // differences too.
      page.LoadFromProfile(in);
      edits[n].act(*this);
      QVDRV_Profile_t out = in;
      ASSERT_TRUE(page.SaveToProfile(out)) << n;
      // Checks where the changes lie: with the period edit, for instance, a changed byte must be
      // one of the two of RecPeriod.
      for (size_t i : DifferentBytes(out, WithMarker(in)))
        EXPECT_TRUE(i >= edits[n].at && i < edits[n].at + edits[n].width) << seed << " edit " << n << " byte " << i;
      // The loop above would also pass if nothing had been stored, so at least one changed byte is
      // required as well.
      EXPECT_NE(DifferentBytes(out, WithMarker(in)), std::vector<size_t>{}) << n;
    }
  }
}

TEST_F(StRecording, EdgeBoxesAreTheStEdgeBitsAndAnModeListsShowChangeFirst) {
  QVDRV_Profile_t in = Plain(5);
  // The two bits of an edge field are 1 for rising and 2 for falling, and 3 sets both. IN8 = 3
  // therefore ticks 1041 and 1042, while IN1 = 1 ticks 1027 alone.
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
  // Index 0 is recording by change, so the list shows the opposite number to the field: ByChange 1
  // selects 0 and ByChange 0 selects 1.
  EXPECT_EQ(Sel(kAnModeCombo[0]), 0);
  EXPECT_EQ(Sel(kAnModeCombo[1]), 1);
  // The single edit of this test. The fields of IN6 and IN8 are checked after the save because
  // they lie in the same configuration and must survive it.
  SetCheck(1300, true);  // IN5 rising
  const QVDRV_InputCfg_t c = InputCfgOf(Saved(in));
  EXPECT_EQ(c.StIn5Edges, 1);
  EXPECT_EQ(c.StIn6Edges, 2);
  EXPECT_EQ(c.StIn8Edges, 3);
  EXPECT_EQ(c.An1ByChange, 1);  // shown, greyed, kept
}

TEST_F(StRecording, SpeedAndCourseConvertByTheirRules) {
  struct Case {
    int stored;
    const char* typed;  // nullptr: left as loaded
    const char* shown;
    int saved;
    const char* shownAgain;
  };
  // Loading and saving convert the speed to whole numbers, so a typed value can come back smaller:
  // 100 is stored as 53, which shows as 98. An untouched 9 must still give its original 5.
  const Case speeds[] = {{5, nullptr, "9", 5, "9"}, {5, "100", "9", 53, "98"}, {0, "0", "0", 0, "0"}};
  for (const Case& k : speeds) {
    SCOPED_TRACE(k.stored);
    QVDRV_Profile_t in = Plain(6);
    in.SpeedDelta = static_cast<uint8_t>(k.stored);
    page.LoadFromProfile(in);
    EXPECT_EQ(Text(kSpeedEdit), k.shown);
    // A null typed leaves the edit alone, which checks the path of an unedited value; any text,
    // even one equal to the shown "0", goes through typing.
    if (k.typed) Type(kSpeedEdit, k.typed);
    const QVDRV_Profile_t out = Saved(in);
    EXPECT_EQ(out.SpeedDelta, k.saved);
    page.LoadFromProfile(out);
    EXPECT_EQ(Text(kSpeedEdit), k.shownAgain);
  }
  QVDRV_Profile_t in = Plain(7);
  page.LoadFromProfile(in);
  // The stored course is half the typed one, cut to a whole number: 45 gives 22, and 22 shows as
  // 44.
  Type(kCourseEdit, "45");
  QVDRV_Profile_t out = Saved(in);
  EXPECT_EQ(out.CourseDelta, 22);
  page.LoadFromProfile(out);
  EXPECT_EQ(Text(kCourseEdit), "44");
  // Half of 512 is 256, which does not fit the one byte of CourseDelta, so the save returns false.
  Type(kCourseEdit, "512");
  EXPECT_FALSE(page.SaveToProfile(out));
}

TEST_F(StRecording, UncheckingTheMinimumIntervalClearsGreysAndStoresZero) {
  QVDRV_Profile_t in = Plain(8);
  in.MinInterval = 30;
  page.LoadFromProfile(in);
  EXPECT_TRUE(Checked(kMinIntervalBox));
  EXPECT_EQ(Text(kMinIntervalEdit), "30");
  // The click sets the text to 0 besides greying the edit, so the save stores 0 in place of the
  // loaded 30.
  UserClick(kMinIntervalBox);
  EXPECT_EQ(Text(kMinIntervalEdit), "0");
  EXPECT_FALSE(Enabled(kMinIntervalEdit));
  EXPECT_EQ(Saved(in).MinInterval, 0);
  // Beyond the byte, loaded or typed, the value is refused.
  in.MinInterval = 300;
  page.LoadFromProfile(in);
  QVDRV_Profile_t out = in;
  // The limit applies to an unedited value here: a loaded 300 blocks the save until the user types
  // something up to 255.
  EXPECT_FALSE(page.SaveToProfile(out));
  // The page remembers which control caused the refusal, so that a caller can point the user to
  // it.
  EXPECT_EQ(page.RefusedControl(), kMinIntervalEdit);
  Type(kMinIntervalEdit, "256");
  EXPECT_FALSE(page.SaveToProfile(out));
  // 255 is the largest value a byte holds and passes, while 256 just above was refused.
  Type(kMinIntervalEdit, "255");
  EXPECT_TRUE(page.SaveToProfile(out));
  EXPECT_EQ(out.MinInterval, 255);
}

TEST_F(StRecording, TheRedNoticeShowsWhileThePanicInputRecordsNoEdge) {
  page.LoadFromProfile(Plain(9));
  EXPECT_FALSE(Shown(kPanicNotice));
  QVDRV_Profile_t onIn1 = Plain(9);
  // The panic input is changed in the profile and not on the page. Input 0 is IN1, whose edge
  // boxes Plain leaves clear, and that is the condition for the notice.
  EditFlags(onIn1, [](QVDRV_Flags_t& f) { f.PanicInput = 0; });
  page.LoadFromProfile(onIn1);
  EXPECT_TRUE(Shown(kPanicNotice));
  EXPECT_EQ(TextColor(kPanicNotice), kWarningColor);
  UserClick(1027);
  EXPECT_FALSE(Shown(kPanicNotice));
  // Clears the rising edge again, so that the falling edge ticked by the icon is alone in hiding
  // the notice.
  UserClick(1027);
  Press(st::kUpperIcon[0]);
  EXPECT_FALSE(Shown(kPanicNotice));
  // Loading a profile without a panic input hides the notice, whatever the edge boxes show.
  page.LoadFromProfile(Plain(9));
  EXPECT_FALSE(Shown(kPanicNotice));
  // The panic input is shown, never written.
  EXPECT_EQ(FlagsOf(Saved(onIn1)).PanicInput, 0);
}

TEST_F(StRecording, IconsFollowTheStInputModesAndIconClicksToggleTheirBoxes) {
  QVDRV_Profile_t in = Plain(10);
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) { c.StIn1Edges = 1; });
  EditFlags(in, [](QVDRV_Flags_t& f) {
    f.StIn3Mode = 1;
    f.In1Mode = 1;  // the GSM mode is not this page's
  });
  page.LoadFromProfile(in);
  // The lower icon follows the rising box and the upper one the falling box, each with an on and
  // an off form. StIn3Mode 1 switches both icons of IN3 to their pulse form, and the In1Mode flag
  // leaves those of IN1 discrete.
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconRisingOn);
  EXPECT_EQ(IconOf(st::kUpperIcon[0]), kIconFallingOff);
  EXPECT_EQ(IconOf(st::kUpperIcon[2]), kIconPulseFallingOff);
  EXPECT_EQ(IconOf(st::kLowerIcon[2]), kIconPulseRisingOff);

  ClearMessages();
  page.SetInputMode(0, 1);
  EXPECT_EQ(ChangeCount(), 2u);  // the refresh and one more
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconPulseRisingOn);
  ClearMessages();
  // An index outside the inputs refreshes nothing, which leaves the one notice that the call sends
  // in any case.
  page.SetInputMode(-1, 1);
  EXPECT_EQ(ChangeCount(), 1u);
  ClearMessages();
  // Setting the mode of the input at index 6 must not undo the mode set for IN1 before, whose icon
  // is still the pulse one.
  page.SetInputMode(6, 1);
  EXPECT_EQ(ChangeCount(), 2u);
  EXPECT_EQ(IconOf(st::kLowerIcon[0]), kIconPulseRisingOn);

  // Every icon toggles its box and notifies; so does every box.
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    // Read before the click because the start differs by input: IN1 has its rising edge set, and
    // the other boxes are clear.
    const bool upper = Checked(st::kFallingBox[n]);
    const bool lower = Checked(st::kRisingBox[n]);
    ClearMessages();
    Press(st::kUpperIcon[n]);
    EXPECT_EQ(Checked(st::kFallingBox[n]), !upper);
    EXPECT_EQ(ChangeCount(), 1u);
    Press(st::kLowerIcon[n]);
    EXPECT_EQ(Checked(st::kRisingBox[n]), !lower);
  }
  // The rule is the same for each of these boxes, 1038 of IN6 and 1299 included: one click, one
  // notice.
  for (int id : {1038, 1027, 1299}) {
    ClearMessages();
    UserClick(id);
    EXPECT_EQ(Messages(), Changes(1)) << id;
  }
}

TEST_F(StRecording, ModelOptionsGreyIn3AndTheAnEditsAndSwitchTheCounterCaption) {
  QVDRV_Profile_t in = Plain(11);
  // Clears the AN boxes in the profile, so the enabled AN edits below show that these edits do not
  // depend on their boxes.
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) { c.An1Record = c.An2Record = c.An3Record = 0; });
  page.LoadFromProfile(in);
  const std::vector<int> greyed = {1032, 1031, 1052, 1046, 1019, 1020, 1021};
  for (int id : greyed) EXPECT_TRUE(Enabled(id)) << id;  // kept numbers: open whatever the boxes show
  // The first call with option 0 keeps the caption IN1..IN8. Once option 1 has been set, going
  // back to 0 gives IN1..IN3 instead, so the order of the calls counts.
  page.SetModelOptions(0);
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN8 на ");
  page.SetModelOptions(1);
  // Option 1 greys the controls of IN3 and the three AN edits and shortens the counter caption to
  // IN1..IN2.
  for (int id : greyed) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN2 на ");
  page.SetModelOptions(0);
  for (int id : greyed) EXPECT_TRUE(Enabled(id)) << id;
  // Going back to option 0 opens the list above and must not open these along with it, since what
  // they show cannot be stored.
  for (int id : kNotKept) EXPECT_FALSE(Enabled(id)) << id;  // never opened by the options
  EXPECT_EQ(Text(kCounterBox), "При изменении одного из счетчиков IN1..IN3 на ");
  page.LoadFromProfile(in);
  // A new load does not grey the edits again although the AN boxes are still clear in the profile.
  for (int id : greyed) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(StRecording, NotKeptControlsAreGreyedWithTheirTipAndEveryChangeNotifies) {
  // Two seeds give the boxes different contents, while the greying must come out the same for
  // both.
  for (uint32_t seed : {12u, 13u}) {
    page.LoadFromProfile(RandomProfile(seed, 0));
    for (int id : kNotKept) {
      EXPECT_FALSE(Enabled(id)) << id;
      // The tip tells the user why the control is grey.
      EXPECT_EQ(ToolTip(id), kNotKeptByControllerTip) << id;
    }
    // These edits keep their numbers in the profile and stay open, even though the boxes beside
    // them are greyed and cannot be switched by the user.
    for (int id : {1005, 1007, 1010, 1014, 1023}) EXPECT_TRUE(Enabled(id)) << id;
  }
  // Each edit is typed into after clearing the messages, so one notice for one edit is checked for
  // each control separately.
  for (int id : {1010, 1014, 1005, 1007, 1006, 1019, 1020, 1021, 1023}) {
    ClearMessages();
    Type(id, "7");
    EXPECT_EQ(Messages(), Changes(1)) << id;
  }
  // A load leaves notices and nothing else.
  ClearMessages();
  page.LoadFromProfile(Plain(13));
  // At least one notice has to follow a load; the exact number is not fixed, but each message must
  // be the change notice.
  EXPECT_GE(ChangeCount(), 1u);
  for (const Msg& m : Messages()) EXPECT_EQ(m, kChanged);
}

}  // namespace
}  // namespace qv
