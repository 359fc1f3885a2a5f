// Controls of dialog 150, the diagnostics of the oldest model.
#pragma once

namespace resources::oldest_diag {

// "Питание"
inline constexpr int kSupplyText = 1037;
inline constexpr int kBatteryText = 1038;
inline constexpr int kChargeText = 1071;
inline constexpr int kBatteryOffButton = 1057;
inline constexpr int kBatteryGauge = 1290;  // drawn where the battery gauge stands

// "Время и дата"
inline constexpr int kTimeSourceText = 1027;
inline constexpr int kTimeText = 1025;
inline constexpr int kDateText = 1024;

// "Навигация"
inline constexpr int kFixModeText = 1032;
inline constexpr int kFixAgeText = 1034;
inline constexpr int kLatitudeText = 1028;
inline constexpr int kLongitudeText = 1029;
inline constexpr int kAltitudeText = 1033;
inline constexpr int kSpeedText = 1030;
inline constexpr int kCourseText = 1031;

// "Указатели"
inline constexpr int kReadPosText = 1035;
inline constexpr int kWritePosText = 1036;
inline constexpr int kUnreadText = 1040;
inline constexpr int kDeleteReportsButton = 1056;
inline constexpr int kReportsButton = 1155;

// "Статус GPS приемника"
inline constexpr int kReceiverPowerText = 1041;
inline constexpr int kReceiverConfigText = 1073;
inline constexpr int kReceiverCountersText = 1059;
inline constexpr int kAntennaText = 1076;

// "Статус GSM терминала"
inline constexpr int kGsmModelText = 1061;
inline constexpr int kImeiText = 1062;
inline constexpr int kSimStateText = 1070;
inline constexpr int kRegistrationText = 1065;
inline constexpr int kTcpText = 1079;
inline constexpr int kSignalLevelText = 1069;
inline constexpr int kBerText = 1077;

// "Статистика"
inline constexpr int kRunTimeText = 1080;
inline constexpr int kPowerOnsText = 1063;
inline constexpr int kSimChangesText = 1081;
inline constexpr int kSmsInText = 1082;
inline constexpr int kSmsOutText = 1083;
inline constexpr int kGprsTrafficText = 1084;
inline constexpr int kAuthErrorsText = 1085;
inline constexpr int kResetRunTimeButton = 1136;
inline constexpr int kResetPowerOnsButton = 1137;
inline constexpr int kResetSimChangesButton = 1097;
inline constexpr int kResetSmsInButton = 1098;
inline constexpr int kResetSmsOutButton = 1099;
inline constexpr int kResetTrafficButton = 1100;
inline constexpr int kResetAuthErrorsButton = 1101;

// "Входы"
inline constexpr int kIn1Lamp = 1043;  // IN1..IN5: 1043..1047
inline constexpr int kIn1CounterText = 1026;
inline constexpr int kResetIn1Button = 1055;
inline constexpr int kAn1Label = 1176;
inline constexpr int kAn2Label = 1175;
inline constexpr int kAn3Label = 1174;
inline constexpr int kAn1Text = 1049;
inline constexpr int kAn2Text = 1050;
inline constexpr int kAn3Text = 1051;
inline constexpr int kAn1Bar = 1088;
inline constexpr int kAn2Bar = 1089;
inline constexpr int kAn3Bar = 1090;
inline constexpr int kMotionLamp = 1086;
inline constexpr int kIgnitionLamp = 1087;
inline constexpr int kHangUpLamp = 1091;

// "Выходы": OUT1..OUT5.
inline constexpr int kOutBoxes[5] = {1060, 1064, 1066, 1067, 1068};
inline constexpr int kOut1Label = 1130;  // OUT1..OUT5: 1130..1134

// "Проверка аудио"
inline constexpr int kPhoneEdit = 1102;
inline constexpr int kCallButton = 1103;
inline constexpr int kMelodyCombo = 1104;
inline constexpr int kPlayButton = 1105;

// "Общий тест"
inline constexpr int kFlashText = 1074;
inline constexpr int kFramText = 1075;

}  // namespace resources::oldest_diag
