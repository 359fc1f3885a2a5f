// The newer models' diagnostics dialogs, their peripheral pages and the
// SD-card dialog.
#pragma once
#include "platform/dialog_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

// Dialog 192 "Диагностика" of the GSM models.
const platform::DialogTemplate& GsmDiagnosticsDialog();
// Dialog 213 "Диагностика" of the WiFi model.
const platform::DialogTemplate& WifiDiagnosticsDialog();
// Dialog 223 "Диагностика" of the ST model.
const platform::DialogTemplate& StDiagnosticsDialog();

// The peripheral pages, child dialogs: CAN (198), RFID (199), 1-wire (200),
// iButton (201), camera (206), RS485 (208), LBS (231).
const platform::DialogTemplate& CanPageDialog();
const platform::DialogTemplate& RfidPageDialog();
const platform::DialogTemplate& TemperaturePageDialog();
const platform::DialogTemplate& IButtonPageDialog();
const platform::DialogTemplate& CameraPageDialog();
const platform::DialogTemplate& Rs485PageDialog();
const platform::DialogTemplate& LbsPageDialog();

// Dialog 205 "SD/MMC карта", a pop-up hidden at creation.
const platform::DialogTemplate& SdCardDialog();

// Dialog 230 "Установка показания одометра".
const platform::DialogTemplate& OdometerDialog();

}  // namespace resources
