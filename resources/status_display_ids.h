// Controls that the diagnostics dialog of the oldest model (150) and those of
// the newer models (192, 213, 223) have under the same ids, in the same roles.
#pragma once

namespace resources::status_display {

// Power.
inline constexpr int kSupplyText = 1037;
inline constexpr int kBatteryText = 1038;
inline constexpr int kBatteryGauge = 1290;  // drawn where the battery gauge stands
inline constexpr int kBatteryOffButton = 1057;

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

// Report pointers.
inline constexpr int kReportsButton = 1155;

// The navigation receiver's status.
inline constexpr int kReceiverPowerText = 1041;
inline constexpr int kReceiverConfigText = 1073;
inline constexpr int kReceiverCountersText = 1059;
inline constexpr int kAntennaText = 1076;

// The GSM terminal's status.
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

// Inputs: the first input lamp, the analog inputs, the special signals.
inline constexpr int kIn1Lamp = 1043;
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

// Outputs.
inline constexpr int kOut1Label = 1130;

// Memory chips.
inline constexpr int kFlashText = 1074;
inline constexpr int kFramText = 1075;

}  // namespace resources::status_display
