// Dialog 160, the input configuration page of the oldest model: its control
// ids. IN1..IN5 are discrete inputs, AN1..AN3 analog ones.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestInputsPageDialog = 160;

namespace oldest_inputs_page {
inline constexpr int kLlsCheck[3] = {1172, 1173, 1174};
inline constexpr int kInputCombo[5] = {1123, 1124, 1125, 1126, 1127};
inline constexpr int kAveragingCombo[3] = {1025, 1028, 1035};
}  // namespace oldest_inputs_page

const platform::DialogTemplate& OldestInputsPageDialog();

}  // namespace resources
