// Dialog 196, the outputs page of the GSM and WiFi models: its control ids.
// Condition rows 0..2 are IN1..IN3, 3..5 AN1..AN3.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOutputsPageDialog = 196;

namespace outputs_page {
inline constexpr int kFunctionCombo[3] = {1224, 1223, 1222};  // OUT1..OUT3
inline constexpr int kConditionCombo[6] = {1201, 1207, 1210, 1213, 1214, 1217};
inline constexpr int kDiscreteCombo[3] = {1202, 1208, 1211};  // IN rows
inline constexpr int kValueEdit[6] = {1040, 1041, 1042, 1043, 1044, 1045};
inline constexpr int kVoltCaption[3] = {1204, 1205, 1206};  // AN rows
inline constexpr int kOutputCombo[6] = {1203, 1209, 1212, 1215, 1216, 1218};
inline constexpr int kCombineCombo[3] = {1219, 1220, 1221};

// Condition items.
inline constexpr int kNoCondition = 0;  // "Отсутствует"
inline constexpr int kDiscrete = 1;     // "Дискретный =" (IN rows)
}  // namespace outputs_page

const platform::DialogTemplate& OutputsPageDialog();

}  // namespace resources
