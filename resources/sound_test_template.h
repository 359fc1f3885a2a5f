// Control ids of dialog 157, the sound test.
#pragma once

namespace resources {

inline constexpr int kSoundMelodyCombo = 1098;  // items "0".."9"
inline constexpr int kSoundVolumeCombo = 1099;  // items "0".."7"
inline constexpr int kSoundPlayButton = 1100;
inline constexpr int kSoundCallButton = 1101;
inline constexpr int kSoundPhoneEdit = 1102;

}  // namespace resources
