// The tool dialogs whose controls are still to come: a placeholder of dialog 213.
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

namespace {

// An id without a case, such as kExportDialog, gets an empty caption and no error.
const char* ToolCaption(int id) {
  switch (id) {
    case kOldestDiagnosticsDialog:
    case kWifiDiagnosticsDialog: return "Диагностика";
    case kOldestReportDialog:
    case kReportDialog: return "Просмотр отчетов";
    case kPhotoDialog: return "Просмотр фотографий с SD-карты";
    case kFirmwareUpdateDialog: return "Обновление встроенного ПО";
    case kConsoleDialog: return "Консоль";
    default: return "";
  }
}

}  // namespace

// Each Id has its own instance of this function and so its own static template.
template <int Id>
const DialogTemplate& ToolDialog() {
  static const DialogTemplate dialog =
      Dialog(Id, ToolCaption(Id), {Row({Stretch(), Button(IDOK, "Закрыть").Default()})}).Size(200, 60);
  return dialog;
}

// The template body is in this source file, so other source files can link to ToolDialog just for
// ids instantiated here.
template const DialogTemplate& ToolDialog<kWifiDiagnosticsDialog>();

}  // namespace resources
