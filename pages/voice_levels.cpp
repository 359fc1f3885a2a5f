/*
 * Carries the audio settings from a page's controls to a VoiceLevels and from there to a profile.
 * The steps are separate so that a page can refuse what ReadVoiceLevels reports before
 * StoreVoiceLevels changes the profile.
 */
#include "pages/voice_levels.h"

#include "pages/kept_code_combo.h"
#include "resources/oldest_voice_page_dialog.h"
#include "resources/voice_page_dialog.h"

namespace qv {

using namespace resources::voice_page;

namespace {

constexpr int kMinLevel = 0;  // the sliders' range
constexpr int kMaxLevel = 7;

// ReadVoiceLevels uses one set of ids for both dialogs; a differing id would make it read the
// wrong control on one page.
static_assert(kSpeakerSlider == resources::oldest_voice_page::kSpeakerSlider &&
              kEchoSlider == resources::oldest_voice_page::kEchoSlider &&
              kMicSlider == resources::oldest_voice_page::kMicSlider &&
              kEchoModeCombo == resources::oldest_voice_page::kEchoModeCombo);

}  // namespace

int ReadVoiceLevels(HWND page, const QVDRV_Profile_t& profile, VoiceLevels& levels) {
  const auto level = [&](int slider, uint8_t stored) {
    return static_cast<uint8_t>(KeptPosition(page, slider, stored, kMinLevel, kMaxLevel));
  };
  levels.speaker = level(kSpeakerSlider, profile.SpeakerLevel);
  levels.echoMode = static_cast<uint8_t>(KeptCode(page, kEchoModeCombo, profile.EchoMode));
  levels.echo = level(kEchoSlider, profile.EchoAttenuation);
  levels.mic = level(kMicSlider, profile.MicLevel);
  // The levels are filled in even when this names a control, so the caller must test the result
  // before storing them.
  return FirstUncarried({{kSpeakerSlider, levels.speaker, kLevelBits},
                         {kEchoModeCombo, levels.echoMode, kEchoModeBits},
                         {kEchoSlider, levels.echo, kLevelBits},
                         {kMicSlider, levels.mic, kLevelBits}});
}

void StoreVoiceLevels(const VoiceLevels& levels, QVDRV_Profile_t& profile) {
  profile.SpeakerLevel = levels.speaker;
  profile.AudioAux = levels.speaker;
  profile.EchoMode = levels.echoMode;
  profile.EchoAttenuation = levels.echo;
  profile.MicLevel = levels.mic;
}

}  // namespace qv
