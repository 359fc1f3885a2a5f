/*
 * Builds a catalogue of windows, each a factory plus a list of named states, without creating a
 * single dialog itself. A caller runs the factory, creates the window, applies the states in their
 * order to that one dialog and, where a popup function is given, looks at the window it returns
 * instead. States drive the dialog as a user would, through command messages, or hand it a filled
 * device or points. The services some dialogs need belong to the gallery, which therefore has to
 * outlive the dialogs made from it.
 */
#include "devtools/gallery/dialog_gallery.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/about_dialog.h"
#include "app/help_dialog.h"
#include "devtools/gallery/longest_points.h"
#include "devtools/gallery/longest_status.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/odometer_dialog.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/wifi_diagnostics_dialog.h"
#include "link/change_id_dialog.h"
#include "link/connection_manager.h"
#include "link/password_change_dialog.h"
#include "link/password_dialog.h"
#include "link/profile_name_dialog.h"
#include "link/serial_port.h"
#include "link/server_connection_dialog.h"
#include "link/start_dialog.h"
#include "pages/sound_test_dialog.h"
#include "pages/st_param_edit.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "resources/diagnostics_ids.h"
#include "resources/report_dialog.h"
#include "resources/server_dialog_ids.h"
#include "tools/calibration_dialog.h"
#include "tools/calibration_point_dialogs.h"
#include "tools/console_dialog.h"
#include "tools/firmware_update_dialog.h"
#include "tools/map_window.h"
#include "tools/oldest_report_viewer_dialog.h"
#include "tools/photo_browser.h"
#include "tools/progress_dialog.h"
#include "tools/report_export_dialog.h"
#include "tools/report_viewer_dialog.h"

