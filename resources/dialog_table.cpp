/*
 * Looks up dialog templates by their numeric id. A single map, filled on first use, pairs each id
 * with the address of the function that makes the template; FindDialogMaker searches it,
 * FindDialog calls the function found, and DialogTemplateOf copies the result. No template is
 * built just because the map is, so a maker first runs when its dialog is asked for. The map does
 * not change after it is filled, and an id it lacks gives null or an empty template rather than an
 * error.
 */
#include <map>

#include "resources/calibration_dialogs.h"
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"
#include "resources/dialogs.h"
#include "resources/export_dialog.h"
#include "resources/identity_dialogs.h"
#include "resources/main_resources.h"
#include "resources/map_dialog.h"
#include "resources/oldest_diagnostics_template.h"
#include "resources/progress_template.h"
#include "resources/report_dialog.h"
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"

namespace resources {
namespace {

using Maker = platform::TemplateMaker;

// A static inside a function is built on first call, so lookups made while other globals are still
// being set up find a full table.
const std::map<int, Maker>& Table() {
  // The keys must differ: std::map keeps the first of two equal ids and drops the second without a
  // message.
  static const std::map<int, Maker> table = {
      {kMainDialog, &MainDialog},
      {kProfileNameDialog, &ProfileNameDialog},
      {kHelpDialog, &HelpDialog},
      {kPassDialog, &PassDialog},
      {kPassChangeDialog, &PassChangeDialog},
      {kChangeIdDialog, &ChangeIdDialog},
      {kStartDialog, &StartDialog},
      {kAboutDialog, &AboutDialog},
      {kControlGalleryDialog, &ControlGalleryDialog},
      {kSharedControlsDialog, &SharedControlsDialog},
      {kServerConnectionDialog, &ServerConnectionDialog},
      {kSoundTestDialog, &SoundTestDialog},
      {kOldestDiagnosticsDialog, &OldestDiagnosticsDialog},
      {kGsmDiagnosticsDialog, &GsmDiagnosticsDialog},
      {diag::kCanPage, &CanPageDialog},
      {diag::kRfidPage, &RfidPageDialog},
      {diag::kTemperaturePage, &TemperaturePageDialog},
      {diag::kIButtonPage, &IButtonPageDialog},
      {diag::kSdCardDialog, &SdCardDialog},
      {diag::kCameraPage, &CameraPageDialog},
      {diag::kRs485Page, &Rs485PageDialog},
      {diag::kLbsPage, &LbsPageDialog},
      {diag::kOdometerDialog, &OdometerDialog},
      {kWifiDiagnosticsDialog, &WifiDiagnosticsDialog},
      {kStDiagnosticsDialog, &StDiagnosticsDialog},
      {kOldestReportDialog, &OldestReportDialog},
      {kReportDialog, &ReportDialog},
      {kProgressDialog, &ProgressDialog},
      {kExportDialog, &ExportDialog},
      {kMapDialog, &MapDialog},
      {kPhotoDialog, &PhotoDialog},
      {kFirmwareUpdateDialog, &FirmwareUpdateDialog},
      {kFuelCalibrationDialog, &FuelCalibrationDialog},
      {kTraceAddDialog, &TraceAddDialog},
      {kTraceAddIdDialog, &TraceAddIdDialog},
      {kConsoleDialog, &ConsoleDialog},
      {kScrollFrameDialog, &ScrollFrameDialog},
      {kStParamEditDialog, &StParamEditDialog},
  };
  return table;
}

}  // namespace

// Hands out the address of what the maker returns by reference, so a maker must return an object
// that outlives the call, such as a static local.
const platform::DialogTemplate* FindDialog(int id) {
  const Maker make = FindDialogMaker(id);
  return make ? &make() : nullptr;
}

platform::TemplateMaker FindDialogMaker(int id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : it->second;
}

// The copy can be changed without touching the template that other callers share.
platform::DialogTemplate DialogTemplateOf(int id) {
  const platform::DialogTemplate* tpl = FindDialog(id);
  return tpl ? *tpl : platform::DialogTemplate{};
}

// The ascending order comes from std::map; an unordered container would break it.
std::vector<int> DialogIds() {
  std::vector<int> ids;
  for (const auto& [id, maker] : Table()) ids.push_back(id);
  return ids;
}

}  // namespace resources
