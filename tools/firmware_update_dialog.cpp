/*
 * Checks a firmware image, sends it to the controller and waits for the restarted controller to
 * confirm. CheckFirmwareFile decides on the window thread whether the start button is enabled;
 * OnStartUpdate then runs UpdateThread, in which RunUpdate does the exchanges and Finish restores
 * the controls. Both threads share cancel_, which is never reset here, so a closing dialog cannot
 * resume an update. closing_ and updating_ keep out a second close or start.
 */
#include "tools/firmware_update_dialog.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "common/debug_trace.h"
#include "common/file_io.h"
#include "engine/device.h"
#include "engine/firmware_image.h"
#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "link/thread_joins.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr size_t kPathShownWhole = 20;
constexpr size_t kPathTail = 30;
constexpr int kBoldStatics[] = {res::kControllerFirmwareText, res::kImagePathText, res::kImageVersionText,
                                res::kUpdatePhaseText, res::kImageCheckText};

// UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void BadWrite() {
  std::fputs("BAD WRITE 0!\r\n", stdout);
  std::fflush(stdout);
}

}  // namespace

std::string ImagePathDisplay(const std::string& path) {
  size_t characters = 0;
  for (char c : path)
    if (!IsContinuation(c)) ++characters;
  if (characters <= kPathShownWhole) return path;
  size_t start = path.size();
  // Only a lead byte counts as taken, so the loop stops at the start of a character: 30 two-byte
  // letters take 60 bytes.
  for (size_t taken = 0; start > 0 && taken < kPathTail;) {
    --start;
    if (!IsContinuation(path[start])) ++taken;
  }
  return ".." + path.substr(start);
}

CUpdatePODlg::CUpdatePODlg(QVDRVManager* manager, std::string filePath, HWND parent)
    : CToolFrame(res::kFirmwareUpdateDialog, EndStyle::kWithResult, parent),
      manager_(manager),
      filePath_(std::move(filePath)) {
  OnClicked(res::kChooseImageButton, &CUpdatePODlg::OnChooseFile);
  OnClicked(res::kStartUpdateButton, &CUpdatePODlg::OnStartUpdate);
}

// The signal comes first to wake a worker that is pausing. closeThread_ is joined before worker_
// is stopped, because it may itself be stopping the worker and two threads must not join the same
// one.
CUpdatePODlg::~CUpdatePODlg() {
  cancel_.Set();
  JoinServing(closeThread_);
  StopWorker(worker_);
}

BOOL CUpdatePODlg::OnInitDialog() {
  self_ = GetSafeHwnd();
  ProgressSetRange(self_, res::kUpdateProgress, 0, 100);
  SetDlgItemText(res::kImageVersionText, "");
  CheckFirmwareFile();
  if (manager_)
    SetDlgItemText(res::kControllerFirmwareText,
                   manager_->GetFirmwareVersionText() + " (" + manager_->GetDeviceModelName() + ")");
  for (int id : kBoldStatics) SetDlgItemFont(self_, id, "MS Sans Serif", 14, true, false);
  return TRUE;
}

void CUpdatePODlg::Refuse(const char* checkText) {
  EnableWindow(GetDlgItem(res::kStartUpdateButton), false);
  SetDlgItemText(res::kImageCheckText, checkText);
}

void CUpdatePODlg::CheckFirmwareFile() {
  const UniqueFd file = OpenRegularFileForReading(filePath_);
  if (!file) {
    EnableWindow(GetDlgItem(res::kStartUpdateButton), false);
    SetDlgItemText(res::kImagePathText, kFileNotFoundText);
    return;
  }
  struct stat info {};
  const bool sized = ::fstat(file.Get(), &info) == 0 && info.st_size >= 0;
  const size_t length = sized ? size_t(info.st_size) : 0;
  // A file larger than the buffer is not read; what it read is what counts.
  const bool loaded = sized && imageBuffer && length <= kFirmwareImageRoom &&
                      ReadFully(file.Get(), imageBuffer, length) == long(length);
  SetDlgItemText(res::kImagePathText, ImagePathDisplay(filePath_));
  char version[kFirmwareVersionText] = {};
  uint8_t type = 0;
  if (!loaded || !CheckFirmwareImage(imageBuffer, length, version, &type)) {
    Refuse(kFileErrorText);
    SetDlgItemText(res::kImageVersionText, kNoVersionText);
    return;
  }
  SetDlgItemText(res::kImageVersionText, version);
  // Without a manager there is no model to compare with, so the image is refused as well.
  if (!manager_ || type != manager_->GetDeviceModel()) {
    Refuse(kOtherDeviceText);
    return;
  }
  // A matching type of 3 to 7 is enough. Type 0 needs the version test below, and other types are
  // refused even when they match the device.
  bool accepted = type >= 3 && type <= 7;
  if (type == 0) {
    auto device = std::make_unique<QVDRV_Device_t>();
    manager_->GetDeviceState(device.get());
    // The second character of the version must be the tens digit of FwMajor: 23 / 10 is 2, so only
    // '2' passes.
    accepted = version[1] >= '0' && version[1] <= '9' && version[1] - '0' == device->HwInfo.FwMajor / 10;
  }
  if (!accepted) {
    Refuse(kOtherDeviceText);
    return;
  }
  SetDlgItemText(res::kImageCheckText, "");
  EnableWindow(GetDlgItem(res::kStartUpdateButton), true);
}

void CUpdatePODlg::OnChooseFile() {
  FileDialogOptions options;
  options.owner = self_;
  options.initial = "*.prg";
  options.default_ext = "*.prg";
  options.filter = kImageFilter;
  options.must_exist = true;
  const std::optional<std::string> path = GetOpenFileName(options);
  // Cancelling the choice keeps the earlier path and its check result.
  if (!path) return;
  filePath_ = *path;
  CheckFirmwareFile();
}

