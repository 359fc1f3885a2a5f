// Dialog 187, the voice page of the GSM and ST models: its control ids.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kVoicePageDialog = 187;

namespace voice_page {
inline constexpr int kSpeakerSlider = 1124;  // 0..7
inline constexpr int kMicSlider = 1126;      // 0..7
inline constexpr int kEchoSlider = 1127;     // 0..7
inline constexpr int kEchoModeCombo = 1112;
inline constexpr int kCallOnInputCheck = 1130;
inline constexpr int kNumberEdit = 1024;
inline constexpr int kCallButton = 1101;
inline constexpr int kAutoAnswerCheck = 1128;
}  // namespace voice_page

const platform::DialogTemplate& VoicePageDialog();

}  // namespace resources
