// Dialog 216: the "Регистратор" page of the ST model (IN1..IN8 edges).
#pragma once
#include "platform/dialog_template.h"
#include "resources/recording_pages.h"

namespace resources {

inline constexpr int kStRecordingPage = 216;

namespace st_recording_page {
// IN1..IN8: upper icons show the falling edge, lower icons the rising edge.
inline constexpr int kFallingBox[8] = {1028, 1030, 1032, 1298, 1301, 1038, 1040, 1042};
inline constexpr int kRisingBox[8] = {1027, 1029, 1031, 1299, 1300, 1037, 1039, 1041};
inline constexpr int kUpperIcon[8] = {1043, 1051, 1052, 1053, 1054, 1055, 1056, 1058};
inline constexpr int kLowerIcon[8] = {1044, 1045, 1046, 1296, 1297, 1047, 1048, 1049};
inline constexpr const char* kAnItems[2] = {"изменение", "порог"};
inline constexpr const char* kPanicItems[4] = {"  Вход IN1", "   Вход IN2", "   Вход IN3", "   Не задана"};
inline constexpr const char* kEightCountersCaption = "При изменении одного из счетчиков IN1..IN8 на ";
}  // namespace st_recording_page

const platform::DialogTemplate& StRecordingPageDialog();

}  // namespace resources
