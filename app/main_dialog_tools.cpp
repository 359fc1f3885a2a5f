// The menu commands that open a tool dialog: diagnostics, reports, export,
// photos, firmware update, fuel-tank calibration, console, the server
// connection, the sound test and About.
#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/wifi_diagnostics_dialog.h"
#include "engine/cmd_techprm.h"
#include "engine/model_kind.h"
#include "link/connection_manager.h"
#include "link/server_connection_dialog.h"
#include "pages/sound_test_dialog.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "resources/main_resources.h"
#include "tools/calibration_dialog.h"
#include "tools/console_dialog.h"
#include "tools/firmware_update_dialog.h"
#include "tools/oldest_report_viewer_dialog.h"
#include "tools/photo_browser.h"
#include "tools/report_export_dialog.h"
#include "tools/report_viewer_dialog.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr const char* kNoSdCardText = "У контроллера не обнаружена SD-карта";

// What the diagnostics and report dialogs get before they run: the main
// dialog as their notify window and the viewers' time settings.
template <class Dialog>
void HandOverTimeSettings(Dialog& dialog, HWND self, const CAppSettings& settings) {
  dialog.NotifyWnd = self;
  dialog.TimeParam = settings.TimeParam;
  dialog.TimeBias = settings.TimeBias;
}

// A diagnostics dialog of one of the newer models: its exit request.
template <class Dialog>
int32_t RunNewerDiagnostics(Dialog& dialog, HWND self, const CAppSettings& settings) {
  HandOverTimeSettings(dialog, self, settings);
  dialog.DoModal();
  return dialog.exitRequested;
}

template <class Viewer>
void RunReportViewer(Viewer& viewer, HWND self, const CAppSettings& settings) {
  HandOverTimeSettings(viewer, self, settings);
  viewer.DoModal();
}

}  // namespace

void CQuorvelRSetupDlg::BeginToolCommand() {
  busy_ = true;
  StopPresencePoll();
}

// Once the exit has begun the busy flag stays and no poll starts again.
void CQuorvelRSetupDlg::EndToolCommand() {
  if (!exitStarted_) busy_ = false;
  StartPresencePoll();
}

void CQuorvelRSetupDlg::OnMenuDiagnostics() {
  BeginToolCommand();
  const HWND self = GetSafeHwnd();
  const ModelKind model = ModelKindOf(manager_->GetDeviceModel());
  const int volume = tabs_.GetVoiceVolume();
  const bool stopGprs = settings_.StopGPRSmode != 0;
  childWindows_[0] = {};  // the dialog registers itself when it opens
  int32_t exitRequested = 0;
  if (model == ModelKind::kOldest) {
    CTestDlg dialog(manager_.get(), extendedMode_, volume, stopGprs);
    HandOverTimeSettings(dialog, self, settings_);
    dialog.phoneNumber = settings_.LastPhone;
    dialog.DoModal();
    if (dialog.phoneNumber != settings_.LastPhone) settings_.LastPhone = dialog.phoneNumber;
  } else if (model == ModelKind::kSt) {
    CQVSTTestDlg dialog(manager_.get(), extendedMode_, volume, stopGprs);
    exitRequested = RunNewerDiagnostics(dialog, self, settings_);
  } else if (model == ModelKind::kWifi) {
    CQVWifiTestDlg dialog(manager_.get(), extendedMode_, volume, stopGprs);
    exitRequested = RunNewerDiagnostics(dialog, self, settings_);
  } else {
    CQV3TestDlg dialog(manager_.get(), extendedMode_, volume, stopGprs);
    exitRequested = RunNewerDiagnostics(dialog, self, settings_);
  }
  settings_.WriteSettings();
  if (exitRequested) OnMenuExit();
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuReports() {
  BeginToolCommand();
  if (ModelKindOf(manager_->GetDeviceModel()) == ModelKind::kOldest) {
    CReportDlg viewer(manager_.get());
    RunReportViewer(viewer, GetSafeHwnd(), settings_);
  } else {
    CQV3ReportDlg viewer(manager_.get());
    RunReportViewer(viewer, GetSafeHwnd(), settings_);
  }
  settings_.WriteSettings();
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuExport() {
  BeginToolCommand();
  {
    CExportRepotsDlg dialog(settings_.InboxFolder, manager_.get(), GetSafeHwnd());
    dialog.DoModal();
    settings_.InboxFolder = dialog.GetInboxFolder();
  }
  settings_.WriteSettings();
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuPhotos() {
  // Only a model that takes the photo requests has a card to browse.
  const auto device = DeviceState();
  if (!TechPrmKindsSent(manager_->GetDeviceModel(), device->HwInfo.FwVersion) || device->HwInfo.SdByte != 1) {
    MessageBox(kNoSdCardText, MB_OK, {}, GetSafeHwnd());
    return;
  }
  BeginToolCommand();
  {
    CPictDlg dialog(manager_.get(), GetSafeHwnd());
    dialog.DoModal();
  }
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuFirmwareUpdate() {
  BeginToolCommand();
  {
    // The file chosen last; the manager keeps the one it loaded at start.
    CUpdatePODlg dialog(manager_.get(), settings_.UpdFilePath);
    dialog.imageBuffer = manager_->GetFirmwareImage();
    dialog.StopGPRSmode = settings_.StopGPRSmode ? 1 : 0;
    dialog.keyTable = manager_->GetKeyTable();
    dialog.DoModal();
    settings_.UpdFilePath = dialog.GetFilePath();
  }
  settings_.WriteSettings();
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuFuelCalibration() {
  BeginToolCommand();
  {
    CTarirovkaDlg dialog(manager_.get(), programFolder_, GetSafeHwnd());
    dialog.DoModal();
  }
  EndToolCommand();
}

void CQuorvelRSetupDlg::OnMenuConsole() {
  BeginToolCommand();
  {
    CLogDlg dialog(manager_->Port(), GetSafeHwnd());
    dialog.DoModal();
  }
  EndToolCommand();
}

// No hand-over: the dialog applies the server settings on its own thread
// and runs no controller exchange.
void CQuorvelRSetupDlg::OnMenuServerConnection() {
  CQvdrvDlg dialog(settings_.QvSetupInfo, manager_.get(), GetSafeHwnd());
  if (dialog.DoModal() != IDOK) return;
  settings_.QvSetupInfo = dialog.GetSetupInfo();
  settings_.WriteSettings();
  const bool server = settings_.QvSetupInfo.mode != kServerModeNone;
  ShowWindow(GetDlgItem(res::kServerText), server ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(res::kControllerCombo), server ? SW_SHOW : SW_HIDE);
  if (server) FillControllerCombo();
}

void CQuorvelRSetupDlg::OnMenuAbout() {
  CAboutDlg dialog;
  dialog.DoModal();
}

void CQuorvelRSetupDlg::OnMenuSoundTest() {
  CSoundTestDlg dialog;
  dialog.NotifyWnd = GetSafeHwnd();
  dialog.DoModal();
}

}  // namespace qv
