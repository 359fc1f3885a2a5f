// The "Регистратор" pages of the oldest model (131) and of the GSM and WiFi
// models (190): templates, unchanged round trips, speeds and courses, refused
// numbers, enable rules, edge icons, the panic notice, the LLS flag and the
// variant flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edge_page_fixture.h"
#include "pages/gsm_registrator_page.h"
#include "pages/oldest_registrator_page.h"
#include "resources/dialogs.h"
#include "resources/recording_pages.h"

namespace pages_test {
namespace {

using namespace qv;
using namespace resources::recording_page;

// What an unchanged save gives back: ZeroSpeed 2, the four ExtFlags bits of
// the input configuration in both places, and on the GSM page the flag
// words as the flag view writes them (ExtFlags places equal, output modes
// 11..15 as 0).
QVDRV_Profile_t Normalised(QVDRV_Profile_t p, bool gsm) {
  // The result is the expected output of a save without edits, so a byte that still differs from
  // it counts as a change the page was not allowed to make.
  p.ZeroSpeed = 2;
  // The empty edit is not idle: the words are read and written back through the flag view, which
  // alone brings them into the form a save leaves. The oldest page skips it, so its flag words are
  // expected back exactly as loaded.
  if (gsm) EditFlags(p, [](QVDRV_Flags_t&) {});
  EditInputCfg(p, [](QVDRV_InputCfg_t&) {});
  return p;
}

// Fixture for both recording pages: it works out from the page type which model is under test, so
// a typed test can pick model-specific expectations, and it supplies a profile with a known quiet
// state to build each case on.
template <class P>
class RecordingPage : public EdgePageTest<P> {
 public:
  // Known at compile time, so the tests choose factors, texts and extra controls from the page
  // type alone.
  static constexpr bool kGsm = std::is_same_v<P, CQV3Tab2_Registrator>;
  // The number of input rows with edge boxes and icons; loops over kRisingBox and its sister
  // arrays stop here, because the GSM page has no IN4 and IN5 rows.
  static constexpr int kInputs = kGsm ? 3 : 5;

