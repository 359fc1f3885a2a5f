// CQuorvelRSetupDlg: the program's one main dialog. It owns the connection
// manager, the log, the ST names, the working profile, the settings with the
// profile store and the tab host with every settings page; it watches the
// controller with the presence poll and runs the profile actions.
//
// Threads: the window thread runs the handlers and actions; the start-up
// worker (once), the presence poll, the server-path exchange workers and the
// exit thread are the dialog's own. Every exchange of the dialog runs inside
// the hand-over (StopPresencePoll, action, StartPresencePoll), so no two
// exchanges overlap; the destructor stops and joins every thread.
#pragma once
#include <atomic>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/application_log.h"
#include "app/st_names_table.h"
#include "app/tab_host.h"
#include "common/app_settings.h"
#include "engine/device.h"
#include "engine/profile.h"
#include "link/exchange_options.h"
#include "platform/dialog.h"
#include "platform/status_bar.h"
#include "platform/wait.h"

namespace qv {

class QVDRVManager;

// Exchange masks and time budgets of the main dialog.
inline constexpr uint32_t kMaskReadProfile = 0x30;       // GetProfil1, GetProfil2
inline constexpr uint32_t kMaskWriteProfile = 0x0C;      // SetProfil1, SetProfil2
inline constexpr uint32_t kMaskHwInfo = 0x80;            // GetHwInfo
inline constexpr uint32_t kMaskChooseController = 0xB0;  // profile and hardware information
inline constexpr uint32_t kMaskGprsFreeze = 0x400000;    // GprsFreeze
inline constexpr uint32_t kMaskSetHwId = 0x1000;         // SetHwId
inline constexpr uint32_t kMaskSetKey = 0x800;           // SetKey
inline constexpr uint32_t kMaskPresaleWrite = 0x0E;      // AckPoints, SetProfil1, SetProfil2
inline constexpr uint32_t kMaskPresaleMarks = 0x14102;   // AckPoints, SetTlmetry, BatteryOff, ClrStat
inline constexpr int32_t kBudgetRead = 200;
inline constexpr int32_t kBudgetWrite = 500;
inline constexpr int32_t kBudgetPoll = 100;

// The hot keys: six commands, the extended mode's Ctrl+Alt+F10 and F11 and
// their twins Ctrl+Shift+F10 and F11.
inline constexpr int kHotKeyCount = 10;

inline constexpr int kPollPeriodMs = 750;
inline constexpr int kHandOverPauseMs = 300;
inline constexpr int kServerStatusTimer = 12345;
inline constexpr int kServerStatusTimerMs = 1000;
inline constexpr int kBusyTimer = 12346;
inline constexpr int kBusyTimerMs = 500;
inline constexpr int kProgressMax = 50;

inline constexpr const char* kFromFileText = "Профиль считан из файла";
inline constexpr const char* kFromControllerText = "Профиль считан из контроллера";
inline constexpr const char* kModifiedMark = " *";
inline constexpr const char* kWriteOkText = "Профиль был успешно записан в контроллер.";
inline constexpr const char* kWriteFailedText = "Нет связи с контроллером.";

// What stops the engine from packing the profile for a controller of this
// type and firmware, as a message for the user; empty when nothing does.
std::string ProfilePackProblem(const QVDRV_Profile_t& profile, uint8_t effectiveType, uint32_t fwVersion);

class CQuorvelRSetupDlg : public platform::CDialog {
 public:
  // The pages of the tab sets not shown are made when first needed, or in
  // the idle time after the start (tests may ask for all at once).
  explicit CQuorvelRSetupDlg(platform::HWND parent = {}, PageWindows pageWindows = PageWindows::kWhenNeededOrIdle);
  ~CQuorvelRSetupDlg() override;

  // For tests and tools: the parts the dialog owns.
  QVDRVManager* Manager() const { return manager_.get(); }
  CAppSettings& Settings() { return settings_; }
  CQVTabCtrl& TabHost() { return tabs_; }
  platform::CStatusBar& StatusBar() { return statusBar_; }
  QVDRV_Profile_t WorkingProfile() const;
  int ModifiedFlag() const { return modified_; }
  int CurrentProfileIndex() const { return currentProfileIndex_; }
  bool LinkFlag() const { return link_; }
  bool PollRunning() const { return pollRunning_; }
  bool PasswordProtected() const { return passwordProtected_; }
  bool ExitStarted() const { return exitStarted_; }
  bool Initialised() const { return initialised_; }
  // The start-up worker has run its exchange and started the poll.
  bool StartupDone() const { return startupDone_; }

