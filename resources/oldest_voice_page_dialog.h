// Dialog 155, the voice page of the oldest model: its control ids.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestVoicePageDialog = 155;

namespace oldest_voice_page {
inline constexpr int kSpeakerSlider = 1124;  // 0..7
inline constexpr int kMicSlider = 1126;      // 0..7
inline constexpr int kEchoSlider = 1127;     // 0..7
inline constexpr int kEchoModeCombo = 1112;
inline constexpr int kHangUpCallCheck = 1130;
inline constexpr int kNumberEdit = 1024;
inline constexpr int kCallButton = 1101;
inline constexpr int kMelodyCheck = 1125;
inline constexpr int kMelodyCombo = 1106;  // "1" .. "10"
inline constexpr int kMelodyTestButton = 1100;
inline constexpr int kAutoAnswerCheck = 1128;
inline constexpr int kRingsCombo = 1104;  // "1-го гудка" .. "7-го гудка"
}  // namespace oldest_voice_page

const platform::DialogTemplate& OldestVoicePageDialog();

}  // namespace resources