  // A profile whose input modes are discrete and whose boxes are all clear.
  QVDRV_Profile_t Plain(uint32_t seed) {
    // Fields not set below keep seeded random values, so a test has to set each field whose exact
    // value it checks. The An1ByChange to An3ByChange bits are among those left random.
    QVDRV_Profile_t p = RandomProfile(seed, 0);
    // Mode 0 gives the plain edge icons rather than the pulse ones, and panic input 3 is the
    // combo's last item, \" Не задана\", so the GSM page starts without its red notice.
    EditFlags(p, [](QVDRV_Flags_t& f) {
      f.In1Mode = f.In2Mode = f.In3Mode = f.In4Mode = f.In5Mode = 0;
      f.PanicInput = 3;
    });
    // With these bits at 0 one UserClick ticks a box and a second clears it again, which the tests
    // below count on.
    EditInputCfg(p, [](QVDRV_InputCfg_t& c) {
      c.An1Record = c.An2Record = c.An3Record = 0;
      c.In1Rise = c.In1Fall = c.In2Rise = c.In2Fall = c.In3Rise = c.In3Fall = 0;
      c.In4Rise = c.In4Fall = c.In5Rise = c.In5Fall = 0;
      c.RecPeriodOn = c.RecDistanceOn = c.CourseDeltaOn = c.SpeedDeltaOn = c.CounterDeltaOn = 0;
    });
    // The minimum interval has no enable bit of its own: 0 is its off state, and a value other
    // than 0 ticks its box on load.
    p.MinInterval = 0;
    return p;
  }
};

using OldestRecording = RecordingPage<CTab2_Registrator>;
using GsmRecording = RecordingPage<CQV3Tab2_Registrator>;
// A typed suite needs a template name to fill in with each page type, while the two aliases above
// fix the page for tests that concern one model only.
template <class P>
using BothRecording = RecordingPage<P>;
using RecordingPages = ::testing::Types<CTab2_Registrator, CQV3Tab2_Registrator>;
// Each TYPED_TEST of this suite runs twice, once per page, so its expectations must hold for both
// or branch on kGsm.
TYPED_TEST_SUITE(BothRecording, RecordingPages);

// ---- templates

TEST(RecordingTemplates, CarryEveryIdCaptionUnitAndItem) {
  const platform::DialogTemplate& oldest = resources::OldestRecordingPageDialog();
  const platform::DialogTemplate& gsm = resources::GsmRecordingPageDialog();
  ExpectPageDialog<CTab2_Registrator>(oldest, 131, "Регистратор");
  ExpectPageDialog<CQV3Tab2_Registrator>(gsm, 190, "Регистратор");

  // The hex escape ends at the Cyrillic letter after it, as that is no hex digit, so exactly one
  // Latin letter is put in.
  const std::string degrees = "граду\x63ов";  // a Latin c
  // In UTF-8 a Cyrillic letter takes two bytes and a Latin one takes one: 15 bytes here against 16
  // for the all-Cyrillic word. The check keeps an editor or a well-meant spelling change from
  // silently making the two equal.
  ASSERT_EQ(degrees.size(), std::string("градусов").size() - 1);
  // The lists are compared element by element, so they fix the order of the texts in the templates
  // as well as their wording.
  const std::vector<std::string> common = {"Запись отчетов в память контроллера",
                                           "при изменении скорости на: ",
                                           "км/час",
                                           "при изменении курса на: ",
                                           degrees,
                                           "не реже, чем: ",
                                           "метров",
                                           "не реже, чем: ",
                                           "секунд",
                                           "и не чаще, чем: ",
                                           "секунд"};
  std::vector<std::string> oldestTexts = common;
  for (const char* t : {"При изменении счетчика IN1 на ", "Нулевая скорость: ", "км/час", "AN1", "AN2", "AN3",
                        "При изменении состояния входов:"})
    oldestTexts.push_back(t);
  for (int n = 1; n <= 5; ++n) oldestTexts.push_back("IN" + std::to_string(n));
  EXPECT_EQ(TextsOf(oldest), oldestTexts);

  std::vector<std::string> gsmTexts = common;
  for (const char* t :
       {"При изменении одного из счетчиков IN1..IN3 на ", "AN1", "AN2", "AN3", "При изменении состояния входов:"})
    gsmTexts.push_back(t);
  for (int n = 1; n <= 3; ++n) gsmTexts.push_back("IN" + std::to_string(n));
  for (const char* t : {"Тревожная кнопка", "Необходимо задать регистрацию\r\nсобытия на соответствующем входе",
                        "Обнуление счетчиков после записи отчета", "Счетчик 1", "Счетчик 2", "Счетчик 3"})
    gsmTexts.push_back(t);
  EXPECT_EQ(TextsOf(gsm), gsmTexts);

  // The item's place is the stored PanicInput value, 0 to 2 for IN1 to IN3 and 3 for none, so
  // reordering the items would change what a saved profile means.
  EXPECT_EQ(TemplateControl(gsm, kPanicCombo)->items,
            (std::vector<std::string>{" Вход IN1", " Вход IN2", " Вход IN3", " Не задана"}));
  // The notice starts hidden and the page shows it only when the chosen panic input records no
  // edge.
  EXPECT_TRUE(TemplateControl(gsm, kPanicNotice)->flags & platform::style::Hidden);
  for (const platform::DialogTemplate* tpl : {&oldest, &gsm}) {
    for (int id : kAnModeCombo)
      EXPECT_EQ(TemplateControl(*tpl, id)->items, (std::vector<std::string>{"порог", "изменение"}));
    for (int id : {kSpeedEdit, kCourseEdit, kDistanceEdit, kPeriodEdit, kMinIntervalEdit, kCounterEdit, kAnEdit[0],
                   kAnEdit[1], kAnEdit[2]})
      EXPECT_TRUE(TemplateControl(*tpl, id)->flags & platform::style::Number) << id;
  }
  // The zero-speed edit and its statics are there but hidden.
  EXPECT_TRUE(TemplateControl(oldest, kZeroSpeedEdit)->flags & platform::style::Hidden);
  EXPECT_EQ(TemplateControl(gsm, kZeroSpeedEdit), nullptr);
  for (int n = 0; n < 5; ++n) {
    // Rows 0 to 2 are looked up in the GSM template and rows 3 and 4 in the oldest one, the only
    // one of the two with IN4 and IN5.
    const platform::DialogTemplate& tpl = n < 3 ? gsm : oldest;
    for (int id : {kRisingIcon[n], kFallingIcon[n]}) {
      const platform::ControlTemplate* icon = TemplateControl(tpl, id);
      ASSERT_NE(icon, nullptr) << id;
      EXPECT_EQ(icon->kind, platform::ControlKind::Icon);
      // The icons act as click targets for their boxes, so they need the style that makes a static
      // control report clicks.
      EXPECT_TRUE(icon->flags & platform::style::Notify) << id;
    }
    for (int id : {kRisingBox[n], kFallingBox[n]}) {
      EXPECT_EQ(TemplateControl(tpl, id)->kind, platform::ControlKind::Check) << id;
      EXPECT_EQ(TemplateControl(tpl, id)->text, "") << id;  // the icon is the box's face
    }
  }
  for (int id : {1299, 1298, 1300, 1301, 1296, 1297, 1053, 1054}) EXPECT_EQ(TemplateControl(gsm, id), nullptr) << id;
}

// ---- loads and saves

TYPED_TEST(BothRecording, AnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 77u}) {
    // The marker decides which of the two places the ExtFlags bits are read from, so each seed is
    // tried with both sources.
    for (uint32_t marker : {0u, kExtMarkerValid}) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(marker));
      const QVDRV_Profile_t in = RandomProfile(seed, marker);
      QVDRV_Profile_t out;
      EXPECT_TRUE(this->LoadSave(in, out));
      // Comparing with an empty list, rather than testing for equality, makes a failure print what
      // differs.
      EXPECT_EQ(DifferentBytes(out, Normalised(in, TestFixture::kGsm)), std::vector<size_t>{});
      // A second save of the same controls gives the same bytes.
      QVDRV_Profile_t again = out;
      // This save starts from an already normalised profile, so it shows that saving is stable and
      // does not drift with repetition.
      EXPECT_TRUE(this->page.SaveToProfile(again));
      EXPECT_TRUE(SameBytes(again, out));
    }
  }
}

