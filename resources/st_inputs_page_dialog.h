// Dialog 215, the input configuration page of the ST model: its control ids.
// Rows are IN1..IN8, AN1..AN3.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kStInputsPageDialog = 215;

namespace st_inputs_page {
inline constexpr int kStateCombo[8] = {1284, 1285, 1286, 1135, 1139, 1143, 1147, 1151};
inline constexpr int kFunctionCombo[8] = {1287, 1288, 1289, 1136, 1140, 1144, 1148, 1152};
inline constexpr int kPeriodCombo[8] = {1290, 1291, 1292, 1137, 1141, 1145, 1149, 1153};
inline constexpr int kSmoothingCombo[8] = {1293, 1294, 1295, 1138, 1142, 1146, 1150, 1154};
inline constexpr int kUssCheck = 1172;
inline constexpr int kAlarmCheck = 1173;
inline constexpr int kLoudAlarmCheck = 1174;
inline constexpr int kUssIcon = 1200;
inline constexpr int kVoiceInputNotice = 1185;
inline constexpr int kAveragingCombo[3] = {1025, 1028, 1035};
inline constexpr int kAn1Notice = 1192;

inline constexpr int kFrequency = 0;  // function "Измерение частоты"
}  // namespace st_inputs_page

const platform::DialogTemplate& StInputsPageDialog();

}  // namespace resources
