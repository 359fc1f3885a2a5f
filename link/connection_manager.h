// QVDRVManager: the one connection manager. It owns the serial port, the
// engine's link context, the key table, the firmware image buffer and the
// telematic server's client and device list, and runs one exchange at a time
// with the current controller (QVDRVManager::Execute) on the calling thread.
//
// Every window message goes to notifyWindow with a blocking SendMessage from
// the thread that runs the exchange; the platform's waits keep serving sent
// messages, so a GUI thread that waits (platform::WaitUntil, Sleep, events)
// never deadlocks with an exchange. The manager holds no lock while it sends.
//
// No lock of its own: callers keep exchanges apart (one at a time).
#pragma once
#include <atomic>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "link/device_key.h"
#include "link/exchange_options.h"
#include "link/exchange_result.h"
#include "link/local_server_message.h"
#include "link/serial_port.h"
#include "link/server_device.h"
#include "link/server_timing.h"
#include "platform/win_types.h"

namespace qv {

class LocalServerClientManager;
class QvSetupInfo;

inline constexpr size_t kFirmwareImageSize = 0x20000;  // 131072
inline constexpr const char* kFirmwareImageName = "qv.prg";
inline constexpr uint32_t kProfileReadMask = 0x30;       // GetProfil1, GetProfil2
inline constexpr uint32_t kProfileWriteMask = 0x0C;      // SetProfil1, SetProfil2
inline constexpr uint32_t kAuthAnswerMask = 0x80000000;  // SendCmd builds ComAuthAns

inline constexpr const char* kAuthErrorText = "Произошла ошибка в процессе авторизации.";
inline constexpr const char* kNoLinkText = "Нет связи с контроллером.";

// GetCurrentDeviceIndex of the COM controller.
inline constexpr int kComDeviceIndex = -1;

// exchangeState
inline constexpr int32_t kExchangeRunning = 0;
inline constexpr int32_t kExchangeSucceeded = 1;
inline constexpr int32_t kExchangeFailed = 2;

class QVDRVManager {
 public:
  // programFolder: where qv.prg is loaded from. notifyWindow: the main
  // dialog. defaultKey: the key of a controller without a password, a
  // setting whose default is kDefaultDeviceKey (16 characters used).
  QVDRVManager(std::string programFolder, platform::HWND notifyWindow, std::string_view defaultKey = kDefaultDeviceKey);
  // The owner calls DisconnectServer first; a status thread still running is
  // interrupted and joined here all the same.
  ~QVDRVManager();
  QVDRVManager(const QVDRVManager&) = delete;
  QVDRVManager& operator=(const QVDRVManager&) = delete;

  // One exchange with the current controller; results in link/exchange_result.h.
  // It is answered only when every command sent that gets an answer
  // (engine/answered_commands.h) was answered; what a partial answer
  // brought stays in the device state, the result is no answer.
  // COM path: timeBudget is the idle time-out in ms. Server path:
  // timeBudget x 100 ms is the whole wait. On a worker
  // whose interruption is requested it ends unanswered at once, without a
  // throw (link/exchange_interrupt.h).
  int32_t Execute(int32_t timeBudget, uint32_t cmdMask, ExchangeOptions options);
  // The window the exchanges' notices go to.
  platform::HWND NotifyWindow() const { return notifyWindow; }
  // Once the user refused the key prompt (Cancel, or a second empty answer)
  // no exchange offers it again until a new action of the user calls this or
  // the port opens anew.
  void OfferKeyPromptAgain() { keyPromptRefused_ = false; }

  // The COM port, with comPort and baudIndex.
  bool OpenPort();
  bool SetPort(int32_t comPortNumber, int32_t baudIndexValue);
  void ClosePort();
  bool IsPortOpen() const { return port->IsOpen(); }
  // Writes the frame the caller built on GetContext() with SendCmd; no answer
  // is read, nothing is sent to the window, exchangeState stays.
  bool WriteToPort() { return port->WriteToPortFromComObj(); }
  void SetExchangeState(int32_t state);
  int32_t GetExchangeState() const { return exchangeState; }
  // For the start-up dialog (IsOpen) and the console (ReadRaw).
  CSerialPort& Port() { return *port; }
  // The link context, for callers that build an AckPoints frame themselves.
  QVDRV_Context_t& GetContext() { return *context; }

  // The manager's copy of the user key; the engine's copy in the key table
  // changes at construction and when the user types a key.
  void SetUserKey(std::string_view text);
  std::string GetUserKey() const;
  // Puts a key for one controller id into the key table (replacing an entry
  // of that id); false when the table is full.
  bool SetTableKey(uint16_t deviceId, std::string_view key);
  // A copy of the table for the firmware update dialog; its key pointers
  // point into this manager.
  const QVDRV_KeyTable_t& GetKeyTable() const { return keyTable; }

  // Reads min(file length, 131072) bytes of the file into the image buffer;
  // a missing or unreadable file leaves the buffer as it was.
  void LoadFirmwareImage(const std::string& path);
  std::string GetUpdateFilePath() const { return imagePath; }
  uint8_t* GetFirmwareImage() { return imageBuffer.get(); }

