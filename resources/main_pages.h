// The "Общие" pages: dialog 132 (oldest model), 191 (GSM and ST models) and
// 214 (WiFi model), their control ids and the tooltip text of the id edit
// (string 1026).
#pragma once
#include <vector>

#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestMainPage = 132;
inline constexpr int kGsmMainPage = 191;
inline constexpr int kWifiMainPage = 214;

// Controls of both pages.
inline constexpr int kIdEdit = 1026;
inline constexpr int kChangeIdButton = 1143;
inline constexpr int kPasswordStateText = 1092;
inline constexpr int kPasswordButton = 1042;
inline constexpr int kBatteryAlwaysRadio = 1178;  // first of its group
inline constexpr int kBatteryAbove2VRadio = 1179;
inline constexpr int kBatteryBelow05VRadio = 1180;
inline constexpr int kFreezeWhenStillCheck = 1086;
inline constexpr int kNavSystemGroup = 1182;
inline constexpr int kNavGlonassGpsRadio = 1183;  // first of its group
inline constexpr int kNavGlonassRadio = 1184;
inline constexpr int kNavGpsRadio = 1185;

// Control of dialog 132.
inline constexpr int kPinEdit = 1021;

// Controls of dialog 191.
inline constexpr int kFreezeOnIgnitionCheck = 1087;
inline constexpr int kFreezeIgnitionLevelCombo = 1190;
inline constexpr int kStopFilterCombo = 1191;
inline constexpr int kPresaleGroup = 1274;
inline constexpr int kPresaleLabel = 1275;
inline constexpr int kPresalePathEdit = 1038;
inline constexpr int kPresaleFileButton = 1145;
inline constexpr int kPresaleButton = 1144;

// Controls of dialog 214 besides those of 191.
inline constexpr int kMacEdit = 1027;
inline constexpr int kCopyMacButton = 1119;

// String 1026.
inline constexpr const char* kIdEditToolTip = "Введите 4 символа с ID...";

const platform::DialogTemplate& OldestMainPageDialog();
const platform::DialogTemplate& GsmMainPageDialog();
const platform::DialogTemplate& WifiMainPageDialog();

// Dialogs 191 and 214: the rows of the id group, then every other group.
platform::DialogTemplate MainPageOfNewerModels(int id, std::vector<platform::ControlTemplate> idRows);
// "Текущий ID: ", edit 1026 and button 1143.
platform::ControlTemplate MainPageIdRow();

}  // namespace resources
