/*
 * Runs exchanges over the COM port and keeps the keys and the firmware image they draw on. Execute
 * picks the COM or the server path; on the COM path SendAndWrite builds and writes a frame,
 * ReadAnswerWithAuth waits for its answer, and Authorize steps in when the port returns -1.
 * Authorize uses the first two again to try a typed key, so these methods can recurse. They share
 * the link context and the three masks of the frame last written, which each SendAndWrite sets
 * anew, so exchanges must not overlap.
 */
#include "link/connection_manager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/answered_commands.h"
#include "engine/auth.h"
#include "engine/firmware_image.h"
#include "engine/init_context.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "link/exchange_interrupt.h"
#include "link/link_trace.h"
#include "link/local_server_client.h"
#include "link/password_dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/user_messages.h"

namespace qv {

using namespace platform;

namespace {
constexpr std::chrono::milliseconds kRepeatPause{100};
constexpr uint32_t kAuthTrialTimeoutMs = 500;
}  // namespace

// The order counts: the image buffer and the key table are filled before InitContext is handed
// them, and the port is made last, from the finished context. LoadFirmwareImage may already log,
// which works because the initialiser list has set notifyWindow.
QVDRVManager::QVDRVManager(std::string programFolder, HWND window, std::string_view defaultKey)
    : notifyWindow(window), context(std::make_unique<QVDRV_Context_t>()) {
  // userKey has no initialiser; this fills it before it is copied into the key table below.
  SetUserKey("");
  imageBuffer = std::make_unique<uint8_t[]>(kFirmwareImageSize);  // zero-filled
  tableKeys = std::make_unique<char[][kKeyLength]>(kKeyTableRoom);
  LoadFirmwareImage(programFolder + "/" + kFirmwareImageName);
  // An owned copy, because a string_view need not end in a zero and the key is passed on as a C
  // string.
  const std::string key(defaultKey.substr(0, kKeyLength));
  ResetKeyStore(keyTable, key.c_str());
  std::memcpy(keyTable.UserKey, userKey, kKeyLength);
  InitContext(*context, &keyTable, imageBuffer.get());
  context->DeviceId = 4;

  SerialPortHooks hooks;
  hooks.receive = [this](const uint8_t* bytes, size_t count) {
    RecvData(*context, bytes, count);
    // ORed, so that commands answered in earlier calls for the same frame stay marked.
    answeredSinceWrite_ |= context->Device.AnsweredMask;  // the port clears the mask at a match
  };
  hooks.controllerAnswered = [this] { Notify(WM_QV_CONTROLLER_STATE, 1, 0); };
  hooks.showError = [this](const char* text) { ShowMessage(text, MB_ICONERROR); };
  hooks.log = [this](const std::string& line) { LogLine(line); };
  port = std::make_unique<CSerialPort>(context.get(), std::move(hooks));
}

QVDRVManager::~QVDRVManager() {
  DisconnectServer();  // a no-op when the owner has done it already
  port->Close();
}

// The text pointers that callers pass in wParam or lParam often belong to their own locals. They
// are valid for the receiver only because SendMessage returns after the message was handled; a
// posted message would outlive them.
LRESULT QVDRVManager::Notify(UINT msg, WPARAM wParam, LPARAM lParam) {
  return platform::IsWindow(notifyWindow) ? platform::SendMessage(notifyWindow, msg, wParam, lParam) : 0;
}

void QVDRVManager::ShowMessage(const char* text, UINT type) { platform::MessageBox(text, type | MB_OK); }

// The application log (through the main window) and the developer trace.
void QVDRVManager::LogLine(const std::string& line) {
  // Passed as an argument, not as the format, so a percent sign in a path or message is printed as
  // it is.
  LinkTrace("%s", line.c_str());
  Notify(WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0);
}

// The masks are set before the write, so an answer cannot be lost to a late reset. If mask 0x30
// comes back from SendCmd with 0x20 pending, only 0x10 goes into AwaitedAnswers. A mask with the
// top bit set, as kAuthAnswerMask, is negative here and awaits nothing.
bool QVDRVManager::SendAndWrite(int32_t mask) {
  notSent_ = SendCmd(*context, mask);
  awaited_ = mask < 0 ? 0
                      : AwaitedAnswers(uint32_t(mask) & ~notSent_, context->Params, context->DevType,
                                       context->Device.HwInfo);
  answeredSinceWrite_ = 0;
  return port->WriteToPortFromComObj();
}

// The repeat after an authorisation enters here again from within ComExchange, so the busy notices
// can nest: 0, 0, 1, 1.
int32_t QVDRVManager::Execute(int32_t budget, uint32_t cmdMask, ExchangeOptions options) {
  if (ExchangeInterrupted()) return kExchangeNoAnswer;  // its owner is closing: nothing is sent
  if (GetCurrentDeviceIndex() == kComDeviceIndex) {
    Notify(WM_QV_BUSY, 0, 0);
    const int32_t rc = ComExchange(budget, cmdMask, options);
    Notify(WM_QV_BUSY, 1, 0);
    return rc;
  }
  return ServerExecute(budget, cmdMask, options);
}

int32_t QVDRVManager::ComExchange(int32_t budget, uint32_t cmdMask, ExchangeOptions options) {
  if (platform::IsWindow(notifyWindow)) SetExchangeState(kExchangeRunning);
  // A failed write reopens the port for the next exchange; this one still ends as failed and is
  // not repeated.
  if (!SendAndWrite(int32_t(cmdMask))) {
    port->Reopen(uint32_t(comPort), baudIndex);
    Notify(WM_QV_LINK_STATUS, 0, 0);
    if (platform::IsWindow(notifyWindow)) {
      exchangeState = kExchangeFailed;
      Notify(WM_QV_LINK_ICON, 2, 0);
    }
    return kExchangePortFailed;
  }
  // A negative budget becomes 0; the cast alone would turn it into a wait of weeks.
  const uint32_t idleMs = uint32_t(std::max(budget, 0));
  const uint32_t expected[1] = {awaited_};
  int32_t rc = ReadAnswerWithAuth(idleMs, expected, 1, options);
  if (rc == kExchangeNoAnswer && (answeredSinceWrite_ & awaited_) != 0) LogPartAnswered(answeredSinceWrite_, awaited_);
  if (rc == kExchangeAnswered) {
    // A command of the request that did not fit the frame was never sent:
    // what came is kept, but the request was not answered.
    const uint32_t requested = AwaitedAnswers(cmdMask, context->Params, context->DevType, context->Device.HwInfo);
    // awaited_ left the unsent commands out, so the port can report a full answer to a cut
    // request. Only the whole mask shows the gap.
    if (requested & notSent_) {
      LogPartAnswered(answeredSinceWrite_, requested);
      rc = kExchangeNoAnswer;
    }
  }
  if (rc == kExchangeAuthorised) {
    if (SleepUnlessInterrupted(kRepeatPause)) {
      if (options.noRetry) return kExchangeAuthorised;
      // Set before the recursion, so a second authorisation returns at the check above instead of
      // looping.
      options.noRetry = true;  // the repeat is the last
      return Execute(budget, cmdMask, options);
    }
    rc = kExchangeNoAnswer;
  }
  if (platform::IsWindow(notifyWindow)) SetExchangeState(rc > 0 ? kExchangeSucceeded : kExchangeFailed);
  return rc;
}

void QVDRVManager::LogPartAnswered(uint32_t answered, uint32_t awaited) {
  char line[80];
  // Answered bits nobody waited for are masked out: 0x18 answered with 0x30 awaited prints as 0x10
  // of 0x30.
  std::snprintf(line, sizeof line, "answer not whole: commands 0x%X of 0x%X answered", unsigned(answered & awaited),
                unsigned(awaited));
  LogLine(line);
}

// Only -1 from the port starts an authorisation; other results pass through. Interruption is
// checked on both sides of Authorize, which may sit in a dialog for long, so that a closing worker
// shows no error message.
int32_t QVDRVManager::ReadAnswerWithAuth(uint32_t timeoutMs, const uint32_t* expected, int count,
                                         ExchangeOptions options) {
  const int32_t rc = port->ReadAnswer(timeoutMs, expected, count, options.showErrors);
  if (rc != -1) return rc;
  if (ExchangeInterrupted()) return kExchangeNoAnswer;
  if (Authorize(options.allowKeyPrompt) == 1) return kExchangeAuthorised;
  if (ExchangeInterrupted()) return kExchangeNoAnswer;
  Notify(WM_QV_CONTROLLER_STATE, 2, 0);
  if (options.showErrors) ShowMessage(kAuthErrorText, MB_ICONWARNING);
  return kExchangeAuthFailed;
}

bool QVDRVManager::PromptKey(std::string& key) {
  CPassDlg dialog;
  if (dialog.DoModal() != IDOK) return false;
  key = dialog.password;
  return true;
}

// With a state other than kAuthNone the prompt loop is skipped and only the authorisation frame is
// sent. Otherwise each typed key is tried with a profile read until the state shows a key was
// accepted, the user refuses, or the link fails.
int32_t QVDRVManager::Authorize(bool allowKeyPrompt) {
  if (GetAuthState(*context) == kAuthNone) {
    if (!allowKeyPrompt || keyPromptRefused_) return 2;
    const auto refused = [this] {
      keyPromptRefused_ = true;
      return 2;
    };
    std::string typed;
    if (!PromptKey(typed)) return refused();
    // An empty answer is asked once more; a second one ends the try as a cancel does.
    bool emptyAnswered = false;
    for (;;) {
      if (typed.empty()) {
        // The first empty text is still tried like a typed key. The flag is not reset by a key
        // typed in between, so two empty answers in one call end the try even when they are not
        // consecutive.
        if (emptyAnswered) return refused();
        emptyAnswered = true;
      }
      // The key has to be in the table before InitContext is handed the table for the trial.
      PadUserKey(keyTable.UserKey, typed);
      InitContext(*context, &keyTable, imageBuffer.get());
      if (!SendAndWrite(int32_t(kProfileReadMask))) return 0;
      const uint32_t request[1] = {kAuthRequestMark};
      // Only 0, no answer, ends the try here. Any other result is left to the authorisation state
      // below, which decides whether the key was right.
      if (ReadAnswerWithAuth(kAuthTrialTimeoutMs, request, 1, {.showErrors = true, .allowKeyPrompt = true}) == 0) {
        if (!ExchangeInterrupted()) ShowMessage(kNoLinkText, MB_ICONERROR);
        return 0;
      }
      const int state = GetAuthState(*context);
      if (state == kAuthUserKey || state == kAuthLastKey) {
        Notify(WM_QV_PASSWORD, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        break;
      }
      if (!PromptKey(typed)) return refused();
    }
  }
  if (!SendAndWrite(int32_t(kAuthAnswerMask))) return 0;
  currentDeviceId = int64_t(context->DeviceId);
  return 1;
}

bool QVDRVManager::OpenPort() {
  keyPromptRefused_ = false;  // another controller may be there
  const bool opened = port->Reopen(uint32_t(comPort), baudIndex) == 1;
  Notify(WM_QV_LINK_STATUS, 0, 0);
  return opened;
}

bool QVDRVManager::SetPort(int32_t portNumber, int32_t baud) {
  comPort = portNumber;
  baudIndex = baud;
  return OpenPort();
}

void QVDRVManager::ClosePort() {
  port->Close();
  Notify(WM_QV_LINK_STATUS, 0, 0);
}

void QVDRVManager::SetExchangeState(int32_t state) {
  exchangeState = state;
  Notify(WM_QV_LINK_ICON, WPARAM(state), 0);
}

void QVDRVManager::SetUserKey(std::string_view text) { PadUserKey(userKey, text); }

std::string QVDRVManager::GetUserKey() const { return UnpadUserKey(userKey); }

// Without a match the search stops at slot == Count, which appends: with Count 3 the entry goes to
// slot 3 and Count becomes 4. A match is overwritten in place, so an id already listed can get a
// new key even in a full table.
bool QVDRVManager::SetTableKey(uint16_t deviceId, std::string_view key) {
  int slot = 0;
  while (slot < keyTable.Count && keyTable.Ids[slot] != deviceId) ++slot;
  if (slot >= kKeyTableRoom) return false;
  PadUserKey(tableKeys[slot], key);
  keyTable.Ids[slot] = deviceId;
  keyTable.Keys[slot] = tableKeys[slot];
  if (slot == keyTable.Count) ++keyTable.Count;
  return true;
}

void QVDRVManager::LoadFirmwareImage(const std::string& path) {
  // Stored before the read, so GetUpdateFilePath names the chosen file even when it could not be
  // read.
  imagePath = path;
  if (path.empty()) return;
  std::string bytes;
  // The limit passed is the buffer's size, which keeps the copy below within it.
  if (const int error = platform::ReadRegularFile(path, kFirmwareImageSize, bytes); error != 0) {
    if (!platform::IsMissingFile(error))
      LogLine(path + ": firmware image not read: " + platform::FileErrorText(path, error, kFirmwareImageSize));
    return;
  }
  std::memcpy(imageBuffer.get(), bytes.data(), bytes.size());
  // Loaded all the same: the update refuses it, and the buffer matches the path.
  if (!CheckFirmwareImage(imageBuffer.get(), bytes.size(), nullptr, nullptr)) LogLine(path + ": not a firmware image");
}

}  // namespace qv
