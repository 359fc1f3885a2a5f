// The newer models' diagnostics dialogs, their peripheral pages and the
// SD-card dialog.
#pragma once
#include "platform/dialog_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

// Dialog 192 "Диагностика" of the GSM models.
const platform::DialogTemplate& GsmDiagnosticsDialog();

// The peripheral pages (198, 199, 200, 201, 206, 208, 231) whose controls
// are still to come: an empty child dialog each.
template <int Id>
const platform::DialogTemplate& DiagnosticsPageDialog();

// Dialog 205 "SD/MMC карта", a hidden pop-up whose controls are still to come.
const platform::DialogTemplate& SdCardDialog();

}  // namespace resources