TYPED_TEST(BothRecording, LoadSetsEveryBoxComboAndTextFromItsField) {
  QVDRV_Profile_t in = this->Plain(20);
  // Neighbouring rows get different bits, so a box wired to the wrong row or the wrong edge shows
  // up in the checks below.
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) {
    c.An2Record = 1;
    c.An2ByChange = 1;
    c.An1ByChange = 0;
    c.In2Fall = 1;
    c.In3Rise = 1;
    c.RecDistanceOn = 1;
    c.CounterDeltaOn = 1;
  });
  in.AnDelta[0] = 7;
  in.AnDelta[1] = 200;
  in.AnDelta[2] = 0;
  in.CounterDelta = 65535;
  in.RecDistance = 300;
  in.RecPeriod = 600;
  // No bit is set for this one; the value 30 alone must tick kMinIntervalBox.
  in.MinInterval = 30;
  in.CourseDelta = 45;
  in.SpeedDelta = 10;
  in.ZeroSpeed = 2;
  this->page.LoadFromProfile(in);
  EXPECT_TRUE(this->Checked(kAnBox[1]));
  EXPECT_FALSE(this->Checked(kAnBox[0]));
  EXPECT_EQ(this->Sel(kAnModeCombo[1]), 1);
  EXPECT_EQ(this->Sel(kAnModeCombo[0]), 0);
  EXPECT_TRUE(this->Checked(kFallingBox[1]));
  EXPECT_TRUE(this->Checked(kRisingBox[2]));
  EXPECT_FALSE(this->Checked(kRisingBox[1]));
  EXPECT_TRUE(this->Checked(kDistanceBox));
  EXPECT_TRUE(this->Checked(kCounterBox));
  EXPECT_TRUE(this->Checked(kMinIntervalBox));
  EXPECT_FALSE(this->Checked(kSpeedBox));
  EXPECT_EQ(this->Text(kAnEdit[0]), "7");
  EXPECT_EQ(this->Text(kAnEdit[1]), "200");
  EXPECT_EQ(this->Text(kAnEdit[2]), "0");
  EXPECT_EQ(this->Text(kCounterEdit), "65535");
  EXPECT_EQ(this->Text(kDistanceEdit), "300");
  EXPECT_EQ(this->Text(kPeriodEdit), "600");
  EXPECT_EQ(this->Text(kMinIntervalEdit), "30");
  // The GSM page stores the course in steps of two degrees, so a stored 45 is shown as 90; the
  // oldest page shows the stored number itself.
  EXPECT_EQ(this->Text(kCourseEdit), TestFixture::kGsm ? "90" : "45");
  EXPECT_EQ(this->Text(kSpeedEdit), "19");  // 10 x 1.852 or 1.853 + 0.5
  if (!TestFixture::kGsm) {
    // 2 x 1.853 + 0.5 = 4.206, cut to 4.
    EXPECT_EQ(this->Text(kZeroSpeedEdit), "4");
  }
}

TYPED_TEST(BothRecording, SaveWritesTheControlsIntoTheirBitsAndFields) {
  const QVDRV_Profile_t in = this->Plain(21);
  this->page.LoadFromProfile(in);
  // The clicks cover one row's rising edge and another row's falling edge, so the zero checks on
  // In1Fall and RecDistanceOn below can tell a misplaced bit from a right one.
  this->UserClick(kAnBox[0]);
  this->Choose(kAnModeCombo[0], 1);
  this->UserClick(kRisingBox[0]);
  this->UserClick(kFallingBox[2]);
  this->UserClick(kPeriodBox);
  this->UserClick(kSpeedBox);
  this->UserClick(kCourseBox);
  this->UserClick(kMinIntervalBox);
  this->Type(kMinIntervalEdit, "200");
  this->Type(kAnEdit[0], "255");
  this->Type(kPeriodEdit, "65535");
  // The distance box stays clear, so its edit is greyed, yet the number typed there is still
  // stored while RecDistanceOn stays 0: the bit and the value are saved independently.
  this->Type(kDistanceEdit, "1000");
  this->Type(kCounterEdit, "12");
  bool ok = false;
  const QVDRV_Profile_t out = this->Saved(in, &ok);
  ASSERT_TRUE(ok);
  const QVDRV_InputCfg_t cfg = InputCfgOf(out);
  EXPECT_EQ(cfg.An1Record, 1);
  EXPECT_EQ(cfg.An1ByChange, 1);
  EXPECT_EQ(cfg.In1Rise, 1);
  EXPECT_EQ(cfg.In3Fall, 1);
  EXPECT_EQ(cfg.In1Fall, 0);
  EXPECT_EQ(cfg.RecPeriodOn, 1);
  EXPECT_EQ(cfg.SpeedDeltaOn, 1);
  EXPECT_EQ(cfg.CourseDeltaOn, 1);
  EXPECT_EQ(cfg.RecDistanceOn, 0);
  EXPECT_EQ(out.MinInterval, 200);
  EXPECT_EQ(out.AnDelta[0], 255);
  EXPECT_EQ(out.RecPeriod, 65535);
  EXPECT_EQ(out.RecDistance, 1000);
  EXPECT_EQ(out.CounterDelta, 12);
  // The profile came in with a random ZeroSpeed; a successful save writes 2 whatever it was.
  EXPECT_EQ(out.ZeroSpeed, 2);
  // Both places of the ExtFlags bits carry the boxes.
  QVDRV_Profile_t marked = out;
  // The first reading used the place that applies without the marker. Setting it on the saved copy
  // makes InputCfgOf read the other place, which must hold the same bits.
  marked.ExtMarker = kExtMarkerValid;
  EXPECT_EQ(InputCfgOf(marked).RecPeriodOn, 1);
  EXPECT_EQ(InputCfgOf(marked).SpeedDeltaOn, 1);
}

