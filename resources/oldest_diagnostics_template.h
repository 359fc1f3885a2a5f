// Dialog 150 "Диагностика" of the oldest model.
#pragma once
#include "platform/dialog_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

const platform::DialogTemplate& OldestDiagnosticsDialog();

}  // namespace resources