namespace qv::gallery {

using namespace platform;

// What the dialogs need of the program: a folder of its own, a connection
// manager on no port, and a window for the manager's notes.
struct DialogGallery::Services {
  // The order matters: the folder has to exist before the calibration file is written and its path
  // given to the manager, the notes window before its handle is taken, and the context before the
  // port that receives its pointer.
  Services() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qv-gallery-XXXXXX";
    folder = mkdtemp(pattern.data()) ? pattern : std::string(".");
    // Two tables, the one of the widest texts among them.
    std::ofstream(folder + "/Calibrate.ini") << "[DLMobj=9999-5]\n0000=0.0\n0512=50000.5\n1023=99999.9\n"
                                             << "[DLMobj=0001-0]\n0100=10.0\n";
    notes.CreateMessageWindow();
    manager = std::make_unique<QVDRVManager>(folder, notes.GetSafeHwnd());
    context = std::make_unique<QVDRV_Context_t>();
    port = std::make_unique<CSerialPort>(context.get(), SerialPortHooks{});
  }
  ~Services() {
    // The manager was given both the folder and the handle of the notes window, so it goes first,
    // while the two still exist.
    manager.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Members are destroyed from the last to the first, so the port goes before the context it was
  // built on, and the notes window outlasts both. Keep this order when adding a member.
  std::string folder;
  RecordingWindow notes;
  std::unique_ptr<QVDRVManager> manager;
  std::unique_ptr<QVDRV_Context_t> context;
  std::unique_ptr<CSerialPort> port;
};

namespace {

// SendMessage returns after the dialog has handled the command, so a state is fully applied when
// its function ends. The control handle in the last parameter is 0, so a handler reached this way
// has to go by the id.
void Command(CDialog& dialog, int id, int code = BN_CLICKED) {
  SendMessage(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// Selects the item and then sends CBN_SELCHANGE explicitly, the notification that a choice made by
// the user would bring, so that the dialog's handler runs for the new item.
void Choose(CDialog& dialog, int combo, int item) {
  ComboSetCurSel(dialog.GetSafeHwnd(), combo, item);
  Command(dialog, combo, CBN_SELCHANGE);
}

// The newer models' diagnostics with the extended mode's buttons: without a
// connection, then with the longest texts (through the server, so that the
// refresh button shows) in both forms of the analog rows.
// Last the hardware variants: the GSM 5.1 readings of AN2 and AN3, then the
// variant without battery, IN3, AN2, AN3 and outputs.
std::vector<GalleryState> NewerDiagnosticsStates(uint8_t model, bool wifi) {
  // Makes the function of one state. The inner lambda copies its values, since it runs long after
  // this function has returned. The cast is unchecked, so these states belong only to windows
  // whose dialog is a CQV3TestDlg or derives from it.
  const auto show = [model, wifi](bool fuel, uint8_t variantA, uint8_t variantB) {
    return [=](CDialog& d) {
      auto& dialog = static_cast<CQV3TestDlg&>(d);
      ShowWindow(dialog.GetDlgItem(resources::diag::kRefreshButton), SW_SHOW);
      std::unique_ptr<QVDRV_Device_t> device = LongestStatus(wifi, fuel);
      // Set after LongestStatus, which clears the whole device and leaves both of these at 0.
      device->HwInfo.Lite = variantA;
      device->HwInfo.V51 = variantB;
      dialog.ShowDevice(*device, model);
    };
  };
  // The state without a function has to come first: the states are applied one after another to
  // the same dialog, and nothing here takes a shown device away again.
  return {{"no connection", {}},
          {"longest texts", show(false, 0, 0)},
          {"fuel sensors", show(true, 0, 0)},
          {"second variant", show(false, 0, 1)},
          {"first variant", show(false, 1, 1)}};
}

std::vector<GalleryState> OldestDiagnosticsStates() {
  const auto show = [](bool fuel) {
    // A fresh status is built each time the state is applied, and the temporary lives until
    // ShowDevice returns.
    return [fuel](CDialog& d) { static_cast<CTestDlg&>(d).ShowDevice(*LongestStatus(false, fuel)); };
  };
  return {{"no connection", {}}, {"longest texts", show(false)}, {"fuel sensors", show(true)}};
}

// The rows of the longest texts, then each time display; the third shows
// the offset's sign and picker.
std::vector<GalleryState> ReportViewerStates() {
  // The points go in first, so the time modes that follow redraw rows that are already there. The
  // cast needs a dialog derived from CReportViewerFrame, which both report viewers have to be.
  std::vector<GalleryState> states = {
      {"points listed", [](CDialog& d) { static_cast<CReportViewerFrame&>(d).ListPoints(LongestPoints()); }}};
  for (int item = 0; item < 3; ++item) {
    // The item is captured by value, because the loop variable is gone by the time the state is
    // applied.
    states.push_back(
        {"time mode " + std::to_string(item), [item](CDialog& d) { Choose(d, resources::kTimeModeCombo, item); }});
  }
  return states;
}

std::vector<GalleryState> ServerModeStates() {
  using namespace resources;
  std::vector<GalleryState> states;
  int mode = 0;
  // CheckRadioButton clears the ids from the first to the last it is given and checks the chosen
  // one, so kServerModeRunningRadio has to lie between the other two. The command after it makes
  // the dialog react to the choice.
  for (int radio : {kServerModeNoneRadio, kServerModeRunningRadio, kServerModeLocalRadio}) {
    states.push_back({"mode " + std::to_string(mode++), [radio](CDialog& d) {
                        CheckRadioButton(d.GetSafeHwnd(), kServerModeNoneRadio, kServerModeLocalRadio, radio);
                        Command(d, radio);
                      }});
  }
  return states;
}

// The message carries the count done in its first parameter and the total in its second. Equal
// figures, as used below, show the counter at its end with both numbers at full length.
GalleryState Progress(int32_t done, int32_t total) {
  return {"counting",
          [done, total](CDialog& d) { SendMessage(d.GetSafeHwnd(), WM_QV_PROGRESS, WPARAM(done), LPARAM(total)); }};
}

// A factory for dialogs that take no owner: the handle it is called with is dropped. The arguments
// are kept by value and passed as copies on each call, so one factory can make the dialog
// repeatedly.
template <class T, class... Args>
std::function<std::unique_ptr<CDialog>(HWND)> Make(Args... args) {
  return [args...](HWND) { return std::make_unique<T>(args...); };
}

}  // namespace

// The services are made in the initialiser list, before a factory below can take a pointer to
// them. The manager and port are captured as plain pointers, the folder as a copy of its path.
DialogGallery::DialogGallery() : services_(std::make_unique<Services>()) {
  Services& s = *services_;
  QVDRVManager* manager = s.manager.get();
  const std::string folder = s.folder;
  CSerialPort* port = s.port.get();
  const GalleryState opened{"opened", {}};
  const auto add = [this](GalleryWindow window) { windows_.push_back(std::move(window)); };

  // The main dialog opens the diagnostics, the report viewers, the firmware
  // update, the key prompt, about and the sound test without an owner of their own.
  add({"GSM diagnostics", Make<CQV3TestDlg>(nullptr, true, 5, false), NewerDiagnosticsStates(5, false)});
  // The 6 is the model passed on to ShowDevice, and true selects the WiFi texts of LongestStatus;
  // the ST entry below uses 7 with the texts of the GSM module.
  add({"WiFi diagnostics", Make<CQVWifiTestDlg>(nullptr, true, 5, false), NewerDiagnosticsStates(6, true)});
  add({"ST diagnostics", Make<CQVSTTestDlg>(nullptr, true, 5, false), NewerDiagnosticsStates(7, false)});
  add({"oldest diagnostics", Make<CTestDlg>(nullptr, true, 5, false), OldestDiagnosticsStates()});
  // The device is shown before the details button is pressed, and the popup function then fetches
  // the dialog which that press opened. If it returns null, the drawing tool skips the state.
  add({"SD-card dialog",
       Make<CQV3TestDlg>(nullptr, false, 5, false),
       {{"longest texts",
         [](CDialog& d) {
           static_cast<CQV3TestDlg&>(d).ShowDevice(*LongestStatus(false), 5);
           Command(d, resources::diag::kSdDetailsButton);
         }}},
       [](CDialog& d) -> CDialog* { return static_cast<CQV3TestDlg&>(d).SdCardDialog(); }});
  // Written as a lambda rather than with Make, because this dialog takes the owner's handle.
  add({"odometer dialog", [](HWND owner) { return std::make_unique<CQV3TestOdometrDlg>(owner); }, {opened}});
  add({"report viewer", Make<CQV3ReportDlg>(nullptr), ReportViewerStates()});
  // The same dialog class as the report viewer above, but opened afresh, with the map button as
  // its one state and the map as the window to look at.
  add({"map window",
       Make<CQV3ReportDlg>(nullptr),
       {{"shown", [](CDialog& d) { Command(d, resources::kShowMapButton); }}},
       [](CDialog& d) -> CDialog* { return static_cast<CQV3ReportDlg&>(d).Map(); }});
  add({"oldest report viewer", Make<CReportDlg>(nullptr), ReportViewerStates()});
  add({"report progress",
       [](HWND owner) {
         return std::make_unique<CReportProcessDlg>("Информация об отчетах", "Обновление информации...", "", true,
                                                    600000, owner);
       },
       {Progress(9999999, 9999999)}});
  add({"photo progress",
       [](HWND owner) {
         return std::make_unique<CReportProcessDlg>("Обработка запроса", "Получения изображения...", " Б", true, 600000,
                                                    owner);
       },
       {Progress(9999999, 9999999)}});
  add({"export dialog",
       [manager, folder](HWND owner) { return std::make_unique<CExportRepotsDlg>(folder + "/Inbox", manager, owner); },
       {opened}});
  add({"photo browser", [](HWND owner) { return std::make_unique<CPictDlg>(nullptr, owner); }, {opened}});
  add({"firmware update", Make<CUpdatePODlg>(nullptr, folder + "/qv.prg"), {opened}});
  // The port is dereferenced when the dialog is made, not here, so the console refers to the
  // gallery's own port.
  add({"console", [port](HWND owner) { return std::make_unique<CLogDlg>(*port, owner); }, {opened}});
  add({"calibration",
       [manager, folder](HWND owner) { return std::make_unique<CTarirovkaDlg>(manager, folder, owner); },
       {opened}});
  add({"calibration point", [](HWND owner) { return std::make_unique<CTraceAddDlg>(1023, 99999.9, owner); }, {opened}});
  add({"calibration table", [](HWND owner) { return std::make_unique<CTraceAddIDDlg>(9999, 5, owner); }, {opened}});
  // The server dialog opens in the mode of the settings.
  for (int32_t mode = 0; mode < 3; ++mode) {
    // Mode 0 also walks through the three radio buttons, so switching by hand is covered once;
    // modes 1 and 2 show just how the dialog opens from such settings.
    add({"server dialog in mode " + std::to_string(mode),
         [mode](HWND owner) {
           return std::make_unique<CQvdrvDlg>(QvSetupInfo(mode, 65535, 65535, "255.255.255.255"), nullptr, owner);
         },
         mode == 0 ? ServerModeStates() : std::vector<GalleryState>{opened}});
  }
  add({"start-up dialog", [manager](HWND owner) { return std::make_unique<CStartDialog>(manager, owner); }, {opened}});
  add({"change ID", [](HWND owner) { return std::make_unique<CChangeIDDlg>("65535", owner); }, {opened}});
  add({"profile name",
       [](HWND owner) { return std::make_unique<CProfileNameDlg>("Профиль по умолчанию", owner); },
       {opened}});
  add({"key prompt", Make<CPassDlg>(), {opened}});
  add({"password change", [](HWND owner) { return std::make_unique<CPassChangeDlg>("12345678", owner); }, {opened}});
  add({"help",
       [](HWND owner) {
         return std::make_unique<CHelpDlg>("Справка", "Введите номер телефона в формате +79001234567.", owner);
       },
       {opened}});
  add({"about", Make<CAboutDlg>(), {opened}});
  add({"sound test", Make<CSoundTestDlg>(), {opened}});
  add({"ST parameter editor",
       [](HWND owner) { return std::make_unique<CQVSTTab_ParamEdit>(0, "", "Параметр 1", owner); },
       {opened}});
}

// Defined here, where Services is complete, as unique_ptr needs the full type to delete it. The
// windows, declared last, go before the services their factories point to.
DialogGallery::~DialogGallery() = default;

}  // namespace qv::gallery
