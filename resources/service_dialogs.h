// Dialogs 210 (console), 153 (firmware update) and 228 (SD-card photos),
// with the ids their code and tests find controls by.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

// Dialog 210.
inline constexpr int kConsoleEdit = 1040;
inline constexpr int kConsoleClearButton = 1263;
inline constexpr int kConsoleSaveButton = 1282;

// Dialog 153.
inline constexpr int kControllerFirmwareText = 1088;
inline constexpr int kImagePathText = 1086;
inline constexpr int kChooseImageButton = 1093;
inline constexpr int kImageVersionText = 1087;
inline constexpr int kImageCheckText = 1089;
inline constexpr int kUpdateProgress = 1084;
inline constexpr int kUpdatePhaseText = 1171;
inline constexpr int kStartUpdateButton = 1085;

// Dialog 228.
inline constexpr int kPhotoYearEdit = 1040;
inline constexpr int kPhotoFolderList = 1223;
inline constexpr int kPhotoListButton = 1339;
inline constexpr int kPhotoTree = 1337;
inline constexpr int kPhotoArea = 1340;
inline constexpr int kPhotoSaveButton = 1341;

const platform::DialogTemplate& ConsoleDialog();
const platform::DialogTemplate& FirmwareUpdateDialog();
const platform::DialogTemplate& PhotoDialog();

}  // namespace resources