void CUpdatePODlg::OnStartUpdate() {
  if (!manager_ || closing_ || updating_) return;
  JoinServing(worker_);  // the last update has finished
  // Set before the thread exists, so a second click finds it true at once.
  updating_ = true;
  worker_ = boost::thread([this] { UpdateThread(); });
}

void CUpdatePODlg::OnBnClickedClose() {
  // The exchange lets only the first close request start a thread.
  if (closing_.exchange(true)) return;
  // Stopping the worker can block, so it is done off the window thread, which goes on handling
  // messages until the posted end arrives.
  closeThread_ = boost::thread([this] { CloseThread(); });
}

// An exchange under way ends unanswered at once (the worker is interrupted).
void CUpdatePODlg::CloseThread() {
  cancel_.Set();
  StopWorker(worker_);
  // Posted only after the worker has stopped, since the worker uses the window's controls.
  PostMessage(self_, WM_QV_END_DIALOG, 1, 0);
}

bool CUpdatePODlg::Pause(int ms) const { return !cancel_.Wait(ms); }

void CUpdatePODlg::UpdateThread() {
  try {
    if (RunUpdate()) Finish();
  } catch (const boost::thread_interrupted&) {
  } catch (...) {
    DebugTrace("CUpdatePODlg::UpdateThread: %s", CaughtExceptionText());
  }
  // Reached after a normal end, a cancel and an exception alike. It comes last because
  // OnStartUpdate joins this thread once the flag is false.
  updating_ = false;
}

bool CUpdatePODlg::RunUpdate() {
  EnableWindow(GetDlgItem(res::kStartUpdateButton), false);
  // Choosing another file now would overwrite imageBuffer and could enable the start button during
  // the transfer.
  EnableWindow(GetDlgItem(res::kChooseImageButton), false);
  if (!manager_->SendFirmwareImage()) {
    if (!cancel_.IsSet()) MessageBox(kImageNotSentText, MB_OK, {}, self_);
    return false;  // the buttons stay disabled
  }
  // Without the controller's own count the blocks lost with a dropped link
  // would be skipped: the transfer goes on only from an answered context.
  const int32_t context = manager_->Execute(kUpdateBudget, kGetUpdCtxMask,
                                            {.showErrors = true, .allowKeyPrompt = true});
  // Tested before the result, so that an exchange ended by closing is not reported as a failed
  // one.
  if (cancel_.IsSet()) return false;
  if (!IsAnswered(context)) {
    if (context == kExchangeNoAnswer) BadWrite();
    // True although the update failed: Finish then enables the buttons for another try.
    return true;
  }
  for (;;) {
    if (cancel_.IsSet()) return false;
    const int32_t result = manager_->Execute(kUpdateBudget, kSetUpdBlkMask,
                                             {.showErrors = true, .allowKeyPrompt = true});
    if (cancel_.IsSet()) return false;
    if (!IsAnswered(result)) {
      if (result == kExchangeNoAnswer) BadWrite();
      return true;
    }
    const uint8_t progress = manager_->GetUpdateProgress();
    ProgressSetPos(self_, res::kUpdateProgress, progress);
    if (progress >= 100) break;
    if (!Pause(kUpdateBlockPauseMs)) return false;
  }

  ShowWindow(GetDlgItem(res::kUpdateProgress), SW_HIDE);
  SetDlgItemText(res::kUpdatePhaseText, kPreparingText);
  ShowWindow(GetDlgItem(res::kUpdatePhaseText), SW_SHOW);
  // While the controller still answers it has not restarted; the first unanswered request ends
  // this phase. Silence is expected, so showErrors is left out.
  while (IsAnswered(manager_->Execute(kUpdateHwBudget, kUpdateHwMask, {.allowKeyPrompt = true})))
    if (!Pause(timing.restartPauseMs)) return false;
  if (cancel_.IsSet()) return false;

  SetDlgItemText(res::kUpdatePhaseText, kUpdatingText);
  // Waits for the controller to answer again. With the default timing, 100 unanswered cycles of
  // 300 ms make 30 seconds of pauses, plus the time of the requests.
  for (int unanswered = 0;;) {
    if (IsAnswered(manager_->Execute(kUpdateHwBudget, kUpdateHwMask, {.allowKeyPrompt = true}))) {
      const bool confirmed = IsAnswered(
          manager_->Execute(kUpdateHwBudget, kUpdateConfirmMask, {.showErrors = true, .allowKeyPrompt = true}));
      if (cancel_.IsSet()) return false;
      if (confirmed) MessageBox(kUpdateDoneText, MB_OK, {}, self_);
      return true;
    }
    if (!Pause(timing.confirmPauseMs)) return false;
    if (++unanswered >= timing.confirmCycles) {
      MessageBox(kNoConfirmationText, MB_OK | MB_ICONERROR, {}, self_);
      return true;
    }
  }
}

void CUpdatePODlg::Finish() {
  ShowWindow(GetDlgItem(res::kUpdateProgress), SW_SHOW);
  ShowWindow(GetDlgItem(res::kUpdatePhaseText), SW_HIDE);
  // Needs no new check: only an accepted image could be started, and choosing another was disabled
  // meanwhile.
  EnableWindow(GetDlgItem(res::kStartUpdateButton), true);
  EnableWindow(GetDlgItem(res::kChooseImageButton), true);
  ProgressSetPos(self_, res::kUpdateProgress, 0);
}

}  // namespace qv