// Stored speed -> shown km/h -> stored again, for every stored value.
TYPED_TEST(BothRecording, AnUntouchedSpeedKeepsEveryStoredValue) {
  // The two models convert with slightly different factors, and it shows at the top of the range:
  // a stored 255 reads 472 on the GSM page and 473 on the oldest.
  const double factor = TestFixture::kGsm ? 1.852 : 1.853;
  QVDRV_Profile_t in = this->Plain(22);
  for (int stored = 0; stored <= 255; ++stored) {
    in.SpeedDelta = static_cast<uint8_t>(stored);
    this->page.LoadFromProfile(in);
    ASSERT_EQ(this->Text(kSpeedEdit), std::to_string(static_cast<int>(stored * factor + 0.5))) << stored;
    // Converting the shown text back would lose a step for many values: 53 shows 98, and 98 /
    // 1.852 = 52.9 is cut to 52. The save therefore has to keep the stored byte while the text is
    // unchanged, or each open and save would lower the speed.
    ASSERT_EQ(this->Saved(in).SpeedDelta, stored);
  }
}

TYPED_TEST(BothRecording, TypedSpeedsAndCoursesConvertAsShown) {
  // Showing rounds but storing cuts, so typed values can come back lower. 100 km/h is 53.99,
  // stored as 53 and shown as 98; 1 km/h is 0.54, stored as 0. On the GSM page a course of 45 is
  // halved to 22 and shown as 44.
  struct Case {
    const char* speed;
    int storedSpeed;
    const char* shownSpeed;
    const char* course;
    int storedCourseOldest, storedCourseGsm;
    const char* shownCourseOldest;
    const char* shownCourseGsm;
  } cases[] = {
      {"100", 53, "98", "45", 45, 22, "45", "44"},
      {"200", 107, "198", "255", 255, 127, "255", "254"},
      {"0", 0, "0", "0", 0, 0, "0", "0"},
      {"1", 0, "0", "1", 1, 0, "1", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    QVDRV_Profile_t in = this->Plain(23);
    // None of the speeds in the table equals the shown 19, which matters because retyping the
    // shown text would keep the stored 10 instead of converting.
    in.SpeedDelta = 10;  // shows 19: a typed value converts
    this->page.LoadFromProfile(in);
    this->Type(kSpeedEdit, c.speed);
    this->Type(kCourseEdit, c.course);
    bool ok = false;
    const QVDRV_Profile_t out = this->Saved(in, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(out.SpeedDelta, c.storedSpeed);
    EXPECT_EQ(out.CourseDelta, TestFixture::kGsm ? c.storedCourseGsm : c.storedCourseOldest);
    this->page.LoadFromProfile(out);
    EXPECT_EQ(this->Text(kSpeedEdit), c.shownSpeed);
    EXPECT_EQ(this->Text(kCourseEdit), TestFixture::kGsm ? c.shownCourseGsm : c.shownCourseOldest);
  }
  // 500 km/h needs 269 knots, more than the byte holds: refused, nothing written.
  {
    QVDRV_Profile_t in = this->Plain(25);
    in.SpeedDelta = 10;
    this->page.LoadFromProfile(in);
    this->Type(kSpeedEdit, "500");
    // Starting from true means the check below fails unless the save really reports a refusal; the
    // accepted cases start from false for the same reason.
    bool ok = true;
    const QVDRV_Profile_t out = this->Saved(in, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out.SpeedDelta, 10);
  }
  // Typing the shown text again is leaving it: 54 shows 100 and stays 54.
  QVDRV_Profile_t in = this->Plain(24);
  in.SpeedDelta = 54;
  this->page.LoadFromProfile(in);
  // Emptying the edit first makes the text differ for a moment, so the page has to judge by the
  // text at the time of saving and not by whether the edit was ever touched. Converted afresh, 100
  // would be stored as 53.
  this->Type(kSpeedEdit, "");
  this->Type(kSpeedEdit, "100");
  EXPECT_EQ(this->Saved(in).SpeedDelta, 54);
}

// A typed number that does not fit its field refuses the save and writes nothing.
TYPED_TEST(BothRecording, ANumberBeyondItsFieldRefusesTheSave) {
  // Each row pairs a limit with a value past it: one byte for the AN edits and the interval, two
  // bytes for counter, distance and period. The GSM course is halved before it is stored, so 511
  // still fits as 255 and 512 would need 256. The long number is also too big for a 32-bit
  // integer.
  struct Case {
    int edit;
    const char* fits;
    const char* beyond;
  } cases[] = {
      {kAnEdit[0], "255", "256"},
      {kAnEdit[1], "0", "1000"},
      {kAnEdit[2], "255", "99999999999999"},
      {kCounterEdit, "65535", "65536"},
      {kDistanceEdit, "65535", "70000"},
      {kPeriodEdit, "65535", "65536"},
      {kMinIntervalEdit, "255", "300"},
      {kCourseEdit, TestFixture::kGsm ? "511" : "255", TestFixture::kGsm ? "512" : "256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    QVDRV_Profile_t in = this->Plain(25);
    in.MinInterval = 10;  // the box checked, its edit enabled
    this->page.LoadFromProfile(in);
    // This is a valid change made beside the bad number. It must not reach the profile while the
    // save is refused, and must be stored once the number is corrected.
    this->UserClick(kSpeedBox);
    this->Type(c.edit, c.beyond);
    bool ok = true;
    QVDRV_Profile_t out = this->Saved(in, &ok);
    EXPECT_FALSE(ok);
    // The whole profile is compared, so a save that wrote some fields before finding the bad one
    // would fail here.
    EXPECT_TRUE(SameBytes(out, in));
    // The page is not loaded again: after a refusal the controls keep what the user entered, and
    // correcting the one edit is enough.
    this->Type(c.edit, c.fits);
    out = this->Saved(in, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(InputCfgOf(out).SpeedDeltaOn, 1);
  }
}

// The controller takes one byte: a wider value that a file brought is
// refused as a typed one is, never cut.
TYPED_TEST(BothRecording, AMinimumIntervalWiderThanItsByteIsRefusedAlsoAsLoaded) {
  QVDRV_Profile_t in = this->Plain(26);
  // The profile field can hold 300 although the limit is 255. Unlike the speed, an untouched text
  // gives no exemption here.
  in.MinInterval = 300;
  this->page.LoadFromProfile(in);
  EXPECT_TRUE(this->Checked(kMinIntervalBox));
  EXPECT_EQ(this->Text(kMinIntervalEdit), "300");
  bool ok = true;
  EXPECT_TRUE(SameBytes(this->Saved(in, &ok), in));
  EXPECT_FALSE(ok);
  // The page remembers which control caused the refusal, so a caller can lead the user to it.
  EXPECT_EQ(this->page.RefusedControl(), kMinIntervalEdit);

  this->Type(kMinIntervalEdit, "299");
  // The returned profile still holds 300, the loaded value, because the refused save wrote
  // nothing.
  EXPECT_EQ(this->Saved(in, &ok).MinInterval, 300);
  EXPECT_FALSE(ok);
  // 44 is also what 300 would become if it were cut to one byte (300 - 256), so the save must
  // succeed here because the number was typed and must not have produced it earlier from 300.
  this->Type(kMinIntervalEdit, "44");
  EXPECT_EQ(this->Saved(in, &ok).MinInterval, 44);
  EXPECT_TRUE(ok);

  // Unchecking shows 0 and saves 0; loading 0 leaves the box unchecked.
  this->UserClick(kMinIntervalBox);
  EXPECT_EQ(this->Text(kMinIntervalEdit), "0");
  EXPECT_FALSE(this->Enabled(kMinIntervalEdit));
  const QVDRV_Profile_t off = this->Saved(in, &ok);
  EXPECT_EQ(off.MinInterval, 0);
  // Loading the saved 0 must lead to the same state as unchecking did: box clear, text 0, edit
  // greyed.
  this->page.LoadFromProfile(off);
  EXPECT_FALSE(this->Checked(kMinIntervalBox));
  EXPECT_EQ(this->Text(kMinIntervalEdit), "0");
  EXPECT_FALSE(this->Enabled(kMinIntervalEdit));
  EXPECT_EQ(this->Saved(off).MinInterval, 0);
}

// ---- enable rules and notices

TYPED_TEST(BothRecording, EachBoxEnablesItsControlsAndNotifies) {
  std::vector<std::pair<int, std::vector<int>>> rules = {
      {kDistanceBox, {kDistanceEdit}},
      {kPeriodBox, {kPeriodEdit}},
      {kCourseBox, {kCourseEdit}},
      {kCounterBox, {kCounterEdit}},
      {kMinIntervalBox, {kMinIntervalEdit}},
      {kAnBox[0], {kAnModeCombo[0], kAnEdit[0]}},
      {kAnBox[1], {kAnModeCombo[1], kAnEdit[1]}},
      {kAnBox[2], {kAnModeCombo[2], kAnEdit[2]}},
  };
  std::vector<int> speed = {kSpeedEdit};
  // The zero-speed edit exists only on the oldest page, where it follows the speed box although it
  // is hidden.
  if (!TestFixture::kGsm) speed.push_back(kZeroSpeedEdit);
  rules.push_back({kSpeedBox, speed});
  this->page.LoadFromProfile(this->Plain(27));
  for (const auto& [box, controls] : rules) {
    SCOPED_TRACE(box);
    // Plain leaves the boxes clear, so the load itself must already have greyed the dependent
    // controls.
    for (int id : controls) EXPECT_FALSE(this->Enabled(id)) << id;
    this->ClearMessages();
    this->UserClick(box);
    for (int id : controls) EXPECT_TRUE(this->Enabled(id)) << id;
    this->UserClick(box);
    for (int id : controls) EXPECT_FALSE(this->Enabled(id)) << id;
    // At least one notice per click; the exact number for a single change is checked in the next
    // test.
    EXPECT_GE(this->ChangeCount(), 2u);
  }
}

TYPED_TEST(BothRecording, EveryUserChangeNotifiesOnceAndEveryLoadNotifies) {
  this->page.LoadFromProfile(this->Plain(28));
  // The actions are kept as callables so that ExpectOneChangeEach can run them one at a time and
  // count between them. An icon press belongs here too: it toggles a box and redraws an icon, but
  // still counts as one change.
  std::vector<std::function<void()>> changes = {
      [&] { this->Type(kSpeedEdit, "5"); },      [&] { this->Type(kCourseEdit, "5"); },
      [&] { this->Type(kDistanceEdit, "5"); },   [&] { this->Type(kPeriodEdit, "5"); },
      [&] { this->Type(kCounterEdit, "5"); },    [&] { this->Type(kAnEdit[2], "5"); },
      [&] { this->Choose(kAnModeCombo[1], 1); }, [&] { this->UserClick(kCourseBox); },
      [&] { this->UserClick(kRisingBox[1]); },   [&] { this->Press(kFallingIcon[0]); },
  };
  if (TestFixture::kGsm) {
    changes.push_back([&] { this->UserClick(kCounterResetBox[1]); });
    changes.push_back([&] { this->Choose(kPanicCombo, 0); });
  }
  this->ExpectOneChangeEach(changes);
  this->ClearMessages();
  this->page.LoadFromProfile(this->Plain(29));
  EXPECT_GE(this->ChangeCount(), 2u);
  // A load may notify several times, but it must send nothing other than kChanged.
  for (const Msg& m : this->Messages()) EXPECT_EQ(m, kChanged);
}

// ---- edge icons

TYPED_TEST(BothRecording, IconsFollowTheBoxesAndTheInputModes) {
  QVDRV_Profile_t in = this->Plain(30);
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) {
    c.In1Rise = 1;
    c.In2Fall = 1;
  });
  // A pulse mode changes the icon set of the row and leaves the edge boxes alone. Mode 1 here and
  // mode 2 below both give the pulse icons.
  EditFlags(in, [](QVDRV_Flags_t& f) { f.In3Mode = 1; });
  this->page.LoadFromProfile(in);
  EXPECT_EQ(this->IconOf(kRisingIcon[0]), kIconRisingOn);
  EXPECT_EQ(this->IconOf(kFallingIcon[0]), kIconFallingOff);
  EXPECT_EQ(this->IconOf(kRisingIcon[1]), kIconRisingOff);
  EXPECT_EQ(this->IconOf(kFallingIcon[1]), kIconFallingOn);
  EXPECT_EQ(this->IconOf(kRisingIcon[2]), kIconPulseRisingOff);
  EXPECT_EQ(this->IconOf(kFallingIcon[2]), kIconPulseFallingOff);

  // Modes from the inputs page: IN1 a pulse input, IN3 discrete again.
  this->ClearMessages();
  // The first argument is the input counted from zero, so 0 is IN1 and 2 is IN3. The ticks stay as
  // they are and only the pictures change.
  this->page.SetInputMode(0, 2);
  this->page.SetInputMode(2, 0);
  EXPECT_GE(this->ChangeCount(), 2u);
  EXPECT_EQ(this->IconOf(kRisingIcon[0]), kIconPulseRisingOn);
  EXPECT_EQ(this->IconOf(kFallingIcon[0]), kIconPulseFallingOff);
  EXPECT_EQ(this->IconOf(kRisingIcon[2]), kIconRisingOff);
  this->UserClick(kFallingBox[0]);
  EXPECT_EQ(this->IconOf(kFallingIcon[0]), kIconPulseFallingOn);
  // The modes are not the page's to store.
  const QVDRV_Profile_t out = this->Saved(in);
  // The page was told mode 2 for IN1 and mode 0 for IN3, yet the save leaves the profile's own 0
  // and 1.
  EXPECT_EQ(FlagsOf(out).In1Mode, 0);
  EXPECT_EQ(FlagsOf(out).In3Mode, 1);
  // Inputs of other pages only refresh.
  this->ClearMessages();
  // Index 7 matches no row on either page, so the call must not reach past the icon arrays; it
  // still notifies, and the icons keep their state.
  this->page.SetInputMode(7, 1);
  EXPECT_GE(this->ChangeCount(), 1u);
  EXPECT_EQ(this->IconOf(kRisingIcon[0]), kIconPulseRisingOn);
}

TYPED_TEST(BothRecording, AnIconClickTogglesTheBoxOfItsRow) {
  this->page.LoadFromProfile(this->Plain(31));
  for (int n = 0; n < TestFixture::kInputs; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(this->ToolTip(kRisingBox[n]), "Возрастающий");
    EXPECT_EQ(this->ToolTip(kFallingBox[n]), "Падающий");
    // The falling icon must move only its own box. The later presses check that the two edges of a
    // row toggle independently, ending with rising ticked and falling clear.
    this->Press(kFallingIcon[n]);
    EXPECT_TRUE(this->Checked(kFallingBox[n]));
    EXPECT_FALSE(this->Checked(kRisingBox[n]));
    EXPECT_EQ(this->IconOf(kFallingIcon[n]), kIconFallingOn);
    this->Press(kRisingIcon[n]);
    EXPECT_TRUE(this->Checked(kRisingBox[n]));
    this->Press(kFallingIcon[n]);
    EXPECT_FALSE(this->Checked(kFallingBox[n]));
    EXPECT_EQ(this->IconOf(kFallingIcon[n]), kIconFallingOff);
    EXPECT_EQ(this->IconOf(kRisingIcon[n]), kIconRisingOn);
  }
}

// ---- the oldest page: the LLS sensor takes IN5

TEST_F(OldestRecording, AnLlsSensorChecksAndGreysTheIn5BoxesAndItsIconsIgnoreClicks) {
  const QVDRV_Profile_t in = Plain(32);
  page.LoadFromProfile(in);
  ClearMessages();
  // Index -1 stands for the LLS sensor rather than an input; a value other than 0 means it is in
  // use.
  page.SetInputMode(-1, 1);
  EXPECT_GE(ChangeCount(), 1u);
  EXPECT_TRUE(Checked(kRisingBox[4]));
  EXPECT_TRUE(Checked(kFallingBox[4]));
  EXPECT_FALSE(Enabled(kRisingBox[4]));
  EXPECT_FALSE(Enabled(kFallingBox[4]));
  EXPECT_EQ(IconOf(kRisingIcon[4]), kIconRisingOn);
  // A press toggles the box in the normal state, so both ticks surviving shows that the icons
  // honour the greying of their boxes.
  Press(kRisingIcon[4]);
  Press(kFallingIcon[4]);
  EXPECT_TRUE(Checked(kRisingBox[4]));
  EXPECT_TRUE(Checked(kFallingBox[4]));
  // The ticks the sensor shows are not saved: the stored bits stay.
  const QVDRV_InputCfg_t cfg = InputCfgOf(Saved(in));
  EXPECT_EQ(cfg.In5Rise, InputCfgOf(in).In5Rise);
  EXPECT_EQ(cfg.In5Fall, InputCfgOf(in).In5Fall);
  // A load while the sensor is in use shows the stored bits, greyed.
  page.LoadFromProfile(in);
  EXPECT_FALSE(Checked(kRisingBox[4]));
  EXPECT_FALSE(Enabled(kRisingBox[4]));

  // The load above cleared the ticks, so the sensor is reported again to put them back before it
  // is switched off.
  page.SetInputMode(-1, 1);
  page.SetInputMode(-1, 0);
  EXPECT_TRUE(Enabled(kRisingBox[4]));
  EXPECT_TRUE(Enabled(kFallingBox[4]));
  EXPECT_TRUE(Checked(kRisingBox[4]));  // the checks stay
  // The press clears the tick, showing that the icon works again once the sensor is gone.
  Press(kRisingIcon[4]);
  EXPECT_FALSE(Checked(kRisingBox[4]));
}

// ---- the GSM page: panic button, counter reset, variant flags

TEST_F(GsmRecording, PanicInputAndCounterResetLiveInFlagBytes33And38) {
  QVDRV_Profile_t in = Plain(33);
  EditFlags(in, [](QVDRV_Flags_t& f) {
    f.PanicInput = 1;
    f.Counter1 = 0;
    f.Counter2 = 1;
    f.Counter3 = 0;
  });
  page.LoadFromProfile(in);
  EXPECT_EQ(Sel(kPanicCombo), 1);
  EXPECT_EQ(Items(kPanicCombo), (std::vector<std::string>{" Вход IN1", " Вход IN2", " Вход IN3", " Не задана"}));
  EXPECT_FALSE(Checked(kCounterResetBox[0]));
  EXPECT_TRUE(Checked(kCounterResetBox[1]));
  Choose(kPanicCombo, 2);
  UserClick(kCounterResetBox[0]);
  UserClick(kCounterResetBox[2]);
  const QVDRV_Profile_t out = Saved(in);
  // A local copy gives the bytes a lasting address to look at, so the test checks the layout
  // itself and not only the named bit fields.
  QVDRV_Flags_t flags = FlagsOf(out);
  const auto* flagBytes = reinterpret_cast<const uint8_t*>(&flags);
  // The panic input takes bits 3 and 4 of byte 33: choosing the third item must leave 2 there.
  EXPECT_EQ((flagBytes[33] >> 3) & 3, 2);
  // The three counter flags take bits 3 to 5 of byte 38. Counter 2 was set on load and the two
  // clicks add the others, giving 7.
  EXPECT_EQ((flagBytes[38] >> 3) & 7, 7);
}

TEST_F(GsmRecording, TheRedNoticeShowsWhileThePanicInputRecordsNoEdge) {
  QVDRV_Profile_t in = Plain(34);
  // Value 1 is IN2, so the boxes and icons at index 1 decide about the notice.
  EditFlags(in, [](QVDRV_Flags_t& f) { f.PanicInput = 1; });
  page.LoadFromProfile(in);
  EXPECT_TRUE(Shown(kPanicNotice));
  EXPECT_EQ(TextColor(kPanicNotice), platform::RGB(220, 0, 0));
  UserClick(kFallingBox[1]);
  EXPECT_FALSE(Shown(kPanicNotice));
  UserClick(kFallingBox[1]);
  EXPECT_TRUE(Shown(kPanicNotice));
  // Either edge is enough: here the rising one hides the notice while the falling one is clear.
  Press(kRisingIcon[1]);
  EXPECT_FALSE(Shown(kPanicNotice));
  // IN2 still records its rising edge, but only the input now chosen counts.
  Choose(kPanicCombo, 0);  // IN1 records nothing
  EXPECT_TRUE(Shown(kPanicNotice));
  Choose(kPanicCombo, 3);  // " Не задана"
  EXPECT_FALSE(Shown(kPanicNotice));
}

TEST_F(GsmRecording, TheIn4AndIn5EdgeBitsSurviveASave) {
  // The GSM page has no controls for these four bits, so a save has to carry them over from the
  // profile. All 16 combinations are tried so that no bit can hide behind another.
  for (int bits = 0; bits < 16; ++bits) {
    QVDRV_Profile_t in = Plain(35);
    EditInputCfg(in, [bits](QVDRV_InputCfg_t& c) {
      c.In4Rise = bits & 1;
      c.In4Fall = (bits >> 1) & 1;
      c.In5Rise = (bits >> 2) & 1;
      c.In5Fall = (bits >> 3) & 1;
    });
    page.LoadFromProfile(in);
    // A real edit in the same configuration makes sure the save rewrites it, and the bits are not
    // merely left alone because nothing changed.
    UserClick(kRisingBox[2]);
    const QVDRV_InputCfg_t cfg = InputCfgOf(Saved(in));
    EXPECT_EQ(cfg.In3Rise, 1);
    // Packs the bits in the order they were taken apart: 6, for example, is In4Fall and In5Rise.
    EXPECT_EQ(cfg.In4Rise | cfg.In4Fall << 1 | cfg.In5Rise << 2 | cfg.In5Fall << 3, bits);
  }
}

TEST_F(GsmRecording, TheLlsFlagChangesNoControl) {
  page.LoadFromProfile(Plain(36));
  // The enabled states are recorded before the call, so the check asks for no change instead of
  // fixed values.
  const auto before = EnabledOf({kRisingBox[2], kFallingBox[2], kRisingIcon[2]});
  ClearMessages();
  page.SetInputMode(-1, 1);
  EXPECT_GE(ChangeCount(), 1u);
  EXPECT_EQ(EnabledOf({kRisingBox[2], kFallingBox[2], kRisingIcon[2]}), before);
  EXPECT_FALSE(Checked(kRisingBox[2]));
}

// Flags a and b: a greys IN3 and AN1..AN3, b greys IN3 and AN2, AN3; a
// control stays greyed while any flag that greys it is set.
TEST_F(GsmRecording, VariantFlagsGreyWhileEitherIsSet) {
  QVDRV_Profile_t in = Plain(37);
  // AN2 is left off, so its edit and combo are greyed by their own box. This tells apart greying
  // by a flag and greying by a box once the flags are lifted.
  EditInputCfg(in, [](QVDRV_InputCfg_t& c) {
    c.An1Record = 1;
    c.An3Record = 1;
    c.In3Rise = 1;
  });
  EditFlags(in, [](QVDRV_Flags_t& f) { f.PanicInput = 2; });
  page.LoadFromProfile(in);
  const std::vector<int> in3 = {kRisingBox[2], kFallingBox[2], kRisingIcon[2], kFallingIcon[2]};
  const auto enabled = [&](const std::vector<int>& ids) {
    std::vector<bool> out;
    for (int id : ids) out.push_back(Enabled(id));
    return out;
  };
  const std::vector<int> an = {kAnBox[0],       kAnEdit[0], kAnModeCombo[0], kAnBox[1],      kAnEdit[1],
                               kAnModeCombo[1], kAnBox[2],  kAnEdit[2],      kAnModeCombo[2]};
  EXPECT_EQ(enabled(an), (std::vector<bool>{true, true, true, true, false, false, true, true, true}));

  ClearMessages();
  // The arguments are flags a and b in that order. AN1 stays usable with b alone, which is the
  // difference between the two in what they grey.
  page.SetModelOptions(0, 1);
  EXPECT_EQ(Messages(), Changes(0));  // a setter sends nothing
  EXPECT_EQ(enabled(in3), std::vector<bool>(4, false));
  EXPECT_EQ(enabled(an), (std::vector<bool>{true, true, true, false, false, false, false, false, false}));
  EXPECT_EQ(Text(kCounterBox), kTwoCountersCaption);
  // With b set the third item is blanked rather than removed, so \" Не задана\" keeps index 3 and
  // the stored selection 2 stays valid.
  EXPECT_EQ(Items(kPanicCombo), (std::vector<std::string>{" Вход IN1", " Вход IN2", "", " Не задана"}));
  EXPECT_EQ(Sel(kPanicCombo), 2);
  EXPECT_EQ(IconOf(kRisingIcon[2]), kIconRisingOff);  // drawn as not recorded while IN3 is absent
  EXPECT_EQ(IconOf(kFallingIcon[2]), kIconFallingOff);

  // Both flags change in one call. IN3 is greyed before and after, so dropping b must not enable
  // what a still greys.
  page.SetModelOptions(1, 0);
  EXPECT_EQ(enabled(in3), std::vector<bool>(4, false));  // still greyed by a
  EXPECT_EQ(enabled(an), std::vector<bool>(9, false));
  EXPECT_EQ(Text(kCounterBox), kTwoCountersCaption);
  EXPECT_EQ(Items(kPanicCombo), (std::vector<std::string>{" Вход IN1", " Вход IN2", " Вход IN3", " Не задана"}));
  EXPECT_EQ(Sel(kPanicCombo), 2);
  // Flag a greys IN3 but does not treat it as absent: the stored rising edge is drawn again and
  // the panic item gets its name back.
  EXPECT_EQ(IconOf(kRisingIcon[2]), kIconRisingOn);

  page.SetModelOptions(1, 0);  // unchanged: nothing happens
  EXPECT_EQ(enabled(an), std::vector<bool>(9, false));

  page.SetModelOptions(0, 0);
  EXPECT_EQ(enabled(in3), std::vector<bool>(4, true));
  // The AN edits follow their boxes again, not the flags alone.
  EXPECT_EQ(enabled(an), (std::vector<bool>{true, true, true, true, false, false, true, true, true}));
  EXPECT_EQ(Text(kCounterBox), kThreeCountersCaption);
  // The messages were last cleared before the first SetModelOptions call, so this covers the whole
  // sequence of calls.
  EXPECT_EQ(Messages(), Changes(0));

  // A load while a flag is set keeps its controls greyed.
  page.SetModelOptions(1, 0);
  // A load sets the enabled states from the boxes, so the page has to apply the flags again
  // afterwards; otherwise AN1 and AN3, which are recorded, would come back enabled.
  page.LoadFromProfile(in);
  EXPECT_EQ(enabled(an), std::vector<bool>(9, false));
  EXPECT_EQ(enabled(in3), std::vector<bool>(4, false));
  // Greyed controls keep their values in the save.
  EXPECT_TRUE(SameBytes(Saved(in), Normalised(in, true)));
}

}  // namespace
}  // namespace pages_test
