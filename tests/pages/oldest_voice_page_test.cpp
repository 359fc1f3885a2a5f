// The oldest model's voice page (dialog 155): template, the unchanged round
// trip, the melody, ring and number forms, the refusals, the enable rules
// and the test requests at NotifyWnd.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pages/oldest_voice_page.h"
#include "pages/page_factory.h"
#include "resources/main_resources.h"
#include "resources/oldest_voice_page_dialog.h"
#include "voice_page_fixture.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::oldest_voice_page;
using pages_test::Changes;
using pages_test::Phone;

constexpr UINT kTest = WM_QV_TEST_REQUEST;

// Every field of the page away from its default, each within its width.
QVDRV_Profile_t VoiceProfile(uint32_t seed = 155) {
  QVDRV_Profile_t p = pages_test::VoiceFields(seed, 5);
  // Within the ten melodies of the list, where it is item 6, as melody n stands at item n - 1.
  p.Melody = 7;
  return p;
}

// The parts common to voice pages, such as the number and refusal checks, come from the fixture;
// this class only binds them to the page under test.
class OldestVoicePage : public pages_test::VoicePageTest<CTab5_Sound> {};

// The controls for the levels are checked through the shared helper, and only those following them
// are spelled out here.
TEST(OldestVoicePageTemplate, ControlsCaptionsItemsRangesAndIcon) {
  const DialogTemplate* tpl = FindPageTemplate(155);
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->style & dialog_style::Child);
  EXPECT_EQ(tpl->width, 362);
  EXPECT_EQ(tpl->height, 212);
  EXPECT_EQ(pages_test::VoiceControls(*tpl),
            pages_test::AfterTheLevelControls({
                {kHangUpCallCheck, "Разрешить исходящий вызов по кнопке \"HANG UP\" на номер:"},
                {kNumberEdit, ""},
                {kCallButton, "Позвонить"},
                {kMelodyCheck, "Воспроизводить мелодию"},
                {kMelodyCombo, ""},
                {kMelodyTestButton, ""},
                {kAutoAnswerCheck, "Автоматически поднимать трубку после "},
                {kRingsCombo, ""},
            }));
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    if (c->id == kEchoModeCombo) {
      EXPECT_EQ(c->items, pages_test::kEchoModeItems);
    }
    // The list starts at 1, so the stored value 0 has no item. It means that no melody is played
    // and is shown by the unchecked box.
    if (c->id == kMelodyCombo) {
      EXPECT_EQ(c->items, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    }
    // Seven items for the stored values 1 to 7, with item n - 1 for n rings. A stored 0 is shown
    // by the unchecked answer box.
    if (c->id == kRingsCombo) {
      EXPECT_EQ(c->items, (std::vector<std::string>{"1-го гудка", "2-го гудка", "3-го гудка", "4-го гудка",
                                                    "5-го гудка", "6-го гудка", "7-го гудка"}));
    }
    if (c->id == kMelodyTestButton) {
      EXPECT_EQ(c->icon, 163);
    }
  }
  EXPECT_EQ(pages_test::CaptionsOf(*tpl),
            (std::vector<std::string>{"Общие параметры", "Громкость:", "Чувствительность микрофона:", "Подавление эхо",
                                      "Ослабление обратного аудио канала:",
                                      "Режим эхо компенсации в звуковом тракте контроллера:", "Исходящие вызовы",
                                      "Входящие вызовы"}));
}

// Each case gives speaker and aux the same level, because a save writes the volume to both, and
// different values would not come back unchanged.
TEST_F(OldestVoicePage, AnUnchangedSaveGivesEveryByteBack) {
  struct Case {
    uint8_t melody, rings, intl, speaker, aux;
    const char* number;  // nullptr: bytes that are no number
  } cases[] = {
      {7, 4, 1, 5, 5, "79161234567"}, {0, 0, 0, 0, 0, ""}, {10, 7, 0, 7, 7, "123"}, {1, 1, 1, 3, 3, "1234567890123456"},
      {12, 2, 0, 2, 2, "555"},    // a melody the list cannot show is kept
      {15, 3, 1, 1, 1, nullptr},  // invalid bytes are kept while "---" stays
      {3, 5, 0, 4, 4, "000"},     // stored, but no number that reads back
  };
  for (uint32_t seed : {1u, 2u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(c.melody));
      QVDRV_Profile_t p = VoiceProfile(seed);
      p.Melody = c.melody;
      p.AnswerRing = c.rings;
      p.VoicePhoneIntl = c.intl;
      p.SpeakerLevel = c.speaker;
      p.AudioAux = c.aux;
      if (c.number) {
        p.VoicePhone = Phone(c.number);
      } else {
        // Fills the number with bytes that do not form a valid one, so the edit shows "---" and
        // the save has to keep the bytes themselves.
        for (uint8_t& b : p.VoicePhone.Bytes) b = 0x5A;
      }
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      // Without a number that reads back the '+' flag is 0.
      QVDRV_Profile_t expected = p;
      // The case with invalid bytes has the flag set to 1 and must come back with 0, while the
      // number's own bytes stay.
      if (!IsValidBcdPhone(p.VoicePhone)) expected.VoicePhoneIntl = 0;
      EXPECT_EQ(pages_test::DifferentBytes(expected, saved), std::vector<size_t>{});
    }
  }
}

