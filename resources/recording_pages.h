// The "Регистратор" pages: dialog 131 (oldest model, IN1..IN5) and 190 (GSM
// and WiFi models, IN1..IN3, with the panic button and the counter reset).
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestRecordingPage = 131;
inline constexpr int kGsmRecordingPage = 190;

namespace recording_page {

inline constexpr int kSpeedBox = 1008;
inline constexpr int kSpeedEdit = 1010;
inline constexpr int kZeroSpeedEdit = 1009;  // dialog 131, hidden
inline constexpr int kCourseBox = 1013;
inline constexpr int kCourseEdit = 1014;
inline constexpr int kDistanceBox = 1003;
inline constexpr int kDistanceEdit = 1005;
inline constexpr int kPeriodBox = 1004;
inline constexpr int kPeriodEdit = 1007;
inline constexpr int kMinIntervalBox = 1024;
inline constexpr int kMinIntervalEdit = 1006;
inline constexpr int kCounterBox = 1022;
inline constexpr int kCounterEdit = 1023;

// AN1..AN3: box, level edit, mode combo ("порог", "изменение").
inline constexpr int kAnBox[3] = {1011, 1015, 1016};
inline constexpr int kAnEdit[3] = {1019, 1020, 1021};
inline constexpr int kAnModeCombo[3] = {1012, 1017, 1018};

// IN1..IN5 edge boxes and the icons of their rows.
inline constexpr int kRisingBox[5] = {1027, 1029, 1031, 1299, 1300};
inline constexpr int kFallingBox[5] = {1028, 1030, 1032, 1298, 1301};
inline constexpr int kRisingIcon[5] = {1044, 1045, 1046, 1296, 1297};
inline constexpr int kFallingIcon[5] = {1043, 1051, 1052, 1053, 1054};

// Dialog 190.
inline constexpr int kPanicCombo = 1223;
inline constexpr int kPanicNotice = 1264;
inline constexpr int kCounterResetBox[3] = {1026, 1033, 1034};

// The edge boxes show no caption (their icons are their faces); these name
// them in their tool tips.
inline constexpr const char* kRisingEdgeText = "Возрастающий";
inline constexpr const char* kFallingEdgeText = "Падающий";

inline constexpr const char* kOldestCounterCaption = "При изменении счетчика IN1 на ";
inline constexpr const char* kThreeCountersCaption = "При изменении одного из счетчиков IN1..IN3 на ";
inline constexpr const char* kTwoCountersCaption = "При изменении одного из счетчиков IN1..IN2 на ";
inline constexpr const char* kPanicItems[4] = {" Вход IN1", " Вход IN2", " Вход IN3", " Не задана"};
inline constexpr const char* kPanicNoticeText = "Необходимо задать регистрацию\r\nсобытия на соответствующем входе";

}  // namespace recording_page

const platform::DialogTemplate& OldestRecordingPageDialog();
const platform::DialogTemplate& GsmRecordingPageDialog();

}  // namespace resources
