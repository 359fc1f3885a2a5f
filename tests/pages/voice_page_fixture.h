// What the tests of the two voice pages (the oldest model's and the GSM
// model's) share: a profile with the voice fields away from their defaults,
// the template's controls with the level sliders' range, the numbers as the
// edit shows them, the call button's request and the gating by the voice
// tests and extended mode.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "platform/dialog_template.h"
#include "resources/voice_page_dialog.h"

namespace pages_test {

inline const std::vector<std::string> kEchoModeItems = {"Запрещен", "Алгоритм 1", "Алгоритм 2", "Алгоритм 3"};

// The fields both voice pages show, away from their defaults; the second
// volume copy as given.
inline QVDRV_Profile_t VoiceFields(uint32_t seed, uint8_t audioAux) {
  QVDRV_Profile_t p = SeededProfile(seed);
  p.SpeakerLevel = 5;
  p.AudioAux = audioAux;
  p.MicLevel = 6;
  p.EchoAttenuation = 3;
  p.EchoMode = 2;
  p.AnswerRing = 4;
  p.VoicePhone = Phone("79161234567");
  p.VoicePhoneIntl = 1;
  EditFlags(p, [](qv::QVDRV_Flags_t& f) { f.VoiceCallOnIn3 = 1; });
  return p;
}

// p without the outgoing call (on the input, or by HANG UP).
inline QVDRV_Profile_t WithoutTheCall(QVDRV_Profile_t p) {
  EditFlags(p, [](qv::QVDRV_Flags_t& f) { f.VoiceCallOnIn3 = 0; });
  return p;
}

// The id and text of every control of a template in order; every slider
// takes the levels 0..7.
inline std::vector<std::pair<int, std::string>> VoiceControls(const platform::DialogTemplate& tpl) {
  std::vector<std::pair<int, std::string>> controls;
  for (const platform::ControlTemplate* c : platform::ControlsOf(tpl)) {
    controls.emplace_back(c->id, c->text);
    if (c->kind == platform::ControlKind::Slider) {
      EXPECT_EQ(c->min, 0) << c->id;
      EXPECT_EQ(c->max, 7) << c->id;
    }
  }
  return controls;
}

// The controls both templates have at the same ids go by the GSM model's
// names. The level controls they open with, none with a text, then rest.
inline std::vector<std::pair<int, std::string>> AfterTheLevelControls(
    const std::vector<std::pair<int, std::string>>& rest) {
  using namespace resources::voice_page;
  std::vector<std::pair<int, std::string>> controls = {
      {kSpeakerSlider, ""}, {kMicSlider, ""}, {kEchoSlider, ""}, {kEchoModeCombo, ""}};
  controls.insert(controls.end(), rest.begin(), rest.end());
  return controls;
}

// A stored number and its '+' flag, and the text the edit shows for them.
struct ShownNumber {
  qv::BcdPhone phone;
  uint8_t intl;
  const char* text;
};

// A typed number, whether the save takes it, and the digits and '+' flag
// it stores.
struct TypedNumber {
  const char* typed;
  bool ok;
  const char* digits;
  uint8_t intl;
};

template <class P>
class VoicePageTest : public PageTest<P> {
 public:
  // Each number of p shown in the number edit as its case says; no number
  // shows as "---", with or without its '+'.
  void ExpectNumbersShown(const QVDRV_Profile_t& p, int numberEdit, const std::vector<ShownNumber>& more) {
    std::vector<ShownNumber> cases = {{Phone(""), 0, "---"}, {Phone(""), 1, "---"}};
    cases.insert(cases.end(), more.begin(), more.end());
    for (const ShownNumber& c : cases) {
      QVDRV_Profile_t q = p;
      q.VoicePhone = c.phone;
      q.VoicePhoneIntl = c.intl;
      this->page.LoadFromProfile(q);
      EXPECT_EQ(this->Text(numberEdit), c.text);
    }
  }

  // The messages at NotifyWnd: what the load of p sends, a change notice
  // for each user change at a level control (the speaker slider moved to
  // speakerTo), what each of more sends, the call button's request, and
  // nothing without a NotifyWnd for a click on box.
  void ExpectTheMessages(const QVDRV_Profile_t& p, const std::vector<Msg>& loaded, int speakerTo,
                         const std::vector<typename PageTest<P>::Sends>& more, int box) {
    this->page.LoadFromProfile(p);
    EXPECT_EQ(this->Messages(), loaded);
    EXPECT_TRUE(this->Enabled(resources::voice_page::kNumberEdit));
    ExpectLevelChanges(speakerTo);
    this->ExpectSent(more);
    ExpectTheCallButtonDials();
    ExpectNothingSentWithoutNotifyWnd(p, box);
  }

