// The voice page (dialog 187): template, load and save of every field, the
// number's forms and refusals, the ring count, the messages at NotifyWnd,
// model options, voice tests and extended mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pages/page_factory.h"
#include "pages/voice_page.h"
#include "resources/voice_page_dialog.h"
#include "voice_page_fixture.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::voice_page;
using pages_test::Changes;
using pages_test::Digits;
using pages_test::kChanged;
using pages_test::Msg;
using pages_test::Phone;

constexpr UINT kTest = WM_QV_TEST_REQUEST;

// Every field of the page away from its default.
QVDRV_Profile_t VoiceProfile(uint32_t seed = 187) { return pages_test::VoiceFields(seed, 2); }

class VoicePage : public pages_test::VoicePageTest<CQV3Tab5_Sound> {};

TEST(VoicePageTemplate, ControlsCaptionsItemsAndRanges) {
  const DialogTemplate* tpl = FindPageTemplate(187);
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->style & dialog_style::Child);
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    if (c->id == kEchoModeCombo) {
      EXPECT_EQ(c->items, pages_test::kEchoModeItems);
    }
  }
  EXPECT_EQ(pages_test::VoiceControls(*tpl),
            pages_test::AfterTheLevelControls({
                {kCallOnInputCheck, "Разрешить исходящий вызов по сигналу IN3 на номер:"},
                {kNumberEdit, ""},
                {kCallButton, "Позвонить"},
                {kAutoAnswerCheck, "Автоматически поднимать трубку при входящх вызовах"},
            }));
  EXPECT_EQ(pages_test::CaptionsOf(*tpl),
            (std::vector<std::string>{"Громкость динамика:", "Чувствительность микрофона:", "Подавление эхо",
                                      "Ослабление обратного аудио канала:",
                                      "Режим эхо компенсации в звуковом тракте контроллера:", "Исходящие вызовы",
                                      "Входящие вызовы"}));
}

TEST_F(VoicePage, AnUnchangedSaveGivesEveryByteBackButTheSecondVolumeCopy) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t p = VoiceProfile(seed);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), (std::vector<size_t>{offsetof(QVDRV_Profile_t, AudioAux)}));
    EXPECT_EQ(saved.AudioAux, 5);
  }
}

TEST_F(VoicePage, LoadShowsEveryField) {
  const QVDRV_Profile_t p = VoiceProfile();
  page.LoadFromProfile(p);
  EXPECT_EQ(SliderGetPos(h, kSpeakerSlider), 5);
  EXPECT_EQ(SliderGetPos(h, kMicSlider), 6);
  EXPECT_EQ(SliderGetPos(h, kEchoSlider), 3);
  EXPECT_EQ(Sel(kEchoModeCombo), 2);
  EXPECT_TRUE(Checked(kAutoAnswerCheck));
  EXPECT_TRUE(Checked(kCallOnInputCheck));
  EXPECT_EQ(Text(kNumberEdit), "+79161234567");
  EXPECT_EQ(page.GetVolume(), 5);

  ExpectNumbersShown(p, kNumberEdit,
                     {
                         {Phone("79161234567"), 0, "79161234567"},
                         {Phone("000"), 0, "---"},  // not a number that reads back
                         {Phone("123"), 1, "+123"},
                     });
}

TEST_F(VoicePage, SavedNumbersAndTheirRefusals) {
  ExpectTypedNumbers(
      VoiceProfile(),
      {
          {"+79161234567", true, "79161234567", 1},
          {"89161234567", true, "89161234567", 0},
          {"+123", true, "123", 1},
          {"+7+9", false, "", 1},  // "79": two digits
          {"79+1", false, "", 0},
      },
      [&] {
        Slide(kSpeakerSlider, 1);
        Choose(kEchoModeCombo, 3);
        Click(kCallOnInputCheck);  // cleared
      },
      [](const QVDRV_Profile_t& saved, const pages_test::TypedNumber& c) {
        // The levels and the '+' are stored before the number either way.
        EXPECT_EQ(saved.SpeakerLevel, 1);
        EXPECT_EQ(saved.AudioAux, 1);
        EXPECT_EQ(saved.EchoMode, 3);
        EXPECT_EQ(saved.VoicePhoneIntl, c.intl);
      });
}

TEST_F(VoicePage, ANumberLeftAsLoadedKeepsItsStoredBytes) {
  // Bytes that show as "---" (no number with its '+', an all-zero number,
  // no BCD at all) stay as they are while the edit shows the loaded text.
  const BcdPhone noBcd{{0x12, 0xAB, 0xFF, 0x00, 0x34, 0x56, 0x78, 0x9A}};
  struct Case {
    BcdPhone phone;
    uint8_t intl;
  } cases[] = {{Phone(""), 1}, {Phone("000"), 0}, {noBcd, 1}, {Phone("79161234567"), 1}};
  for (const auto& c : cases) {
    QVDRV_Profile_t p = VoiceProfile();
    p.VoicePhone = c.phone;
    p.VoicePhoneIntl = c.intl;
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), (std::vector<size_t>{offsetof(QVDRV_Profile_t, AudioAux)}));
    // An emptied edit stores the empty number ("---" typed again is the
    // loaded text, and keeps what was loaded).
    page.LoadFromProfile(p);
    Type(kNumberEdit, "");
    saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    EXPECT_EQ(Digits(saved.VoicePhone), "");
    EXPECT_EQ(saved.VoicePhone.Bytes[0], 0xFF);
    EXPECT_EQ(saved.VoicePhoneIntl, 0);
  }
}