  // Profile actions (window thread).
  void OnBnClickedReadProfile();
  void OnBnClickedWriteProfile();
  void OnBnClickedSaveProfile();
  void OnBnClickedDeleteProfile();
  void OnCbnSelchangeProfile();
  void OnBnClickedStopGprs();
  // False when validation or the profile store refused the save.
  bool SaveProfileToList(const std::string& name);
  int PreSalePreparation();
  bool ChangeControllerId(int32_t newId);
  // True when the controller answered the SetKey exchange.
  bool SendPassword(const std::string& text);

  // The tab set of a model (window thread): the tab host's SetModel, and
  // the window's size follows a changed set (FollowTabSet).
  bool ShowTabSet(ModelKind kind, int variant);

  // The hand-over around every exchange of the dialog.
  void StopPresencePoll();
  void StartPresencePoll();

  // The exit command (menu "Выход", Enter, the window's close).
  void OnMenuExit();

  // Menu commands.
  void OnMenuDiagnostics();
  void OnMenuReports();
  void OnMenuExport();
  void OnMenuPhotos();
  void OnMenuFirmwareUpdate();
  void OnMenuFuelCalibration();
  void OnMenuConsole();
  void OnMenuServerConnection();
  void OnMenuAbout();
  void OnMenuSoundTest();
  bool Busy() const { return busy_; }
  bool ExtendedMode() const { return extendedMode_; }

 protected:
  platform::BOOL OnInitDialog() override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  // Lifecycle, layout, status bar (main_dialog.cpp).
  void LayoutControls();
  void LayoutStatusBar();
  // The size the largest page of the tab set shown needs, within the screen.
  void SetFirstSize();
  // After a change of the tab set: a window still at the size SetFirstSize
  // gave it takes the new set's, about its centre and on its screen.
  void FollowTabSet();
  // A page of the shown set made after the window took its size: the window
  // follows when the page needs more room than the pages it was sized for.
  platform::LRESULT OnPageMade(platform::WPARAM dialogId, platform::LPARAM);
  void SetBusyIndicator(int state);
  platform::LRESULT OnSize(platform::WPARAM type, platform::LPARAM size);
  platform::LRESULT OnTimer(platform::WPARAM id, platform::LPARAM);
  platform::LRESULT OnClose(platform::WPARAM, platform::LPARAM);
  void OnBnClickedClose();
  void StartExit();
  void ExitThreadProc();
  void StopAndJoinThreads();
  void SetStatusIcon(int part, int icon);

  // Presence poll and hand-over (main_dialog_poll.cpp).
  void StartupWorker();
  void PresencePoll();
  void StartPollThread();
  int32_t ExecuteCommand(int32_t budget, uint32_t mask, ExchangeOptions options);
  void ExecuteThreadProc(int32_t budget, uint32_t mask);
  void WaitForServerWorker();
  // An exchange of the dialog may run: the start-up exchange is over, no
  // poll is in its loop and no server-path worker runs.
  bool NoExchangeRunning() const;
  // A hand-over, the start-up worker or a server-path worker is under way
  // (handOverLock_ held).
  bool ExchangeUnderWayLocked() const;
  // Runs a controller switch that came while an exchange was under way.
  void PostDeferredControllerSwitch();
  void OnExecuteResult(uint32_t mask, int32_t result);
  void RunStartDialog();
  void SetLinkView(bool on);
  void EnableLinkMenuCommands();
  // The pages hold disabled what the current controller's layout lacks.
  void ApplyWireLayout();
  bool ServerControllerCurrent() const;
  void FillControllerCombo();
  void OnCbnSelchangeController();
  void UpdateServerStatusText();
  platform::LRESULT OnContextMenu(platform::WPARAM window, platform::LPARAM point);
  platform::LRESULT OnBusy(platform::WPARAM state, platform::LPARAM);
  platform::LRESULT OnLinkIcon(platform::WPARAM state, platform::LPARAM);
  platform::LRESULT OnLinkStatus(platform::WPARAM kind, platform::LPARAM change);
  platform::LRESULT OnControllerState(platform::WPARAM state, platform::LPARAM);
  std::unique_ptr<QVDRV_Device_t> DeviceState() const;

