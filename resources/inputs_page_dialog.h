// Dialog 186, the input configuration page of the GSM and WiFi models: its
// control ids. Rows are IN1..IN3, AN1..AN3.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kInputsPageDialog = 186;

namespace inputs_page {
inline constexpr int kStateCombo[3] = {1123, 1124, 1125};  // detected state
inline constexpr int kFunctionCombo[3] = {1126, 1127, 1128};
inline constexpr int kPeriodCombo[3] = {1129, 1130, 1131};
inline constexpr int kSmoothingCombo[3] = {1132, 1133, 1134};
inline constexpr int kInvertCheck[3] = {1334, 1335, 1336};
inline constexpr int kUssCheck = 1172;
inline constexpr int kAlarmCheck = 1173;
inline constexpr int kLoudAlarmCheck = 1174;
inline constexpr int kUssIcon = 1200;
inline constexpr int kVoiceInputNotice = 1185;
inline constexpr int kAveragingCombo[3] = {1025, 1028, 1035};
inline constexpr int kAn1Notice = 1192;

// Item indexes.
inline constexpr int kFrequency = 0;     // function "Измерение частоты"
inline constexpr int kPulseCounter = 1;  // function "Счетчик импульсов"
}  // namespace inputs_page

const platform::DialogTemplate& InputsPageDialog();

}  // namespace resources
