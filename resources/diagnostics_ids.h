// Controls of the newer models' diagnostics dialogs (192, 213, 223): those
// they share with the oldest model's dialog, then their own, and the ids of
// their peripheral pages and the SD-card dialog.
#pragma once
#include "resources/status_display_ids.h"

namespace resources::diag {

using namespace status_display;

// Peripheral pages and the SD-card dialog.
inline constexpr int kCanPage = 198;
inline constexpr int kRfidPage = 199;
inline constexpr int kTemperaturePage = 200;
inline constexpr int kIButtonPage = 201;
inline constexpr int kSdCardDialog = 205;
inline constexpr int kCameraPage = 206;
inline constexpr int kRs485Page = 208;
inline constexpr int kLbsPage = 231;
inline constexpr int kOdometerDialog = 230;

// Dialog 230 "Установка показания одометра".
inline constexpr int kOdometerEdit = 1040;

// CAN page (198): value statics of engine time, fuel used, fuel level,
// temperature, mileage and the three axle loads; their labels.
inline constexpr int kCanValues[8] = {1095, 1096, 1102, 1103, 1104, 1105, 1106, 1107};
inline constexpr int kCanLabels[8] = {1209, 1214, 1211, 1212, 1213, 1215, 1216, 1217};

// RFID page (199).
inline constexpr int kRfidText = 1036;

// Temperature page (200): sensors 1..8.
inline constexpr int kTemperatureValues[8] = {1214, 1215, 1216, 1217, 1222, 1224, 1226, 1228};
inline constexpr int kTemperatureLabels[8] = {1213, 1218, 1219, 1220, 1221, 1223, 1225, 1227};

// iButton page (201): keys 1..4.
inline constexpr int kIButtonValues[4] = {1222, 1037, 1038, 1039};
inline constexpr int kIButtonLabels[4] = {1213, 1218, 1219, 1220};

// Camera page (206) and SD-card dialog (205): the picture folders CurPic1,
// CurPic2, ReqPic1, ReqPic2 in this order.
inline constexpr int kFolderBoxes[4] = {1172, 1173, 1174, 1175};
inline constexpr int kCameraPhotoCounts[4] = {1252, 1253, 1254, 1255};
inline constexpr int kCameraLastPhotos[4] = {1256, 1257, 1258, 1259};
inline constexpr int kCameraResetButton = 1260;
inline constexpr int kCamera1Text = 1261;
inline constexpr int kCamera2Text = 1262;

// RS485 page (208).
inline constexpr int kRs485MeterText = 1278;
inline constexpr int kRs485Panel1Text = 1279;
inline constexpr int kRs485Panel2Text = 1280;

// LBS page (231): MCC, MNC, LAC, CID.
inline constexpr int kLbsValues[4] = {1346, 1347, 1348, 1349};

// SD-card dialog (205).
inline constexpr int kSdStatusText = 1234;
inline constexpr int kSdFileSystemText = 1043;
inline constexpr int kSdSizeText = 1044;
inline constexpr int kSdFreeText = 1235;
inline constexpr int kSdFolderNames[4] = {1248, 1249, 1250, 1251};
inline constexpr int kSdFolderDays[4] = {1236, 1237, 1238, 1239};
inline constexpr int kSdFolderCounts[4] = {1240, 1241, 1242, 1243};
inline constexpr int kSdFolderSizes[4] = {1244, 1245, 1246, 1247};
inline constexpr int kSdDeleteButton = 1263;
inline constexpr int kSdTransferText = 1260;
inline constexpr int kSdFolderTransfers[4] = {1256, 1257, 1258, 1259};

// "Питание"
inline constexpr int kBatteryLabel = 1195;
inline constexpr int kRebootButton = 1105;

// "Навигация"
inline constexpr int kSatellitesText = 1092;

// The report pointers of the two servers.
inline constexpr int kMainPointersText = 1035;
inline constexpr int kMainUnreadText = 1040;
inline constexpr int kDeleteMainButton = 1056;
inline constexpr int kAuxPointersText = 1036;
inline constexpr int kAuxUnreadText = 1055;
inline constexpr int kDeleteAuxButton = 1096;

// Bottom row.
inline constexpr int kCapacityText = 1194;
inline constexpr int kClockText = 1193;
inline constexpr int kBootVersionText = 1198;

// "Статус навигационного приемника"
inline constexpr int kReceiverTypeText = 1042;
inline constexpr int kAntennaLabel = 1187;
inline constexpr int kDirectAccessButton = 1208;

// "Статус GSM/GPRS терминала"
inline constexpr int kSimSlotText = 1104;
inline constexpr int kBalanceText = 1091;

// "Статус WiFi" of dialog 213 (the module name is 1061 as in dialog 192).
inline constexpr int kWifiModuleText = 1061;
inline constexpr int kWifiMacText = 1062;
inline constexpr int kCopyMacButton = 1119;
inline constexpr int kWifiRegText = 1114;
inline constexpr int kWifiSignalText = 1118;
inline constexpr int kWifiTcpText = 1113;
// "Доступные сети" of dialog 213, rows 0..7: these ids play other roles in
// dialog 192, in dialog 213 they are only the cells of the table.
inline constexpr int kNetworkNames[8] = {1065, 1077, 1082, 1097, 1104, 1107, 1110, 1115};
inline constexpr int kNetworkLevels[8] = {1069, 1079, 1083, 1098, 1105, 1108, 1111, 1116};
inline constexpr int kNetworkMacs[8] = {1070, 1081, 1091, 1099, 1106, 1109, 1112, 1117};
inline constexpr int kNetworkLocks[8] = {1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127};

// "Статистика"
inline constexpr int kOdometerText = 1199;
inline constexpr int kSetOdometerButton = 1106;

// "Дискретные входы"
inline constexpr int kIn3Label = 1196;
inline constexpr int kIn2Lamp = 1044;
inline constexpr int kIn3Lamp = 1045;
inline constexpr int kIn1FrequencyText = 1048;
inline constexpr int kIn2FrequencyText = 1072;
inline constexpr int kIn3FrequencyText = 1078;
inline constexpr int kIn1CounterText = 1039;
inline constexpr int kIn2CounterText = 1046;
inline constexpr int kIn3CounterText = 1047;
inline constexpr int kResetIn1Button = 1188;
inline constexpr int kResetIn2Button = 1093;
inline constexpr int kResetIn3Button = 1094;

// "Датчики уровня топлива"
inline constexpr int kLls1Label = 1177;
inline constexpr int kLls2Label = 1178;
inline constexpr int kLls3Label = 1179;
inline constexpr int kLls1Bar = 1184;
inline constexpr int kLls2Bar = 1185;
inline constexpr int kLls3Bar = 1186;
inline constexpr int kLls1Text = 1052;
inline constexpr int kLls2Text = 1053;
inline constexpr int kLls3Text = 1054;
inline constexpr int kLls1AbsentText = 1068;
inline constexpr int kLls2AbsentText = 1058;
inline constexpr int kLls3AbsentText = 1067;

// "Специальные сигналы"
inline constexpr int kMotionKindText = 1276;
inline constexpr int kMotionFaultText = 1071;
inline constexpr int kIgnitionText = 1095;

// "Выходы"
inline constexpr int kOutputsGroup = 1197;
inline constexpr int kOut1Box = 1060;
inline constexpr int kOut2Box = 1064;
inline constexpr int kOut3Box = 1066;
inline constexpr int kOut2Label = 1131;
inline constexpr int kOut3Label = 1132;
// Dialog 223: OUT1..OUT3 with their labels, OUT4..OUT8 without.
inline constexpr int kStOut1Box = 1323;
inline constexpr int kStOut1Label = 1324;
inline constexpr int kStOut2Box = 1325;
inline constexpr int kStOut2Label = 1326;
inline constexpr int kStOut3Box = 1327;
inline constexpr int kStOut3Label = 1328;
inline constexpr int kStOut4Box = 1329;
inline constexpr int kStOut5Box = 1330;
inline constexpr int kStOut6Box = 1331;
inline constexpr int kStOut7Box = 1332;
inline constexpr int kStOut8Box = 1333;

// "Память"
inline constexpr int kSdText = 1102;
inline constexpr int kSdDetailsButton = 1103;

// Frame.
inline constexpr int kPeripheralTabs = 1221;
inline constexpr int kRefreshButton = 1273;

}  // namespace resources::diag