// What the two settings words cannot carry, from a file, is refused at its
// control rather than cut by the write.
TEST_F(OldestVoicePage, ValuesTheSettingsWordsCannotCarryAreRefused) {
  // Each case spoils one field of an otherwise acceptable profile, so the refusal must point at
  // that field's control. The limit for the melody is the width of its stored field and not the
  // list: 12 and 15 pass the round trip above, 20 does not.
  struct Case {
    const char* what;
    std::function<void(QVDRV_Profile_t&)> seed;
    int control;
  } cases[] = {
      {"a melody of 20", [](QVDRV_Profile_t& p) { p.Melody = 20; }, kMelodyCombo},
      {"an echo mode of 5", [](QVDRV_Profile_t& p) { p.EchoMode = 5; }, kEchoModeCombo},
      {"a volume of 9", [](QVDRV_Profile_t& p) { p.SpeakerLevel = 9; }, kSpeakerSlider},
      {"a '+' flag of 3", [](QVDRV_Profile_t& p) { p.VoicePhoneIntl = 3; }, kNumberEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDRV_Profile_t p = VoiceProfile();
    c.seed(p);
    ExpectRefusedAt(p, c.control);
  }
}

// The volume is kept in two fields, and SpeakerLevel is the one shown. Loaded with 5 and 1, a
// plain save brings AudioAux to 5 and changes no other byte.
TEST_F(OldestVoicePage, SavingStoresTheVolumeInBothCopies) {
  QVDRV_Profile_t p = VoiceProfile();
  p.AudioAux = 1;
  QVDRV_Profile_t saved{};
  ASSERT_TRUE(LoadSave(p, saved));
  EXPECT_EQ(pages_test::DifferentBytes(p, saved), (std::vector<size_t>{offsetof(QVDRV_Profile_t, AudioAux)}));
  EXPECT_EQ(saved.AudioAux, 5);
  // After a move of the slider both copies take the new level.
  Slide(kSpeakerSlider, 2);
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.SpeakerLevel, 2);
  EXPECT_EQ(saved.AudioAux, 2);
}

// Melody and rings each share one stored number between a box and a list: 0 unchecks the box and
// greys the list, anything else checks it and selects item n - 1.
TEST_F(OldestVoicePage, LoadShowsTheMelodyAndRingChoices) {
  QVDRV_Profile_t p = VoiceProfile();
  p.Melody = 0;
  p.AnswerRing = 3;
  page.LoadFromProfile(p);
  EXPECT_FALSE(Checked(kMelodyCheck));
  EXPECT_EQ(Sel(kMelodyCombo), 0);
  EXPECT_FALSE(Enabled(kMelodyCombo));
  EXPECT_TRUE(Checked(kAutoAnswerCheck));
  EXPECT_EQ(Text(kRingsCombo), "3-го гудка");
  EXPECT_TRUE(Enabled(kRingsCombo));
  EXPECT_EQ(SliderGetPos(h, kSpeakerSlider), 5);
  EXPECT_EQ(SliderGetPos(h, kMicSlider), 6);
  EXPECT_EQ(SliderGetPos(h, kEchoSlider), 3);
  EXPECT_EQ(Sel(kEchoModeCombo), 2);

  p.Melody = 12;
  p.AnswerRing = 0;
  page.LoadFromProfile(p);
  EXPECT_TRUE(Checked(kMelodyCheck));
  // Melody 12 is beyond the ten items, so nothing is selected, yet the box is checked and the list
  // is enabled. Without a choice the save keeps the 12.
  EXPECT_EQ(Sel(kMelodyCombo), -1);
  EXPECT_TRUE(Enabled(kMelodyCombo));
  EXPECT_FALSE(Checked(kAutoAnswerCheck));
  EXPECT_FALSE(Enabled(kRingsCombo));
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.Melody, 12);
  Choose(kMelodyCombo, 2);
  ASSERT_TRUE(page.SaveToProfile(saved));
  // Item 2 is melody 3, and it replaces the kept 12.
  EXPECT_EQ(saved.Melody, 3);
  // Unchecks the melody, which is then stored as 0 although item 2 was chosen, and checks the
  // answer box, so that item 6 is stored as 7 rings.
  Click(kMelodyCheck);
  Click(kAutoAnswerCheck);
  Choose(kRingsCombo, 6);
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.Melody, 0);
  EXPECT_EQ(saved.AnswerRing, 7);
}

