// Dialogs opened by the main dialog's commands: the server connection (220),
// the sound test (157), the diagnostics (150, 192, 213, 223) and the report,
// export, photo, firmware, calibration and console tools.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kServerConnectionDialog = 220;
inline constexpr int kSoundTestDialog = 157;

inline constexpr int kOldestDiagnosticsDialog = 150;
inline constexpr int kGsmDiagnosticsDialog = 192;
inline constexpr int kWifiDiagnosticsDialog = 213;
inline constexpr int kStDiagnosticsDialog = 223;
inline constexpr int kOldestReportDialog = 177;
inline constexpr int kReportDialog = 193;
inline constexpr int kExportDialog = 197;
inline constexpr int kPhotoDialog = 228;
inline constexpr int kFirmwareUpdateDialog = 153;
inline constexpr int kFuelCalibrationDialog = 182;
inline constexpr int kConsoleDialog = 210;

const platform::DialogTemplate& ServerConnectionDialog();
const platform::DialogTemplate& SoundTestDialog();

// The tool dialogs whose controls are still to come: caption and "Закрыть".
template <int Id>
const platform::DialogTemplate& ToolDialog();

}  // namespace resources
