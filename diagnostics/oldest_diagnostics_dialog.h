// CTestDlg: the diagnostics dialog of the oldest model (dialog 150). A
// worker reads the profile, the status and the statistics in turn, with
// waits of 300 ms on a stop event, and runs at most one pending action and
// one statistics clear per cycle; buttons only record what it does next.
// Close sets the stop event; the ending worker then posts WM_QV_END_DIALOG,
// and the dialog ends 50 ms later with IDOK, once no worker runs.
#pragma once
#include <array>
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include "diagnostics/service_commands.h"

#include "diagnostics/diagnostics_frame.h"
#include "diagnostics/display_batch.h"
#include "diagnostics/indicators.h"
#include "diagnostics/shown_controls.h"
#include "diagnostics/status_colours.h"
#include "engine/device.h"
#include "platform/auto_edit.h"
#include "platform/wait.h"

namespace qv {

// The pending action of CTestDlg.
inline constexpr int32_t kOldestNoAction = -1;
inline constexpr int32_t kActionResetCounter = 1;
inline constexpr int32_t kActionDeleteReports = 2;
inline constexpr int32_t kActionCall = 4;
inline constexpr int32_t kActionMelody = 5;

inline constexpr int kOldestWaitMs = 300;
inline constexpr int32_t kInputsConfigBudget = 200;
inline constexpr uint32_t kInputsConfigMask = 0x30;  // GetProfil1, GetProfil2
inline constexpr int32_t kOldestStatusBudget = 500;
inline constexpr uint32_t kOldestStatusMask = 0x80;  // GetHwInfo
inline constexpr int32_t kCountersBudget = 500;
inline constexpr uint32_t kCountersMask = 0x8000;   // GetStat
inline constexpr uint32_t kCallMask = 0x40;         // SetVcCall
inline constexpr uint32_t kMelodyMask = 0x80000;    // PlayTstMly
inline constexpr uint32_t kOldestCapacity = 29124;  // reports the controller keeps

inline constexpr const char* kResetCounterQuestion = "Вы уверены, что хотите сбросить счетчик?";
inline constexpr const char* kDeleteReportsQuestion = "Вы уверены, что хотите удалить отчеты?";
inline constexpr const char* kBatteryOffOnlyPowerQuestion =
    "Отключение резервного аккумулятора приведет к выключению контроллера. Включить контроллер можно будет только "
    "подав на него внешнее питание. Продолжить?";
inline constexpr const char* kBatteryOffWithSupplyQuestion =
    "Присутствует внешнее питание контроллера. Контроллер выключится только после отключения внешнего питания. "
    "Включить контроллер можно будет только подав на него внешнее питание. Продолжить?";

// The colour of dialog 150's control id showing text; none for a control
// without a colour rule.
std::optional<platform::COLORREF> OldestStatusTextColour(int id, const std::string& text, const ColourState& state);

class CTestDlg : public CDiagnosticsFrame {
 public:
  CTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});
  // Ends the worker first (serving the window thread): none runs after.
  ~CTestDlg() override;

  // Bound to edit 1102 and the selection of combo 1104: shown by
  // OnInitDialog, taken back by a click of 1103 or 1105 (window thread).
  std::string phoneNumber;  // set before DoModal (the last phone), read after
  int32_t melodyIndex = 0;

  int32_t PendingAction() const { return ActionOf(actionRequest_); }
  uint32_t PendingClrStatFlags() const { return ClrStatFlags; }
  bool WorkerRunning() const { return workerActive_; }
  bool OutputsSynced() const { return outputsSynced; }
  const IndicatorPanel& Indicators() const { return indicators_; }

  // The display of one controller state as the three reads show it, without
  // output commands (on a dialog without a manager, from tests).
  void ShowDevice(const QVDRV_Device_t& device);
  void ShowNoConnection();

 protected:
  platform::BOOL OnInitDialog() override;
  void ExtendedModeChanged(bool on) override;

 private:
  // Thrown by an exchange that the stop cut short: the worker ends there.
  struct WorkerStopped {};

  // Worker ((oldest_diagnostics_worker.cpp)).
  void WorkerThread();
  void StartWorker();
  // Sets the stop event, interrupts the worker and waits for its end
  // (serving the window thread).
  void StopWorker();
  // True when the stop event was set within the wait.
  bool Wait();
  bool Stopping() const { return stopEvent.IsSet(); }
  int32_t Exchange(int32_t budget, uint32_t mask, bool showErrors);
  void RunPendingAction();
  bool RunAction(int32_t action);
  bool ResetCounter();
  bool DeleteReports();
  bool BatteryOff();
  // kind 1: call number; kind 0: melody number.
  bool CallOrPlay(int kind, const std::string& number, int melody);
  bool ClearStatistics(uint32_t bits);
  void ForgetCallNumber();
  // One output command: output 0..4 to state 0 or 1; true when answered.
  bool SetOutput(int output, int state);

  // Reads and display ((oldest_diagnostics_display.cpp)), on the worker.
  // Runs a read; an exception but the stop counts as no answer, with the error box.
  int GuardedRead(const std::function<int()>& read);
  int ReadInputsConfig();
  int ReadStatus();
  int ReadCounters();
  void ShowInputsConfig(const QVDRV_Profile_t& profile);
  void ShowStatusFields(const QVDRV_HwInfo_t& hw);
  // Step 13: the boxes follow the controller once, then the controller follows the boxes.
  void SyncOutputs(uint8_t outputBits);
  // Returns false when the navigation block is absent (no-connection state shown).
  bool ShowReceiverAndNavigation(const QVDRV_HwInfo_t& hw);
  void ShowStatistics(const QVDRV_Stat_t& stat);
  std::string Title() const;
  void Flush();

  // Window thread ((oldest_diagnostics_dialog.cpp)).
  void OnBnClickedClose();
  platform::LRESULT OnEndDialogMessageOk(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnBnClickedReports();
  void OnBnClickedResetCounter();
  void OnBnClickedDeleteReports();
  void OnBnClickedBatteryOff();
  void OnBnClickedCall();
  void OnBnClickedMelody();
  void OnBnClickedResetStat(const char* question, uint32_t bits);
  void OnClickedOutputLabel(int output);
  void OnKillFocusPhone();
  // The data exchange from the controls, and the copy the worker takes.
  void TakePhoneAndMelody();
  // A click's action for the worker; counted, so that a click while the
  // same action runs is not cleared with it.
  void RequestAction(int32_t action);
  void ShowExtendedControls(bool on);
  void InstallIndicators();
  bool Ask(const char* question, platform::UINT icon) const;

  platform::ManualResetEvent stopEvent;
  std::atomic<bool> closeRequested{false};
  std::atomic<uint32_t> ClrStatFlags{0};
  int32_t timeSource = 0;
  int32_t navColour = 0;
  // The pending action in the low half, the count of requests in the high
  // half: the worker clears only the request it ran.
  std::atomic<uint64_t> actionRequest_{uint32_t(kOldestNoAction)};
  static int32_t ActionOf(uint64_t request) { return int32_t(uint32_t(request)); }
  bool outputsSynced = false;
  std::array<int32_t, 5> inputMode{};
  std::array<int32_t, 3> llsMode{};

  platform::CAutoEdit phoneEdit_;
  // The number and melody of the last click, handed to the worker.
  mutable std::mutex requestLock_;
  std::string requestedNumber_;
  int32_t requestedMelody_ = 0;

  boost::thread worker_;
  std::atomic<bool> workerActive_{false};
  std::atomic<bool> keyPromptRefused_{false};
  bool inViewer_ = false;                   // window thread: the report viewer is open
  DisplayBatch batch_;                      // worker
  ShownControls shown_;                     // worker: what the display last wrote
  std::unique_ptr<QVDRV_Device_t> device_;  // the worker's copy of the controller's state
  IndicatorPanel indicators_;               // window thread
};

}  // namespace qv