  // Each user change at a level control marks the profile.
  void ExpectLevelChanges(int speakerTo) {
    using namespace resources::voice_page;
    this->ExpectSent({
        {"speaker", [this, speakerTo] { this->Slide(kSpeakerSlider, speakerTo); }, Changes(1)},
        {"mic", [this] { this->Slide(kMicSlider, 2); }, Changes(1)},
        {"echo", [this] { this->Slide(kEchoSlider, 2); }, Changes(1)},
        {"echo mode", [this] { this->Choose(kEchoModeCombo, 1); }, Changes(1)},
    });
  }

  // For each case: p loaded, change sets other controls, the number is
  // typed and a copy of p saved. The save takes the number or not as the
  // case says; check looks at the rest of the copy; a number taken is
  // stored with the call box's flag cleared, after a refusal the loaded
  // number (79161234567) and the flag view stay as they were. On both pages
  // "---" and the empty text store no number, without '+'; 3 to 16 digits,
  // not all zeros, are a number.
  void ExpectTypedNumbers(const QVDRV_Profile_t& p, const std::vector<TypedNumber>& more,
                          const std::function<void()>& change,
                          const std::function<void(const QVDRV_Profile_t&, const TypedNumber&)>& check) {
    std::vector<TypedNumber> cases = {
        {"---", true, "", 0},
        {"", true, "", 0},
        {"1234567890123456", true, "1234567890123456", 0},
        {"12", false, "", 0},                 // two digits
        {"12345678901234567", false, "", 0},  // seventeen
        {"000", false, "", 0},                // stored, it would read back as no number
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (const TypedNumber& c : cases) {
      SCOPED_TRACE(c.typed);
      this->page.LoadFromProfile(p);
      change();
      this->Type(resources::voice_page::kNumberEdit, c.typed);
      QVDRV_Profile_t out = p;
      EXPECT_EQ(this->page.SaveToProfile(out), c.ok);
      check(out, c);
      ExpectTheNumberStoredOrKept(out, c);
    }
  }
  static void ExpectTheNumberStoredOrKept(const QVDRV_Profile_t& out, const TypedNumber& c) {
    if (c.ok) {
      EXPECT_EQ(Digits(out.VoicePhone), c.digits);
      EXPECT_EQ(FlagsOf(out).VoiceCallOnIn3, 0);
    } else {
      EXPECT_EQ(Digits(out.VoicePhone), "79161234567");
      EXPECT_EQ(FlagsOf(out).VoiceCallOnIn3, 1);  // not written after the refusal
    }
  }

  // The call button asks NotifyWnd to dial the number the edit holds.
  void ExpectTheCallButtonDials() {
    std::string dialled;
    this->notify.SetHandler(platform::WM_QV_TEST_REQUEST, [&](platform::WPARAM kind, platform::LPARAM text) {
      if (kind == 1) dialled = reinterpret_cast<const char*>(text);
      return 0;
    });
    using namespace resources::voice_page;
    this->Type(kNumberEdit, "+79001112233");
    this->ClearMessages();
    platform::SendMessage(this->h, platform::WM_COMMAND, platform::MAKEWPARAM(kCallButton, platform::BN_CLICKED), 0);
    ASSERT_EQ(this->Messages().size(), 1u);
    EXPECT_EQ(this->Messages()[0].wParam, 1u);
    EXPECT_EQ(dialled, "+79001112233");
  }

  // Without a NotifyWnd nothing is sent and nothing breaks.
  void ExpectNothingSentWithoutNotifyWnd(const QVDRV_Profile_t& p, int box) {
    this->page.NotifyWnd = {};
    this->ClearMessages();
    this->page.LoadFromProfile(p);
    this->Click(box);
    EXPECT_TRUE(this->Messages().empty());
  }

  // In extended mode, the voice tests off grey the test buttons at once;
  // the echo mode follows at the next extended-mode call, and comes back
  // at the one after the voice tests are on again.
  void ExpectVoiceTestsGate(const std::vector<int>& testButtons, int echoModeCombo) {
    this->page.EnableVoiceTests(false);
    for (int id : testButtons) EXPECT_FALSE(this->Enabled(id)) << id;
    EXPECT_TRUE(this->Enabled(echoModeCombo));  // not touched by the voice tests
    this->page.EnableExtendedControls(true);
    EXPECT_FALSE(this->Enabled(echoModeCombo));
    this->page.EnableVoiceTests(true);
    for (int id : testButtons) EXPECT_TRUE(this->Enabled(id)) << id;
    EXPECT_FALSE(this->Enabled(echoModeCombo));
    this->page.EnableExtendedControls(true);
    EXPECT_TRUE(this->Enabled(echoModeCombo));
  }
};

}  // namespace pages_test
