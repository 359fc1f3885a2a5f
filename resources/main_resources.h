// The main dialog (102), its menu (129), the start-up dialog (175) and the
// program's icons: ids of their controls, commands and icons.
#pragma once
#include "platform/dialog_template.h"
#include "platform/menu.h"

class QImage;

namespace resources {

inline constexpr int kMainDialog = 102;
inline constexpr int kMainMenu = 129;
inline constexpr int kStartDialog = 175;

// Controls of dialog 102.
inline constexpr int kTabHost = 1000;
inline constexpr int kProfileCombo = 1001;
inline constexpr int kSaveProfileButton = 1002;
inline constexpr int kDeleteProfileButton = 1003;
inline constexpr int kProfileSourceText = 1085;
inline constexpr int kWriteProfileButton = 1069;
inline constexpr int kReadProfileButton = 1097;
inline constexpr int kStopGprsCheck = 1153;
inline constexpr int kControllerCombo = 1223;
inline constexpr int kServerText = 1311;
inline constexpr int kStatusBar = 32499;
inline constexpr int kProgressControl = 1;  // inside the status bar

// Controls of dialog 175.
inline constexpr int kStartComList = 1031;
inline constexpr int kStartBaudList = 1032;
inline constexpr int kStartModelList = 1033;
inline constexpr int kStartMessage = 1035;

// Commands of menu 129 (and 32788, which no item issues).
inline constexpr int kCmdExit = 32774;
inline constexpr int kCmdAbout = 32776;
inline constexpr int kCmdComPort = 32778;
inline constexpr int kCmdDiagnostics = 32784;
inline constexpr int kCmdFirmwareUpdate = 32786;
inline constexpr int kCmdSoundTest = 32788;
inline constexpr int kCmdReports = 32790;
inline constexpr int kCmdFuelCalibration = 32793;
inline constexpr int kCmdExport = 32795;
inline constexpr int kCmdConsole = 32797;
inline constexpr int kCmdServerConnection = 32799;
inline constexpr int kCmdPhotos = 32801;

// Icons.
inline constexpr int kIconProgram = 128;
inline constexpr int kIconSave = 137;
inline constexpr int kIconMelodyTest = 163;  // the voice page's melody-test button
// Edge icons of the inputs (the clickable faces of the edge boxes): discrete
// mode and pulse-detector mode, box checked (On) or not (Off).
inline constexpr int kIconFallingOn = 164;
inline constexpr int kIconRisingOn = 165;
inline constexpr int kIconFallingOff = 166;
inline constexpr int kIconRisingOff = 167;
inline constexpr int kIconPulseRisingOn = 168;
inline constexpr int kIconPulseRisingOff = 169;
inline constexpr int kIconEdgeNone = 170;  // no edge: a flat line
inline constexpr int kIconPulseFallingOn = 171;
inline constexpr int kIconPulseFallingOff = 172;
// Input lamps of the diagnostics: inputs whose mode is not 0 (pulse) and the
// others (switch), lit and unlit, and no data.
inline constexpr int kIconLampPulseOff = 175;
inline constexpr int kIconLampPulseOn = 177;
inline constexpr int kIconLampSwitchOn = 179;
inline constexpr int kIconLampSwitchOff = 182;
inline constexpr int kIconLampNoData = 183;
inline constexpr int kIconLock = 173;
inline constexpr int kIconDelete = 174;
inline constexpr int kIconLinkAnswered = 180;
inline constexpr int kIconLinkFailed = 184;
inline constexpr int kIconLinkIdle = 185;

const platform::DialogTemplate& MainDialog();
const platform::DialogTemplate& StartDialog();
const platform::MenuTemplate& MainMenu();

// Registers the program's icons (128, 137, 163-175, 177, 179, 180, 182-185);
// once is enough, again does no harm. Needs the application object.
void RegisterProgramIcons();

// The program's icon (128) drawn size pixels square, for the desktop's icon
// theme; needs no application object.
QImage ProgramIconImage(int size);

}  // namespace resources