TEST_F(VoicePage, ATickedAnswerBoxKeepsItsRingCount) {
  enum Action { kNone, kClickTwice, kClick };
  struct Case {
    uint8_t loaded;
    Action action;
    uint8_t stored;
  } cases[] = {
      {0, kNone, 0}, {1, kNone, 1}, {2, kNone, 2}, {7, kNone, 7}, {5, kClickTwice, 5}, {5, kClick, 0}, {0, kClick, 1},
  };
  for (const auto& c : cases) {
    QVDRV_Profile_t p = VoiceProfile();
    p.AnswerRing = c.loaded;
    page.LoadFromProfile(p);
    if (c.action == kClick || c.action == kClickTwice) Click(kAutoAnswerCheck);
    if (c.action == kClickTwice) Click(kAutoAnswerCheck);
    ASSERT_TRUE(page.SaveToProfile(p));
    EXPECT_EQ(p.AnswerRing, c.stored) << int(c.loaded) << " " << c.action;
  }
}

// Values a file may hold that the settings word cannot carry are refused at
// the control that shows them, never cut; a changed control takes its value.
TEST_F(VoicePage, ValuesTheSettingsWordCannotCarryAreRefusedUntilChanged) {
  struct Case {
    const char* what;
    std::function<void(QVDRV_Profile_t&)> seed;
    int control;
    std::function<void()> mend;
  } cases[] = {
      {"an echo mode without item", [](QVDRV_Profile_t& p) { p.EchoMode = 9; }, kEchoModeCombo,
       [&] { ComboSetCurSel(h, kEchoModeCombo, 1); }},
      {"a level beyond the slider", [](QVDRV_Profile_t& p) { p.MicLevel = 12; }, kMicSlider,
       [&] { SliderSetPos(h, kMicSlider, 3); }},
      {"a ring count of 9", [](QVDRV_Profile_t& p) { p.AnswerRing = 9; }, kAutoAnswerCheck,
       [&] { Click(kAutoAnswerCheck); }},
      {"a '+' flag of 2", [](QVDRV_Profile_t& p) { p.VoicePhoneIntl = 2; }, kNumberEdit,
       [&] { SetDlgItemText(h, kNumberEdit, "+791"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDRV_Profile_t p = VoiceProfile();
    c.seed(p);
    ExpectRefusedAt(p, c.control);
    c.mend();
    QVDRV_Profile_t out = p;
    EXPECT_TRUE(page.SaveToProfile(out));
  }
}

TEST_F(VoicePage, TheMessagesAtNotifyWnd) {
  // The load: the number's text change, the load's own notice, then the
  // voice notice.
  ExpectTheMessages(VoiceProfile(), {kChanged, kChanged, {kTest, 2, 1}}, 2,
                    {
                        {"number", [&] { Type(kNumberEdit, "123"); }, Changes(1)},
                        {"answer", [&] { Click(kAutoAnswerCheck); }, Changes(1)},
                        // Silent in the description; every user change marks the profile.
                        {"call on input off", [&] { Click(kCallOnInputCheck); }, {kChanged, {kTest, 2, 0}}},
                        {"call on input on", [&] { Click(kCallOnInputCheck); }, {kChanged, {kTest, 2, 1}}},
                    },
                    kCallOnInputCheck);
}

TEST_F(VoicePage, TheNumberEditFollowsTheCallBox) {
  page.LoadFromProfile(pages_test::WithoutTheCall(VoiceProfile()));
  EXPECT_FALSE(Checked(kCallOnInputCheck));
  EXPECT_FALSE(Enabled(kNumberEdit));
  EXPECT_EQ(Messages().back(), (Msg{kTest, 2, 0}));
  Click(kCallOnInputCheck);
  EXPECT_TRUE(Enabled(kNumberEdit));
  Click(kCallOnInputCheck);
  EXPECT_FALSE(Enabled(kNumberEdit));
}

TEST_F(VoicePage, LosingTheFocusKeepsOneLeadingPlusAtMost) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"+7+91+2", "+7912"}, {"79+1", "791"}, {"+791", "+791"}, {"++", "+"}, {"", ""}, {"---", "---"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeCallNumber(c.typed), c.kept) << c.typed;
    Type(kNumberEdit, c.typed);
    ClearMessages();
    LoseFocus(kNumberEdit);
    EXPECT_EQ(Text(kNumberEdit), c.kept);
    // A text already in its form is left alone and marks nothing.
    EXPECT_EQ(Messages().size(), std::string(c.typed) == c.kept ? 0u : 1u) << c.typed;
  }
}

TEST_F(VoicePage, ModelOptionNamesTheInputOfTheOutgoingCall) {
  const char* in2 = "Разрешить исходящий вызов по сигналу IN2 на номер:";
  const char* in3 = "Разрешить исходящий вызов по сигналу IN3 на номер:";
  page.SetModelOptions(1);
  EXPECT_EQ(Text(kCallOnInputCheck), in2);
  SetDlgItemText(h, kCallOnInputCheck, "x");
  page.SetModelOptions(1);  // unchanged: nothing happens
  EXPECT_EQ(Text(kCallOnInputCheck), "x");
  page.SetModelOptions(0);
  EXPECT_EQ(Text(kCallOnInputCheck), in3);
  page.SetModelOptions(2);
  EXPECT_EQ(Text(kCallOnInputCheck), in2);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(VoicePage, VoiceTestsAndExtendedModeGateTheCallButtonAndTheEchoMode) {
  EXPECT_FALSE(Enabled(kEchoModeCombo));  // extended mode starts off
  EXPECT_TRUE(Enabled(kCallButton));
  page.EnableExtendedControls(true);  // voice tests count as allowed until told
  EXPECT_TRUE(Enabled(kEchoModeCombo));
  ExpectVoiceTestsGate({kCallButton}, kEchoModeCombo);
  page.EnableExtendedControls(false);
  EXPECT_FALSE(Enabled(kEchoModeCombo));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace qv