// The '+' is kept as a flag apart from the digits and is put in front when the number is shown.
// Digits that do not read back as a number show "---" without a plus even if the flag is set.
TEST_F(OldestVoicePage, NumbersShownSavedAndRefused) {
  ExpectNumbersShown(VoiceProfile(), kNumberEdit,
                     {
                         {Phone("79161234567"), 0, "79161234567"},
                         {Phone("79161234567"), 1, "+79161234567"},
                         {Phone("000"), 1, "---"},
                     });

  // On saving, a leading plus sets the flag and further ones are dropped, so "+7+91" gives 791
  // with flag 1. A plus alone leaves no digits, and the flag is then 0.
  ExpectTypedNumbers(
      VoiceProfile(),
      {
          {"+791", true, "791", 1},
          {"+7+91", true, "791", 1},
          {"791", true, "791", 0},
          {"+", true, "", 0},
      },
      [&] {
        // Moves the sliders away from the loaded levels 5 and 6, so that the levels found in the
        // target show whether they were written.
        Slide(kSpeakerSlider, 1);
        Slide(kMicSlider, 2);
        Click(kHangUpCallCheck);
      },
      [](const QVDRV_Profile_t& out, const pages_test::TypedNumber& s) {
        // The levels are written before the number is looked at.
        EXPECT_EQ(out.SpeakerLevel, 1);
        EXPECT_EQ(out.MicLevel, 2);
        // The flag is compared only after an accepted save.
        if (s.ok) {
          EXPECT_EQ(out.VoicePhoneIntl, s.intl);
        }
      });
}

// Leaving the edit tidies the text: a plus survives only as the first character, so "7+91+"
// becomes "791". The change message goes out even for "123", where there is nothing to tidy.
TEST_F(OldestVoicePage, LosingTheFocusKeepsOneLeadingPlusAndReportsAChange) {
  page.LoadFromProfile(VoiceProfile());
  for (auto [typed, kept] : std::vector<std::pair<std::string, std::string>>{
           {"+7+91", "+791"}, {"7+91+", "791"}, {"++1", "+1"}, {"123", "123"}}) {
    Type(kNumberEdit, typed);
    // Typing sends a change message of its own, which must not count for the loss of focus.
    ClearMessages();
    LoseFocus(kNumberEdit);
    EXPECT_EQ(Text(kNumberEdit), kept);
    EXPECT_EQ(Messages(), Changes(1)) << typed;
  }
}

// Gives the messages expected from the load and then from each single action. Edits send one
// change message; the melody test sends only its request, as trying a melody does not change the
// profile.
TEST_F(OldestVoicePage, TheMessagesAtNotifyWnd) {
  // The load: the number's text change, then the answer and melody boxes'
  // handling.
  ExpectTheMessages(VoiceProfile(), Changes(3), 5,
                    {
                        {"melody", [&] { Choose(kMelodyCombo, 2); }, Changes(1)},
                        {"rings", [&] { Choose(kRingsCombo, 2); }, Changes(1)},
                        {"number", [&] { Type(kNumberEdit, "123"); }, Changes(1)},
                        {"answer", [&] { Click(kAutoAnswerCheck); }, Changes(1)},
                        {"melody box", [&] { Click(kMelodyCheck); }, Changes(1)},
                        // A HANG UP change alone would otherwise be lost at exit.
                        {"hang up", [&] { Click(kHangUpCallCheck); }, Changes(1)},
                        {"melody test",
                         [&] {
                           Click(kMelodyCheck);
                           Choose(kMelodyCombo, 2);
                           // The two steps before send change messages, and only the request is to
                           // be compared.
                           ClearMessages();
                           // The click goes to the page as a command message. With item 2 chosen,
                           // which is melody 3, the request must carry 503.
                           SendMessage(h, WM_COMMAND, MAKEWPARAM(kMelodyTestButton, BN_CLICKED), 0);
                         },
                         {{kTest, 0, 503}}},
                    },
                    kHangUpCallCheck);
}

// Starts with the HANG UP box unchecked, so one click enables the number. The other two boxes are
// checked by the loaded profile and are clicked twice, to see their lists greyed and enabled
// again.
TEST_F(OldestVoicePage, CheckBoxesEnableTheirControls) {
  page.LoadFromProfile(pages_test::WithoutTheCall(VoiceProfile()));
  EXPECT_FALSE(Enabled(kNumberEdit));
  Click(kHangUpCallCheck);
  EXPECT_TRUE(Enabled(kNumberEdit));
  for (auto [box, combo] : {std::pair{kMelodyCheck, kMelodyCombo}, std::pair{kAutoAnswerCheck, kRingsCombo}}) {
    EXPECT_TRUE(Enabled(combo));
    Click(box);
    EXPECT_FALSE(Enabled(combo));
    Click(box);
    EXPECT_TRUE(Enabled(combo));
  }
}

// Extended mode alone switches the echo mode list. The shared helper then checks how the voice
// tests gate the two test buttons together with that list.
TEST_F(OldestVoicePage, VoiceTestsAndExtendedModeGateTheButtonsAndTheEchoMode) {
  EXPECT_TRUE(Enabled(kEchoModeCombo));  // as the template has it until the first call
  page.EnableExtendedControls(false);
  EXPECT_FALSE(Enabled(kEchoModeCombo));
  page.EnableExtendedControls(true);
  EXPECT_TRUE(Enabled(kEchoModeCombo));
  ExpectVoiceTestsGate({kMelodyTestButton, kCallButton}, kEchoModeCombo);
}

}  // namespace
}  // namespace qv
