// The server path of the manager: connecting the telematic server, the status
// thread that follows its device list, device selection and the exchanges.
#include <algorithm>
#include <atomic>
#include <boost/chrono/duration.hpp>
#include <boost/thread/lock_guard.hpp>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/answered_commands.h"
#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/link_trace.h"
#include "link/local_server_client.h"
#include "link/local_server_launch.h"
#include "link/server_merge.h"
#include "link/server_settings.h"
#include "link/server_status.h"
#include "link/server_wait.h"
#include "platform/codepage.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"

namespace qv {

using namespace platform;

namespace {

// ServerSend reports a request with this bit as done without sending it to the server.
constexpr uint32_t kGprsFreezeMask = 0x400000;

constexpr const char* kServerMissingText = "Приложение Tervak Telematic сервер не найдено.";
constexpr const char* kServerStartErrorText = "Неопознанная ошибка при запуске Tervak Telematic сервер.";
constexpr const char* kKeyBeingAppliedText = "Подождите, идет применение пароля.";
constexpr const char* kServerErrorFormat = "Tervak Telematic Server вернул ошибку%s%s";
// The local server listens on this machine.
constexpr const char* kLocalServerHost = "localhost";

// Boost's sleep is an interruption point, which std::this_thread::sleep_for is not. This lets
// StopStatusThread end the status thread in the middle of a pause.
void Pause(std::chrono::milliseconds pause) {
  boost::this_thread::sleep_for(boost::chrono::milliseconds(pause.count()));
}

// A negative duration, such as the time left after a deadline has passed, becomes 0; a bare cast
// would wrap it into a very long wait.
uint32_t Milliseconds(std::chrono::milliseconds d) { return uint32_t(std::clamp<int64_t>(d.count(), 0, UINT32_MAX)); }

MessagePtr ControlRequest(int32_t id, int64_t devId, int32_t msgType) {
  return std::make_unique<LocalServerMessage>(id, devId, kProtocolControl, Type_Quary, msgType);
}

// True only when the launch reports a start. The two known failures tell the user; other results
// end the connection attempt silently.
bool StartLocalServer(const QvSetupInfo& settings) {
  switch (settings.LaunchLocalServer()) {
    case kServerStarted: return true;
    case kServerMissing: MessageBox(kServerMissingText, MB_OK); return false;
    case kServerRefused: MessageBox(kServerStartErrorText, MB_OK); return false;
    default: return false;
  }
}

// Runs work on another thread when called on the GUI thread, serving sent
// messages meanwhile: the threads it joins may be inside a SendMessage to
// the main window.
template <class Work>
void RunServingMessages(Work work) {
  // Off the GUI thread there are no window messages to serve, so the work runs in place. This also
  // covers nested use: inside a worker started here, a second call runs directly.
  if (!IsGuiThread()) {
    work();
    return;
  }
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  // The worker uses this frame's locals by reference; they stay valid because the join comes
  // before the return.
  WaitUntil([&] { return done.load(); });
  worker.join();
}

}  // namespace

// Counts a caller inside the server path; refused once the server is being
// disconnected.
class ServerCallGuard {
 public:
  explicit ServerCallGuard(QVDRVManager& manager) : manager_(manager) {
    // Counted first, then the flag is read, while DisconnectServer sets the flag first and then
    // reads the count. Whichever comes first, either the caller sees the flag and is refused or
    // DisconnectServer sees the caller and waits. Swapping the two lines would open a gap between
    // them.
    ++manager_.serverCalls_;
    admitted_ = !manager_.serverClosing_;
  }
  // A refused caller was counted too, so the count goes down in either case.
  ~ServerCallGuard() { --manager_.serverCalls_; }
  ServerCallGuard(const ServerCallGuard&) = delete;
  ServerCallGuard& operator=(const ServerCallGuard&) = delete;
  explicit operator bool() const { return admitted_; }

