#include <algorithm>
#include <map>

#include "resources/calibration_dialogs.h"
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"
#include "resources/dialogs.h"
#include "resources/gsm_page_dialog.h"
#include "resources/identity_dialogs.h"
#include "resources/inputs_page_dialog.h"
#include "resources/main_pages.h"
#include "resources/main_resources.h"
#include "resources/outputs_page_dialog.h"
#include "resources/peripherals_page_dialog.h"
#include "resources/progress_dialog.h"
#include "resources/recording_pages.h"
#include "resources/service_dialogs.h"
#include "resources/sms_pages.h"
#include "resources/st_event_pages.h"
#include "resources/st_inputs_page_dialog.h"
#include "resources/st_pages_dialogs.h"
#include "resources/st_recording_dialog.h"
#include "resources/st_rule_pages.h"
#include "resources/tool_dialogs.h"
#include "resources/voice_page_dialog.h"

namespace resources {
namespace {

using Maker = const platform::DialogTemplate& (*)();

const std::map<int, Maker>& Table() {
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
      {kOldestDiagnosticsDialog, &ToolDialog<kOldestDiagnosticsDialog>},
      {kGsmDiagnosticsDialog, &GsmDiagnosticsDialog},
      {diag::kCanPage, &DiagnosticsPageDialog<diag::kCanPage>},
      {diag::kRfidPage, &DiagnosticsPageDialog<diag::kRfidPage>},
      {diag::kTemperaturePage, &DiagnosticsPageDialog<diag::kTemperaturePage>},
      {diag::kIButtonPage, &DiagnosticsPageDialog<diag::kIButtonPage>},
      {diag::kSdCardDialog, &SdCardDialog},
      {diag::kCameraPage, &DiagnosticsPageDialog<diag::kCameraPage>},
      {diag::kRs485Page, &DiagnosticsPageDialog<diag::kRs485Page>},
      {diag::kLbsPage, &DiagnosticsPageDialog<diag::kLbsPage>},
      {kWifiDiagnosticsDialog, &ToolDialog<kWifiDiagnosticsDialog>},
      {kStDiagnosticsDialog, &ToolDialog<kStDiagnosticsDialog>},
      {kOldestReportDialog, &ToolDialog<kOldestReportDialog>},
      {kReportDialog, &ToolDialog<kReportDialog>},
      {kProgressDialog, &ProgressDialog},
      {kExportDialog, &ToolDialog<kExportDialog>},
      {kPhotoDialog, &PhotoDialog},
      {kFirmwareUpdateDialog, &FirmwareUpdateDialog},
      {kFuelCalibrationDialog, &FuelCalibrationDialog},
      {kTraceAddDialog, &TraceAddDialog},
      {kTraceAddIdDialog, &TraceAddIdDialog},
      {kConsoleDialog, &ConsoleDialog},
      {209, &ScrollFrameDialog},
      {227, &StParamEditDialog},
      {130, &EmptyPageDialog<130>},
      {kOldestRecordingPage, &OldestRecordingPageDialog},
      {kOldestMainPage, &OldestMainPageDialog},
      {kOldestSmsPage, &OldestSmsPageDialog},
      {155, &EmptyPageDialog<155>},
      {160, &EmptyPageDialog<160>},
      {186, &InputsPageDialog},
      {187, &VoicePageDialog},
      {kGsmSmsPage, &GsmSmsPageDialog},
      {189, &EmptyPageDialog<189>},
      {kGsmRecordingPage, &GsmRecordingPageDialog},
      {kGsmMainPage, &GsmMainPageDialog},
      {194, &PeripheralsPageDialog},
      {196, &OutputsPageDialog},
      {207, &GsmPageDialog},
      {211, &EmptyPageDialog<211>},
      {212, &EmptyPageDialog<212>},
      {214, &EmptyPageDialog<214>},
      {215, &StInputsPageDialog},
      {216, &StRecordingPageDialog},
      {kStTimeEventsPage, &StTimeEventsDialog},
      {kStRuleListPage, &StRuleListDialog},
      {kStParamListPage, &StParamListDialog},
      {222, &StOutputsPageDialog},
      {kStParamEventsPage, &StParamEventsDialog},
      {kStEventsPage, &StEventsDialog},
      {226, &StPhonesPageDialog},
  };
  return table;
}

}  // namespace

const platform::DialogTemplate* FindDialog(int id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : &it->second();
}

platform::DialogTemplate DialogTemplateOf(int id) {
  const platform::DialogTemplate* tpl = FindDialog(id);
  return tpl ? *tpl : platform::DialogTemplate{};
}

std::vector<int> DialogIds() {
  std::vector<int> ids;
  for (const auto& [id, maker] : Table()) ids.push_back(id);
  return ids;
}

}  // namespace resources