  // Profile actions (main_dialog_profile.cpp).
  void FillProfileCombo();
  void SpreadProfileToPages(QVDRV_Profile_t profile);
  void TakeProfileFromController();
  void SetProfileSource(bool fromFile);
  void ShowFromFile();
  bool LoadStoreEntry(int index);
  platform::LRESULT OnProfileChanged(platform::WPARAM, platform::LPARAM);
  // The write with its checks; true only when the controller took the
  // profile (on the server path only when waitForResult waited for it).
  bool WriteProfile(bool waitForResult);
  void SetWorkingProfile(const QVDRV_Profile_t& profile);
  int64_t ControllerIdOfPages() const;
  bool CheckProfileBeforeWrite(const QVDRV_Profile_t& profile);
  platform::LRESULT OnPresale(platform::WPARAM, platform::LPARAM);
  platform::LRESULT OnChangeControllerId(platform::WPARAM id, platform::LPARAM);
  platform::LRESULT OnPassword(platform::WPARAM send, platform::LPARAM text);
  void SetPasswordProtected(bool on);
  void WriteStNamesFile();
  void ReadStNamesFile();
  // A line about a file of the program folder, each distinct one once a run.
  void LogOnce(const std::string& line);
  std::string ProviderFilePath() const;
  // One line in the log on what the provider list file gave the server pages.
  void LogProviderFile();
  std::string ProgramFolder() const { return programFolder_; }

  // Commands, hot keys and messages (main_dialog_commands.cpp).
  void OnMenuComPort();
  platform::LRESULT OnSysCommand(platform::WPARAM id, platform::LPARAM);
  platform::LRESULT OnInputModeChanged(platform::WPARAM input, platform::LPARAM mode);
  platform::LRESULT OnTimeSettings(platform::WPARAM timeParam, platform::LPARAM offsetSeconds);
  platform::LRESULT OnTestRequest(platform::WPARAM kind, platform::LPARAM value);
  void PlayTestMelody(int32_t value);
  void MakeTestCall(const char* number);

  // The tool commands (main_dialog_tools.cpp). A tool dialog runs between
  // BeginToolCommand (busy, poll stopped) and EndToolCommand.
  void BeginToolCommand();
  void EndToolCommand();
  bool RegisterHotKeys();
  void UnregisterHotKeys();
  platform::LRESULT OnActivateApp(platform::WPARAM active, platform::LPARAM);
  platform::LRESULT OnHotKey(platform::WPARAM id, platform::LPARAM);
  void ToggleExtendedMode();
  platform::LRESULT OnRegisterChildWnd(platform::WPARAM slot, platform::LPARAM window);
  platform::LRESULT OnLogText(platform::WPARAM text, platform::LPARAM);

  std::string programFolder_;
  std::unique_ptr<QVDRVManager> manager_;
  std::unique_ptr<LogFileEx> log_;
  boost::mutex loggedLock_;
  std::set<std::string> logged_;
  boost::mutex stNamesLock_;
  StNamesTable stNames_;
  mutable boost::mutex workingLock_;  // the working profile, copied whole
  QVDRV_Profile_t working_{};
  QVDRV_Profile_t sendProfile_{};  // what the last write sends, alive until its exchange ends
  CAppSettings settings_;
  std::atomic<bool> passwordProtected_{false};
  platform::CStatusBar statusBar_;
  std::atomic<bool> pollRunning_{false};
  std::atomic<bool> busy_{false};
  platform::ATOM hotKeyAtoms_[kHotKeyCount] = {};
  std::atomic<bool> initialised_{false};
  platform::SIZE firstSize_{};     // the client size SetFirstSize gave the window last
  platform::SIZE sizedForPage_{};  // the largest page SetFirstSize found
  platform::HWND childWindows_[2] = {};
  bool extendedMode_ = false;
  std::atomic<bool> link_{false};
  platform::ManualResetEvent stopEvent_;
  std::atomic<int> modified_{0};
  std::atomic<int> currentProfileIndex_{0};
  CQVTabCtrl tabs_;

  // Threads, all joined by the destructor.
  boost::mutex threadsLock_;
  boost::thread startupWorker_;
  std::vector<boost::thread> pollThreads_;
  std::vector<boost::thread> serverWorkers_;
  boost::thread exitThread_;
  std::atomic<int> serverWorkersRunning_{0};
  std::atomic<bool> startupDone_{false};
  // Nesting of the hand-over; only the outermost StartPresencePoll restarts
  // the poll. Guards also the start-up worker's start of the poll and the
  // deferred controller switch.
  boost::mutex handOverLock_;
  int handOverDepth_ = 0;
  bool controllerSwitchDeferred_ = false;
  std::atomic<bool> exitStarted_{false};
  std::atomic<bool> writeSucceeded_{false};
  std::atomic<bool> serverDisconnected_{false};
  std::atomic<bool> closing_{false};          // the destructor runs: no new dialog or poll
  platform::CDialog* startDialog_ = nullptr;  // while RunStartDialog shows it (threadsLock_)
  std::string testCallNumber_;                // the number of the last test call, alive during its exchange
};

}  // namespace qv