 private:
  QVDRVManager& manager_;
  bool admitted_;
};

// The lock covers only the copy of the pointer. The caller's copy keeps the client alive while it
// is used, even when DisconnectServer resets the member meanwhile, and no lock is held during
// waits or window messages.
std::shared_ptr<LocalServerClientManager> QVDRVManager::CurrentClient() {
  boost::lock_guard<boost::mutex> lock(clientMutex_);
  return client;
}

// An existing connection is ended first, whatever the new settings say, so a mode that is neither
// running nor local amounts to a plain disconnect. The constructor of the client gets the host;
// the connection itself is made by the status thread, so this returns before the server has
// answered.
void QVDRVManager::ConnectServer(const QvSetupInfo& settings) {
  if (CurrentClient()) DisconnectServer();
  std::string host;
  if (settings.mode == kServerModeRunning) {
    host = settings.GetHost();
  } else if (settings.mode == kServerModeLocal) {
    if (!StartLocalServer(settings)) return;
    host = kLocalServerHost;
  } else {
    return;
  }
  ClientEvents events;
  events.logText = [this](const std::string& line) {
    Notify(WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0);
  };
  events.statusReceived = [this](const LocalServerMessage& answer) {
    // The window gets the address of this local, which is valid because Notify blocks until the
    // message is handled.
    ServerStatus status;
    ParseServerStatus(answer.data.data(), answer.data.size(), status);
    Notify(WM_QV_SERVER_EVENT, 3, reinterpret_cast<LPARAM>(&status));
  };
  events.connectionEnded = [this] { Notify(WM_QV_SERVER_EVENT, 2, 0); };
  // The old thread has to be joined before statusThread is assigned again below.
  StopStatusThread();
  {
    boost::lock_guard<boost::mutex> lock(clientMutex_);
    client = std::make_shared<LocalServerClientManager>(host, settings.port, std::move(events), serverTiming_.client);
  }
  // After a disconnect, server callers stay refused until this point, when the new client is in
  // place. The thread starts last, because its loop ends at once when it finds no client.
  serverClosing_ = false;
  statusThread = boost::thread([this] { ServerStatusThread(); });
}

// Can be called repeatedly: after the join the thread is no longer joinable and the call returns
// at once. The join goes through RunServingMessages because the status thread may be blocked in a
// SendMessage to the very GUI thread that waits for it.
void QVDRVManager::StopStatusThread() {
  if (!statusThread.joinable()) return;
  statusThread.interrupt();
  RunServingMessages([this] { statusThread.join(); });
}

// The steps build on each other: the status thread stops so that it cannot reconnect, new callers
// are refused and running ones given time to leave, the server is told goodbye, and only then is
// the connection closed and the client dropped. Called on the GUI thread, all of this runs on a
// helper thread while messages are served.
void QVDRVManager::DisconnectServer() {
  RunServingMessages([this] {
    StopStatusThread();
    // Waits of other threads end at their next poll; none is left inside the
    // server path when this returns, so the owner may delete the manager.
    serverClosing_ = true;
    const auto deadline = std::chrono::steady_clock::now() + serverTiming_.closeLimit;
    // Ends when the last caller has left or closeLimit has passed, whichever comes first.
    while (serverCalls_ > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::shared_ptr<LocalServerClientManager> closing = CurrentClient();
    if (!closing) return;
    const auto byeDeadline = std::chrono::steady_clock::now() + serverTiming_.controlWait;
    // The answer to a Hello still on its way changes the connection index,
    // and a Bye stamped with the old one would never be sent: let it come.
    while (closing->IsConnected() && !closing->IsGreeted() && std::chrono::steady_clock::now() < byeDeadline) {
      std::this_thread::sleep_for(serverTiming_.waitPoll);
    }
    // Without a connection there is nobody to say goodbye to.
    if (closing->IsConnected()) {
      // Read once, so that the goodbye and the answer waited for carry the same index.
      const int32_t index = closing->GetConnectionIndex();
      closing->Post(ControlRequest(index, kNoDevice, kControlBye));
      // The wait for the greeting and the wait for the goodbye share one deadline. With a
      // controlWait of 1000 ms and 300 ms spent on the greeting, 700 ms are left here; when none
      // is left, Milliseconds gives 0.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(byeDeadline -
                                                                              std::chrono::steady_clock::now());
      // Not abandonable: serverClosing_ is already true, so an abandonable wait would give up
      // before the goodbye could be answered.
      WaitOnClient(*closing, Milliseconds(left),
                   MessageKeys{index, kNoDevice, kProtocolControl, Type_Answer, kControlBye}, true, false);
    }
    closing->Disconnect();
    {
      // A thread still holding the client keeps it until it lets go.
      boost::lock_guard<boost::mutex> lock(clientMutex_);
      client.reset();
    }
    MergeDeviceList(deviceList, nullptr);
    // With the client gone the COM controller is current again, under the id the link context
    // holds.
    serverDeviceSelected = false;
    currentDeviceId = int64_t(context->DeviceId);
  });
}

bool QVDRVManager::IsServerRunning() const {
  boost::lock_guard<boost::mutex> lock(clientMutex_);
  return client && client->IsRunning();
}

std::vector<int64_t> QVDRVManager::GetServerDeviceIds() { return GetDeviceIds(deviceList); }

int32_t QVDRVManager::SelectServerDevice(int64_t id) {
  const ServerDeviceRef ref = FindServerDevice(deviceList, id);
  if (!ref) return 0;
  const std::shared_ptr<LocalServerClientManager> link = CurrentClient();
  if (link) link->PurgeDevice(link->GetConnectionIndex(), id);
  // The id is stored before the flag, in the order opposite to GetCurrentDeviceIndex, which reads
  // the flag first. When the COM controller was current until now, a thread that sees the flag
  // also finds the new id.
  currentDeviceId = id;
  serverDeviceSelected = true;
  switch (ref.device->GetState()) {
    case kServerDeviceNeedsKey: {
      std::string typed;
      // The prompt comes even without a client, but the key is posted only with one. The result is
      // 2 whether a key was posted or the prompt cancelled, as nothing here waits until the key
      // has been applied.
      if (PromptKey(typed) && link) {
        const std::string bytes = Utf8ToCp1251(typed);  // the server takes the key's bytes, unpadded
        MessagePtr key = ControlRequest(link->GetConnectionIndex(), id, kControlUserKey);
        key->SetData(bytes.data(), bytes.size());
        link->Post(std::move(key));
      }
      return 2;
    }
    case kServerDeviceApplyingKey: ShowMessage(kKeyBeingAppliedText, MB_OK); return 2;
    default: return 1;
  }
}

int32_t QVDRVManager::SelectServerDeviceByIndex(int index) {
  const ServerDeviceRef ref = ServerDeviceAt(deviceList, index);
  // An index without a device behind it selects the COM controller, which needs no key and so
  // counts as ready.
  if (!ref) {
    serverDeviceSelected = false;
    currentDeviceId = int64_t(context->DeviceId);
    return 1;
  }
  // Selecting the current device again would purge its messages and could open the key prompt once
  // more.
  if (serverDeviceSelected && ref.device->id == currentDeviceId) return 0;
  return SelectServerDevice(ref.device->id);
}

int32_t QVDRVManager::SendFirmwareImage() {
  // For the COM controller there is nothing to hand to a server, and the call reports success.
  if (GetCurrentDeviceIndex() == kComDeviceIndex) return 1;
  ServerCallGuard guard(*this);
  const std::shared_ptr<LocalServerClientManager> link = CurrentClient();
  if (!guard || !link) return 0;
  // Copied once, so that the request and the awaited answer name the same device even if the
  // selection changes in between.
  const int64_t devId = currentDeviceId;
  MessagePtr image = ControlRequest(link->GetConnectionIndex(), devId, kControlFirmware);
  // The whole buffer of 131072 bytes goes out, whatever the length of the file it was loaded from.
  image->SetData(imageBuffer.get(), kFirmwareImageSize);
  link->Post(std::move(image));
  const MessagePtr answer = WaitOnClient(
      *link, Milliseconds(serverTiming_.controlWait),
      MessageKeys{link->GetConnectionIndex(), devId, kProtocolControl, Type_Answer, kControlFirmware}, true, true);
  return answer ? 1 : 0;
}

int32_t QVDRVManager::ServerExecute(int32_t budget, uint32_t cmdMask, ExchangeOptions options) {
  ServerCallGuard guard(*this);
  if (!guard) return kExchangeNoAnswer;
  // A failed exchange may mean that the device lacks its key, so it is selected again first, which
  // can prompt for one. A result other than 1 becomes the result of the exchange, and nothing is
  // sent.
  if (exchangeState == kExchangeFailed) {
    const int32_t selected = SelectServerDevice(currentDeviceId);
    if (selected != 1) return selected;
  }
  // A budget of 50 means 5000 ms. The product is formed in 64 bits, because a budget above
  // 21474836 would overflow 32, and is then clamped to what waitMs can hold.
  const uint32_t waitMs = uint32_t(std::clamp<int64_t>(int64_t(budget) * 100, 0, UINT32_MAX));
  Notify(WM_QV_BUSY, 0, 0);
  const int32_t rc = ServerSend(waitMs, cmdMask, options);
  Notify(WM_QV_BUSY, 1, 0);
  return rc;
}

int32_t QVDRVManager::ServerSend(uint32_t waitMs, uint32_t cmdMask, ExchangeOptions options) {
  // ServerSend can also be called directly, so it counts itself; coming from ServerExecute the
  // caller is simply counted twice and released twice.
  ServerCallGuard guard(*this);
  char args[80];
  std::snprintf(args, sizeof args, "%i %i %i %i %i", int(waitMs), int(cmdMask), int(options.showErrors),
                int(options.allowKeyPrompt), int(options.noRetry));
  // The same arguments end up in the closing line, which lets the two be paired in the log: 5000
  // ms with mask 0x30 and the first two options set reads "Send: 5000 48 1 1 0".
  const std::string sendLine = std::string("Send: ") + args;
  Notify(WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(sendLine.c_str()), 0);

  const int index = GetCurrentDeviceIndex();
  if (index < 0 || !guard) return 0;
  // Held here, the device stays valid when a status merge drops it meanwhile.
  const ServerDevicePtr device = ServerDeviceAt(deviceList, index).device;
  // Asked once, so the notices at the start and at the end are either both given or both left out,
  // even if the window closes during the wait.
  const bool window = IsWindow(notifyWindow);
  if (!device || device->GetState() != kServerDeviceReady) {
    // Counts as a failed exchange, so that the next one selects the device
    // again and so prompts for its key.
    if (window) SetExchangeState(kExchangeFailed);
    return 0;
  }
  // Checked only after the device was found ready, so such a request still fails for a device that
  // is not. The exchange state stays as it was.
  if (cmdMask & kGprsFreezeMask) return 1;
  if (window) SetExchangeState(kExchangeRunning);

  int32_t result = 0;
  if (const std::shared_ptr<LocalServerClientManager> link = CurrentClient()) {
    // The command mask doubles as the message type, and the wait below uses it to match the answer
    // to this request.
    MessagePtr request = std::make_unique<LocalServerMessage>(link->GetConnectionIndex(), device->id, kProtocolDrovik,
                                                              Type_Quary, int32_t(cmdMask));
    request->SetData(device->BuildRequest());
    link->Post(std::move(request));
    const MessagePtr answer = WaitOnClient(
        *link, waitMs,
        MessageKeys{link->GetConnectionIndex(), device->id, kProtocolDrovik, Type_Answer, int32_t(cmdMask)}, true,
        true);
    // dataSize and the data held must both be the answer block's size.
    if (answer && answer->HasData() && answer->dataSize == int32_t(kServerAnswerSize) &&
        device->TakeAnswer(answer->data.data(), answer->data.size())) {
      // Taken as it came; an answer without every command is no answer.
      uint32_t answered = 0;
      // Copied out with memcpy because the message is a plain byte block, which need not be
      // aligned for the record. The mask is taken from this answer, so only what it brought itself
      // counts as answered.
      std::memcpy(&answered, answer->data.data() + offsetof(QVDRV_Device_t, AnsweredMask), sizeof answered);
      QVDRV_HwInfo_t hw{};
      std::memcpy(&hw, answer->data.data() + offsetof(QVDRV_Device_t, HwInfo), sizeof hw);
      QVDRV_CmdParams_t params{};
      QVDRV_CmdPointers_t pointers{};
      device->GetCommandParams(params, pointers);
      const uint32_t awaited = AwaitedAnswers(cmdMask, params, device->GetModel(), hw);
      // With 0x30 awaited and 0x10 answered, 0x20 is left over and the result stays 0, although
      // the device has kept the data.
      if ((awaited & ~answered) == 0) {
        result = 1;
        Notify(WM_QV_CONTROLLER_STATE, 1, 0);
      } else {
        LogPartAnswered(answered, awaited);
      }
    }
  }
  if (window) {
    const std::string line = std::string(result < 1 ? "Send Error: " : "Send Ok: ") + args;
    Notify(WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0);
    SetExchangeState(result < 1 ? kExchangeFailed : kExchangeSucceeded);
  }
  return result;
}

// Null means no answer in time, but also no client or a server that is being disconnected; callers
// cannot tell these apart.
MessagePtr QVDRVManager::WaitForMessage(uint32_t timeoutMs, int32_t id, int64_t devId, int32_t devProtocol,
                                        int32_t type, int32_t msgType, bool checkCurrentDevice) {
  ServerCallGuard guard(*this);
  const std::shared_ptr<LocalServerClientManager> link = CurrentClient();
  if (!guard || !link) return nullptr;
  return WaitOnClient(*link, timeoutMs, MessageKeys{id, devId, devProtocol, type, msgType}, checkCurrentDevice, true);
}

// Gathers what the wait needs from the manager into hooks and leaves the polling to
// WaitForServerMessage. The hooks refer to this manager and are used only during the call. The
// link is a plain reference, so the caller has to hold the client's shared pointer until the wait
// is over.
MessagePtr QVDRVManager::WaitOnClient(LocalServerClientManager& link, uint32_t timeoutMs, const MessageKeys& keys,
                                      bool checkCurrentDevice, bool abandonable) {
  WaitHooks hooks;
  hooks.log = [this](const std::string& line) { Notify(WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0); };
  if (checkCurrentDevice) {
    // The wait ends when another controller becomes current or the current
    // one leaves the list; a merge that only moves it in the list does not.
    const bool server = GetCurrentDeviceIndex() != kComDeviceIndex;
    // Read after GetCurrentDeviceIndex, which may itself replace the id when the selected device
    // has left the list.
    const int64_t id = currentDeviceId;
    hooks.deviceStillCurrent = [this, server, id] {
      const bool nowServer = GetCurrentDeviceIndex() != kComDeviceIndex;
      // Ids are compared for server devices only: the COM controller's id can be renewed by an
      // authorisation without another controller becoming current.
      return nowServer == server && (!server || currentDeviceId == id);
    };
  }
  hooks.byeAnswered = [this] {
    MergeDeviceList(deviceList, nullptr);
    Notify(WM_QV_LINK_STATUS, 2, 0);
  };
  hooks.serverError = [this](const std::string& text) {
    // The server's text arrives in code page 1251, while the message box text is built in UTF-8.
    const std::string shown = Cp1251ToUtf8(text);
    // The 128 extra bytes hold the fixed text and the separator. An empty error text ends the
    // sentence with "."; otherwise ": " and the text follow.
    std::string message(shown.size() + 128, '\0');
    const int n = std::snprintf(message.data(), message.size(), kServerErrorFormat, shown.empty() ? "." : ": ",
                                shown.c_str());
    // snprintf returns a negative number on failure and the full length on truncation; the clamp
    // turns the first into an empty message and keeps the second within the buffer.
    message.resize(size_t(std::clamp(n, 0, int(message.size()) - 1)));
    ShowMessage(message.c_str(), MB_OK);
  };
  if (abandonable) hooks.abandoned = [this] { return serverClosing_.load(); };
  // On the GUI thread the pauses keep serving the messages that the client's
  // and the status thread's SendMessage calls are waiting on.
  if (IsGuiThread()) hooks.pause = [](std::chrono::milliseconds d) { platform::Sleep(int(d.count())); };
  return WaitForServerMessage(link, std::chrono::milliseconds(timeoutMs), keys, hooks, serverTiming_.waitPoll);
}

// Each cycle connects and greets if needed, asks for the status, merges the device list and tells
// the window. The inner handlers keep one failing step from ending the thread; it ends on an
// interruption, or when a cycle finds no client.
void QVDRVManager::ServerStatusThread() {
  const uint32_t controlWait = Milliseconds(serverTiming_.controlWait);
  try {
    for (;;) {
      const std::shared_ptr<LocalServerClientManager> link = CurrentClient();
      if (!link) return;
      try {
        if (!link->IsRunning() && link->Connect()) {
          // Sent with index -1, as the connection's own index comes only with the answer to this
          // greeting.
          link->Post(ControlRequest(-1, kNoDevice, kControlHello));
          const MessagePtr hello = WaitOnClient(
              *link, controlWait, MessageKeys{-1, kNoDevice, kProtocolControl, Type_Answer, kControlHello}, false,
              false);
          // An interrupted wait ends without an answer: that is no lost server.
          boost::this_thread::interruption_point();
          if (!hello) {
            MergeDeviceList(deviceList, nullptr);
            link->Disconnect();
          }
        }
        // Tested anew and not as an else branch, so a fresh connection gets its first status
        // request in the same cycle, while one dropped after a missing greeting is passed over.
        if (link->IsRunning()) {
          link->Post(ControlRequest(-1, kNoDevice, kControlStatus));
          Pause(serverTiming_.statusPause);
          const MessagePtr answer = WaitOnClient(
              *link, controlWait,
              MessageKeys{link->GetConnectionIndex(), kNoDevice, kProtocolControl, Type_Answer, kControlStatus}, false,
              false);
          // As after the greeting: without this check a stop request would look like a missing
          // answer and be reported as a lost server.
          boost::this_thread::interruption_point();
          if (answer) {
            LinkTrace("ServerStatusThread: %i %i %i %i", answer->type, answer->devProtocol,
                      int32_t(uint64_t(answer->devId) & 0xFFFFFFFFu), int32_t(uint64_t(answer->devId) >> 32));
            if (answer->HasData()) {
              // -1 stands for the COM controller. If device 17 was selected and the new list lacks
              // it, before is 17 and after is -1, so the window is told with a 1 that the current
              // controller changed.
              const int64_t before = serverDeviceSelected ? currentDeviceId.load() : -1;
              int64_t after = -1;
              try {
                ServerStatus status;
                ParseServerStatus(answer->data.data(), answer->data.size(), status);
                MergeDeviceList(deviceList, &status);
              } catch (...) {
                LinkTrace("ServerStatusThread, device list: %s", CaughtExceptionText());
              }
              // A separate step, so that a list that fails to parse or merge does not keep the
              // current controller from being checked and the window from being told.
              try {
                GetCurrentDeviceIndex();  // a current device that left the list gives way to the COM controller
                after = serverDeviceSelected ? currentDeviceId.load() : -1;
              } catch (...) {
                LinkTrace("ServerStatusThread, current device: %s", CaughtExceptionText());
              }
              Notify(WM_QV_LINK_STATUS, 2, before != after ? 1 : 0);
            }
          } else {
            MergeDeviceList(deviceList, nullptr);
            link->Disconnect();
            // -1 marks the lost server, apart from the 0 and 1 sent after a status answer.
            Notify(WM_QV_LINK_STATUS, 2, LPARAM(-1));
          }
        }
      } catch (const boost::thread_interrupted&) {
        // Passed on explicitly, because the catch-all below would swallow the interruption and the
        // loop would go on while StopStatusThread waits in its join.
        throw;
      } catch (...) {
        // a failing step leaves the list as it was; the next cycle tries again
        LinkTrace("ServerStatusThread: %s", CaughtExceptionText());
      }
      // Outside the inner try, so a cycle that failed or could not connect pauses as well and the
      // loop does not spin. An interruption during the pause goes straight to the outer handler
      // and ends the thread.
      Pause(serverTiming_.statusPause);
    }
  } catch (const boost::thread_interrupted&) {
  }
}

}  // namespace qv
