// CQV3TestDlg: the diagnostics dialog of the GSM models (dialog 192). A
// worker reads the controller's state over and over and shows it; buttons
// only record what the worker does next (a pending action, statistics to
// clear, an output box's wish). Close ends the worker first, then the
// dialog with result 1. The WiFi and ST dialogs derive from it.
#pragma once
#include <array>
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "diagnostics/service_commands.h"

#include "diagnostics/diagnostics_frame.h"
#include "diagnostics/display_batch.h"
#include "diagnostics/indicators.h"
#include "diagnostics/status_colours.h"
#include "engine/device.h"

namespace qv {

class CDiagnosticsPage;
class CQV3TestCamDlg;
class CQV3TestLbsDlg;
class CQv3TestFFSDlg;
struct HwView;

// pendingAction values.
inline constexpr int32_t kNoAction = -1;
inline constexpr int32_t kActionDeleteMain = 2;
inline constexpr int32_t kActionResetIn1 = 4;  // IN2 5, IN3 6
inline constexpr int32_t kActionDirectAccess = 7;
inline constexpr int32_t kActionDeleteAux = 8;
inline constexpr int32_t kActionRefresh = 9;
inline constexpr int32_t kActionReboot = 10;
inline constexpr int32_t kActionOdometer = 11;

inline constexpr int kWorkerPauseMs = 300;
inline constexpr int32_t kStatusBudget = 500;
inline constexpr uint32_t kStatusMask = 0x80B0;  // GetProfil1, GetProfil2, GetHwInfo, GetStat
inline constexpr uint32_t kGprsFreezeMask = 0x400000;
inline constexpr uint32_t kSetTlmetryMask = 0x100;
inline constexpr int32_t kCommandBudget = 500;
inline constexpr int32_t kOdometerBudget = 1000;
inline constexpr uint32_t kGetTechPrmMask = 0x8000000;

// GetTechPrm kinds of the service actions.
inline constexpr uint8_t kTechDirectAccess = 0x20;
inline constexpr uint8_t kTechReboot = 0x80;
inline constexpr uint8_t kTechSetOdometer = 0x90;

inline constexpr const char* kNoConnectionTitle = "Нет связи с контроллером.";
inline constexpr const char* kControllerErrorText = "Произошла ошибка при работе с контроллером!";

// What sets one newer model's dialog apart from the others: the controls it
// has, the ids that play each role and the steps it leaves out. The code
// keyed by these ids is shared; no dialog touches an id of another's set.
struct DiagnosticsIdSet {
  std::vector<int> boldFields;    // value fields in the bold font
  std::vector<int> outputBoxes;   // OUT1.. in command field order
  std::vector<int> outputLabels;  // label k toggles box k
  int connectionBoxes = 3;        // the first boxes enabled only with a connection
  int fuelGatedBox = 0;           // enabled only while AN1 is no fuel-level input; 0 none
  std::vector<const char*> tabTexts;
  std::vector<int> statResetButtons;    // ">0<" of the statistics shown
  std::vector<int> extendedControls;    // shown only in the extended mode
  std::vector<int> noConnectionTexts;   // emptied besides the common fields
  std::vector<int> noConnectionHidden;  // hidden without a connection
  StatusColourRule colours = &StatusTextColour;
  int hideFieldPages = 7;  // pages that follow the first variant flag
  bool sdCardHidesFields = true;
  bool secondVariantFlag = true;
  bool odometer = true;
  bool reboot = true;              // button 1105 and action 10
  bool gsmTerminal = true;         // SIM, SMS and balance fields
  bool runTimeInSeconds = false;   // else units of 30 seconds
  bool singleCellBattery = false;  // read and drawn so whatever the model
  bool lbsPage = true;
  bool refreshAtStart = true;  // through the server, one read by itself
  bool refreshDisablesButton = true;
  uint8_t lastFlashCode = 6;
  bool traceFirstOutput = true;
};

// The id sets of dialogs 192, 213 and 223.
const DiagnosticsIdSet& GsmIdSet();
const DiagnosticsIdSet& WifiIdSet();
const DiagnosticsIdSet& StIdSet();

class CQV3TestDlg : public CDiagnosticsFrame {
 public:
  CQV3TestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});
  // Ends the worker and the close thread first (serving the window thread).
  ~CQV3TestDlg() override;

  // Read after DoModal: set when the user switched the navigation receiver to
  // direct access, so that the configuration program ends.
  int32_t exitRequested = 0;

  int32_t PendingAction() const { return pendingAction; }
  uint32_t PendingClrStatFlags() const { return ClrStatFlags; }
  bool WorkerRunning() const;
  // The pages in tab order (CAN, RFID, 1-wire, iButton, camera, RS485, LBS)
  // and the SD-card dialog.
  CDiagnosticsPage* Page(int tab) const;
  CQv3TestFFSDlg* SdCardDialog() const { return sdCard_.get(); }
  // The indicators' last states (window thread).
  const IndicatorPanel& Indicators() const { return indicators_; }

  // The display of one answered status, as ReadStatus runs it on a copy of
  // the controller's state and the model (on the worker; in tests, on a
  // dialog without a manager, from the test).
  void ShowDevice(const QVDRV_Device_t& device, uint8_t model);
  void ShowNoConnection();

 protected:
  CQV3TestDlg(int dialogId, const DiagnosticsIdSet& ids, QVDRVManager* manager, bool extendedMode, int voiceVolume,
              bool stopGprs, platform::HWND parent);

  platform::BOOL OnInitDialog() override;
  void ExtendedModeChanged(bool on) override;

  // Worker ((gsm_diagnostics_worker.cpp)).
  void WorkerThread();
  // One status exchange and its display; 1 answered, else 0.
  int ReadStatus();
  // The step of pending action 2..8, 10 or 11; true when done.
  virtual bool RunActionStep(int32_t action);
  // The ClrStat step with the pending bits; true when they were cleared.
  virtual bool ClearStatistics(uint32_t bits);
  // One output command: output field 0..4 (0..7 with eight outputs) to value (0 off, 1 on, 2 unchanged).
  bool SetOutput(int field, int value);
  // Action steps ((gsm_diagnostics_steps.cpp)), on the worker; true when done, false
  // when the request stays pending.
  bool ResetCounter(int input);
  bool DeleteReports(int server);
  bool BatteryOff();
  bool DirectAccess();
  bool Reboot();
  bool SetOdometer();
  // True when the engine sends GetTechPrm kind as asked to the current
  // controller (it rewrites or drops some kinds on some models).
  bool TechRequestSent(uint8_t kind);
  // A controller reached through the server is current.
  bool ServerDeviceCurrent() const;
  // Execute with this dialog's flags; after a refused key prompt no prompt
  // is offered again.
  int32_t Exchange(int32_t budget, uint32_t mask, bool showErrors);
  void StartWorker();
  // Interrupts the worker and waits for its end (serving on the window thread).
  void StopWorkerThread();
  // Starts the close thread, once (any thread, the worker included): it ends
  // the worker, then the dialog with result 1.
  void RequestClose();
  void CloseThread();

  // Display ((gsm_diagnostics_display.cpp)), run on the worker.
  virtual void SetVariantFlags(int32_t a, int32_t b);
  virtual void ShowProfileLabels(const QVDRV_Profile_t& profile);
  virtual void ShowStatistics(const QVDRV_Stat_t& stat);
  virtual void ShowStatus(const QVDRV_HwInfo_t& hw, const QVDRV_Device_t& device);
  // The module group of the status (GSM/GPRS terminal here).
  virtual void ShowTerminal(const HwView& v);
  void ShowExtendedControls(bool on);
  // Step 11 of the display: the boxes follow the controller once, then the
  // controller follows the boxes. False when a command was not answered.
  bool SyncOutputs(uint8_t outputBits, uint8_t motionBits);
  // The battery gauge's state for a voltage, by the model and the first flag.
  GaugeState GaugeOf(float volts) const { return {volts, model_, variantFlagA != 0, ids_.singleCellBattery}; }
  // Applies what the display gathered in batch_ (one call on the window thread).
  void Flush();
  // What the display step under way does to the controls (worker).
  DisplayBatch batch_;

  // Frame ((gsm_diagnostics_dialog.cpp)).
  void CreatePages();
  void ShowSelectedPage();

  const DiagnosticsIdSet& ids_;
  std::vector<std::unique_ptr<CDiagnosticsPage>> pages_;
  CQV3TestCamDlg* camera_ = nullptr;
  CQV3TestLbsDlg* lbs_ = nullptr;
  std::unique_ptr<CQv3TestFFSDlg> sdCard_;
  CDiagnosticsPage* currentPage = nullptr;

  int32_t variantFlagA = 0;
  int32_t variantFlagB = 0;
  std::atomic<uint32_t> ClrStatFlags{0};
  int32_t timeSource = 0;
  int32_t navColour = 0;
  std::atomic<int32_t> pendingAction{kNoAction};
  bool outputsSynced = false;
  std::array<int32_t, 5> inputMode{};
  std::array<int32_t, 3> llsMode{};
  uint8_t model_ = 0;       // DevType at the last display
  float batteryVolts_ = 0;  // drawn by the gauge

 private:
  void OnBnClickedClose();
  void OnBnClickedReports();
  void OnBnClickedSdCard();
  void OnBnClickedRefresh();
  // Action buttons ((gsm_diagnostics_buttons.cpp)): a question, then a request.
  void InstallActionButtons();
  bool Confirm(const char* question);
  void OnBnClickedDeleteReports(int server);
  void OnBnClickedBatteryOff();
  void OnBnClickedResetCounter(int input);
  void OnBnClickedDirectAccess();
  void OnBnClickedReboot();
  void OnBnClickedSetOdometer();
  void OnBnClickedResetStat(const char* question, uint32_t bits);
  void OnClickedOutputLabel(int box);
  platform::LRESULT OnAddClrStatFlags(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnTcnSelchangeTabs(const platform::NMHDR& header);
  void InstallIndicators();
  std::string TitleOf(const std::string& receiverText) const;
  // The sections of ShowStatus that read the dialog's own state.
  void EnableActions(const QVDRV_HwInfo_t& hw, const HwView& v);
  void ShowAnalogInputs(const HwView& v);
  void ShowInputLamps(const HwView& v);
  void ShowPower(const HwView& v);
  void ShowOutputsAndBalance(const HwView& v, const QVDRV_Device_t& device);
  void ShowNavigation(const HwView& v);

  boost::thread worker_;
  boost::thread closeThread_;
  std::atomic<bool> closing_{false};
  std::atomic<bool> keyPromptRefused_{false};
  std::atomic<bool> workerActive_{false};
  // The worker's copy of the controller's state.
  std::unique_ptr<QVDRV_Device_t> device_;
  IndicatorPanel indicators_;  // window thread
};

}  // namespace qv