  // The current controller: the COM controller (index -1) or a server device.
  QVDRV_Device_t* GetDeviceState(QVDRV_Device_t* buffer);
  // The hardware information of that state, without a copy of the whole record.
  QVDRV_HwInfo_t GetHwInfo();
  QVDRV_CmdParams_t* GetCommandParams(QVDRV_CmdParams_t* buffer);
  QVDRV_CmdPointers_t GetCommandPointers();
  // The 23 words; the pointers that travel beside them (profile of
  // SetProfil1/SetProfil2/SetIp, call number of SetVcCall) stay as they were.
  void SetCommandParams(const QVDRV_CmdParams_t& params);
  // The words and the pointers. A ProfilePtr slot left 0 while a profile is
  // given is marked non-zero, so that the server path sends the profile.
  void SetCommandParams(const QVDRV_CmdParams_t& params, const QVDRV_CmdPointers_t& pointers);
  uint8_t GetDeviceModel();
  uint8_t GetUpdateProgress();
  int GetCurrentDeviceIndex();
  std::string GetDeviceModelName();
  std::string GetFirmwareVersionText();

  // Server paths (connection_manager_server.cpp).
  void ConnectServer(const QvSetupInfo& settings);
  void DisconnectServer();
  std::vector<int64_t> GetServerDeviceIds();
  // 0 not listed, 1 ready, 2 key needed or being applied.
  int32_t SelectServerDevice(int64_t id);
  // 0 already current or not listed, 1 the COM controller or a ready device, 2 key needed.
  int32_t SelectServerDeviceByIndex(int index);
  int32_t SendFirmwareImage();
  int32_t ServerSend(uint32_t waitMs, uint32_t cmdMask, ExchangeOptions options);
  MessagePtr WaitForMessage(uint32_t timeoutMs, int32_t id, int64_t devId, int32_t devProtocol, int32_t type,
                            int32_t msgType, bool checkCurrentDevice);
  bool IsServerDeviceSelected() const { return serverDeviceSelected; }
  // A server client exists and its connection thread runs.
  bool IsServerRunning() const;
  // Pacing of the server side; takes effect with the next ConnectServer.
  void SetServerTiming(const ServerTiming& timing) { serverTiming_ = timing; }

 private:
  // Shared so that a worker still waiting at exit keeps it alive; swapped
  // under clientMutex_.
  std::shared_ptr<LocalServerClientManager> client;
  mutable boost::mutex clientMutex_;
  std::atomic<bool> serverClosing_{false};  // waits on the client end at their next poll
  ServerDeviceList deviceList;
  boost::thread statusThread;
  platform::HWND notifyWindow;
  std::atomic<bool> serverDeviceSelected{false};
  std::unique_ptr<QVDRV_Context_t> context;
  std::unique_ptr<CSerialPort> port;

 public:
  // Set by the main dialog from its settings before the first OpenPort.
  int32_t comPort = 1;
  int32_t baudIndex = 0;  // 1 = 115200 baud, else 57600

 private:
  int32_t exchangeState = kExchangeRunning;
  // Of the frame last written: the commands answered so far, those of its
  // commands whose answers make it answered (link/serial_port.h), and those
  // of the mask that did not fit it (SendCmd's pending bits).
  uint32_t answeredSinceWrite_ = 0;
  uint32_t awaited_ = 0;
  uint32_t notSent_ = 0;
  std::unique_ptr<uint8_t[]> imageBuffer;
  std::string imagePath;
  QVDRV_KeyTable_t keyTable{};
  char userKey[kKeyLength];
  // Storage of the table keys that keyTable.Keys point to.
  std::unique_ptr<char[][kKeyLength]> tableKeys;

 public:
  // The current controller's id: the selected server device's, or the COM
  // controller's as last taken from the link context.
  std::atomic<int64_t> currentDeviceId{0};

 private:
  std::atomic<bool> keyPromptRefused_{false};
  int32_t ComExchange(int32_t timeBudget, uint32_t cmdMask, ExchangeOptions options);
  // Of options only showErrors and allowKeyPrompt count here.
  int32_t ReadAnswerWithAuth(uint32_t timeoutMs, const uint32_t* expected, int count, ExchangeOptions options);
  // 1 authorised, 2 not authorised, 0 link failure.
  int32_t Authorize(bool allowKeyPrompt);
  // Builds the frame for mask and writes it.
  bool SendAndWrite(int32_t mask);

  // The password dialog, modal on the GUI thread; true and the text on OK.
  bool PromptKey(std::string& key);
  // SendMessage to notifyWindow when it is a window.
  platform::LRESULT Notify(platform::UINT msg, platform::WPARAM wParam = 0, platform::LPARAM lParam = 0);
  void ShowMessage(const char* text, platform::UINT type);
  void LogLine(const std::string& line);
  // The log line of an exchange that only part of its commands answered.
  void LogPartAnswered(uint32_t answered, uint32_t awaited);
  // The current server device, or none for the COM controller.
  ServerDevicePtr CurrentServerDevice();
  // Server status thread (connection_manager_server.cpp).
  void ServerStatusThread();
  std::shared_ptr<LocalServerClientManager> CurrentClient();
  // Execute through the server: the re-selection after a failed exchange,
  // then ServerSend between the busy messages.
  int32_t ServerExecute(int32_t timeBudget, uint32_t cmdMask, ExchangeOptions options);
  // WaitForMessage on a given client; an abandonable wait ends once the
  // server is being disconnected.
  MessagePtr WaitOnClient(LocalServerClientManager& link, uint32_t timeoutMs, const MessageKeys& keys,
                          bool checkCurrentDevice, bool abandonable);
  // Interrupts and joins the status thread (serving messages meanwhile).
  void StopStatusThread();

  ServerTiming serverTiming_;
  // Server calls still running; DisconnectServer waits for them to leave so
  // that a worker never outlives the manager inside the server path.
  std::atomic<int> serverCalls_{0};
  friend class ServerCallGuard;
};

}  // namespace qv
