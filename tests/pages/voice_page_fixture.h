// What the tests of the two voice pages (the oldest model's and the GSM
// model's) share: a profile with the voice fields away from their defaults,
// the template's controls with the level sliders' range, the numbers as the
// edit shows them, the call button's request and the gating by the voice
// tests and extended mode.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "platform/dialog_template.h"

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

// The level controls both templates open with, none with a text (the
// speaker, microphone and echo sliders and the echo mode combo), then rest.
inline std::vector<std::pair<int, std::string>> AfterTheLevelControls(
    const std::vector<std::pair<int, std::string>>& rest) {
  std::vector<std::pair<int, std::string>> controls = {{1124, ""}, {1126, ""}, {1127, ""}, {1112, ""}};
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
  // Each number of p shown in the number edit as its case says.
  void ExpectNumbersShown(const QVDRV_Profile_t& p, int numberEdit, const std::vector<ShownNumber>& cases) {
    for (const ShownNumber& c : cases) {
      QVDRV_Profile_t q = p;
      q.VoicePhone = c.phone;
      q.VoicePhoneIntl = c.intl;
      this->page.LoadFromProfile(q);
      EXPECT_EQ(this->Text(numberEdit), c.text);
    }
  }

  // The call button asks NotifyWnd to dial the number the edit holds.
  void ExpectTheCallButtonDials(int numberEdit, int callButton) {
    std::string dialled;
    this->notify.SetHandler(platform::WM_QV_TEST_REQUEST, [&](platform::WPARAM kind, platform::LPARAM text) {
      if (kind == 1) dialled = reinterpret_cast<const char*>(text);
      return 0;
    });
    this->Type(numberEdit, "+79001112233");
    this->ClearMessages();
    platform::SendMessage(this->h, platform::WM_COMMAND, platform::MAKEWPARAM(callButton, platform::BN_CLICKED), 0);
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
