/*
 * Browses pictures on a device's SD card: it asks for maps of marked days and times, builds a tree
 * from them, and fetches the clicked picture piece by piece. Listing and fetching both run on
 * worker_, each beside a progress window on progressThread_, and StopTask ends the previous pair
 * before a new one starts. Every exchange goes through Request, after which the worker reads the
 * answer from the manager's device state. The tree's texts carry the month, day and time that a
 * click turns back into a request, while the year and folder come from the listing. Saving writes
 * the bytes as received.
 */
#include "tools/photo_browser.h"

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "common/debug_trace.h"
#include "common/file_io.h"
#include "engine/cmd_params.h"
#include "engine/device.h"
#include "engine/device_time.h"
#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/exchange_result.h"
#include "link/thread_joins.h"
#include "platform/appearance.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/icons.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"
#include "tools/progress_dialog.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr const char* kMonths[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                     "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
constexpr uint16_t kWalkYear = 2015;
constexpr int kWalkDays = 365;

// Falls back to the relative folder when the current path can't be read or doesn't fit the buffer.
std::string CurrentFolder() {
  char path[4096];
  return ::getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

// A month node keeps its month only as text, so a click in the tree needs this way back from the
// name to the number.
int MonthNumber(const std::string& text) {
  for (int month = 1; month <= 12; ++month)
    if (text == kMonths[month - 1]) return month;
  return 0;
}

CPictDlg::CPictDlg(QVDRVManager* manager, HWND parent)
    : CToolFrame(res::kPhotoDialog, EndStyle::kWithResult, parent), manager_(manager) {
  OnClicked(res::kPhotoListButton, &CPictDlg::OnList);
  OnClicked(res::kPhotoSaveButton, &CPictDlg::OnSavePicture);
  OnNotify(res::kPhotoTree, NM_CLICK, &CPictDlg::OnTreeClick);
  OnMessage(WM_QV_PROGRESS_NOTIFY, &CPictDlg::OnProgressNotify);
}

CPictDlg::~CPictDlg() {
  // Set first so that no new listing or fetch starts. The close thread is joined before StopTask
  // because it works on the same worker and progress threads.
  closing_ = true;
  JoinServing(closeThread_);
  StopTask();
}

BOOL CPictDlg::OnInitDialog() {
  self_ = GetSafeHwnd();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  const int year = localtime_r(&now, &local) ? local.tm_year + 1900 : -1;
  SetDlgItemText(res::kPhotoYearEdit, Format("%i", year));
  ComboSetCurSel(self_, res::kPhotoFolderList, 0);
  ShowWindow(GetDlgItem(res::kPhotoSaveButton), SW_HIDE);
  // The painter reads picture_ at each repaint, so showing another picture takes only a change of
  // picture_ and an InvalidateRect.
  SetDlgItemPaint(self_, res::kPhotoArea, [this](QPainter& painter, const QRect& area) {
    if (!picture_.isNull()) painter.drawImage(area, picture_);
  });
  return TRUE;
}

void CPictDlg::OnBnClickedClose() {
  // The exchange lets only the first close request start a close thread; assigning a second one
  // over it would lose the first.
  if (closing_.exchange(true)) return;
  closeThread_ = boost::thread([this] { CloseThread(); });
}

// A progress window still up is closed too, so that nothing waits for its watchdog.
void CPictDlg::CloseThread() {
  // The worker goes first, so that nothing reports progress any more when the progress window
  // closes. Closing that window ends its DoModal, which lets progressThread_ finish and be joined.
  StopWorker(worker_);
  SendProgress(WM_QV_PROGRESS_CLOSE);
  JoinServing(progressThread_);
  PostMessage(self_, WM_QV_END_DIALOG, 1, 0);
}

void CPictDlg::StopTask() {
  StopWorker(worker_);
  SendProgress(WM_QV_PROGRESS_CLOSE);
  JoinServing(progressThread_);
}

LRESULT CPictDlg::OnProgressNotify(WPARAM wParam, LPARAM lParam) {
  // With lParam 0 the progress window hands over its handle, the target of SendProgress; with
  // lParam 1 the exchange in flight is cut short.
  if (lParam == 0) progressWnd_ = uintptr_t(wParam);
  if (lParam == 1) InterruptExchange(worker_);
  return 0;
}

void CPictDlg::SendProgress(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The handle is read once, so the check and the send use the same window even if the progress
  // thread clears progressWnd_ in between.
  const HWND window{progressWnd_.load()};
  if (window.value && IsWindow(window)) SendMessage(window, msg, wParam, lParam);
}

void CPictDlg::StartProgress(const char* title, const char* text, const char* unit) {
  const uint32_t timeout = manager_ && manager_->IsServerDeviceSelected() ? kPhotoServerProgressTimeoutMs
                                                                          : kPhotoProgressTimeoutMs;
  // The texts are captured as bare pointers and must outlive the thread; the callers pass string
  // literals.
  progressThread_ = boost::thread([this, title, text, unit, timeout] {
    {
      CReportProcessDlg progress(title, text, unit, true, timeout, self_);
      progress.DoModal();
    }
    // Cleared after the inner block has destroyed the dialog, so later progress messages find no
    // target.
    progressWnd_ = 0;
  });
}

template <class Fill>
bool CPictDlg::Request(Fill fill) {
  // Starts from the manager's current parameters, so a field that fill leaves alone keeps the
  // value of an earlier request. The call blocks until the exchange ends and needs a manager;
  // OnList and OnTreeClick check for one before starting the worker.
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  fill(params);
  manager_->SetCommandParams(params);
  const int32_t budget = manager_->IsServerDeviceSelected() ? kPhotoServerBudget : kPhotoBudget;
  return IsAnswered(manager_->Execute(budget, kPhotoMask, {.showErrors = true, .allowKeyPrompt = true}));
}

void CPictDlg::OnList() {
  if (!manager_ || closing_) return;
  StopTask();
  // Set before the thread starts, so Busy() has no gap between the click and the worker's first
  // step.
  busy_ = true;
  StartProgress("Обработка запроса", "Получения списка изображений...", "");
  worker_ = boost::thread([this] { ListThread(); });
}

void CPictDlg::ListThread() {
  try {
    ReadSdCardListing();
  } catch (const boost::thread_interrupted&) {
  } catch (...) {
    DebugTrace("CPictDlg::ListThread: %s", CaughtExceptionText());
  }
  SendProgress(WM_QV_PROGRESS_CLOSE);
  // Reached after success, interruption and error alike, since no exception leaves the handlers
  // above.
  busy_ = false;
}

void CPictDlg::ReadSdCardListing() {
  TreeDeleteAllItems(self_, res::kPhotoTree);
  const int year = std::atoi(GetDlgItemText(res::kPhotoYearEdit).c_str());
  const int folder = ComboGetCurSel(self_, res::kPhotoFolderList);
  // Without a selection, or with an index outside the four folders, the tree simply stays empty.
  if (folder < 0 || folder > 3) return;
  // The user may change the year or folder while the tree is shown, so a later click uses these
  // stored values and not the controls.
  listYear_ = year;
  listFolder_ = folder;
  if (!Request([&](QVDRV_CmdParams_t& p) {
        p.TechPrmReq = kDayMapsKind;
        p.TechPrmTime.Year = uint16_t(year);
      }))
    return;
  auto device = std::make_unique<QVDRV_Device_t>();
  manager_->GetDeviceState(device.get());
  if (device->TechPrmStatus != kTechReady) {
    MessageBox(kSdUnreadableText, MB_OK, {}, self_);
    return;
  }
  uint8_t dayMap[64];
  // Copied out because the slot map answers below overwrite the same device structure.
  std::copy(std::begin(device->TechPrmTexts[folder]), std::end(device->TechPrmTexts[folder]), dayMap);

  QVDRV_DateTime_t date{kWalkYear, 1, 1, 0, 0, 0, 0};
  // No month has number 0, so the first marked day always opens a month node. Marked days 3 and 7
  // of one month then share that node.
  int previousMonth = 0;
  HTREEITEM monthNode = 0;
  for (int index = 0;; ++index) {
    boost::this_thread::interruption_point();
    if (IsDayMarked(date, dayMap)) {
      if (date.Month != previousMonth)
        monthNode = TreeInsertItem(self_, res::kPhotoTree, 0, MonthName(date.Month), kIconFolder);
      previousMonth = date.Month;
      const HTREEITEM dayNode = TreeInsertItem(self_, res::kPhotoTree, monthNode, Format("%i", date.Day), kIconFolder);
      if (!Request([&](QVDRV_CmdParams_t& p) {
            p.TechPrmReq = kSlotMapKind;
            p.TechPrmBytes[2] = uint8_t(folder);
            p.TechPrmTime = {kWalkYear, date.Month, date.Day, 0, 0, 0, 0};
          }))
        return;
      manager_->GetDeviceState(device.get());
      if (device->TechPrmStatus != kTechReady) {
        DebugTrace("%i", int(device->TechPrmStatus));
        MessageBox(kSdUnreadableText, MB_OK, {}, self_);
        return;
      }
      // Walks the day in steps of NextSecond until it returns true. Each time is tested before the
      // step, so the starting 00:00:00 is covered too. The text has a fixed width, such as
      // 09:05:07, which OnTreeClick relies on to cut it apart.
      QVDRV_DateTime_t time = date;
      do {
        if (IsSlotMarked(time, device->TechPrmBlock)) {
          char text[16];
          std::snprintf(text, sizeof text, "%02i:%02i:%02i", time.Hour, time.Minute, time.Second);
          TreeInsertItem(self_, res::kPhotoTree, dayNode, text, kIconPicture);
        }
      } while (!NextSecond(time));
    }
    if (NextDay(date)) {
      // Only the last month inserted is expanded; the node is still 0 when no day was marked.
      if (monthNode) TreeExpand(self_, res::kPhotoTree, monthNode, true);
      return;
    }
    // Days walked as a percentage: index 73 gives 7300 / 365 = 20.
    SendProgress(WM_QV_PROGRESS, WPARAM(index * 100 / kWalkDays), 100);
  }
}

void CPictDlg::OnTreeClick(const NMHDR& hdr) {
  if (!manager_ || closing_) return;
  const HTREEITEM item = reinterpret_cast<const NMTREEVIEW&>(hdr).item;
  if (!item) return;
  const HTREEITEM day = TreeGetParentItem(self_, res::kPhotoTree, item);
  const HTREEITEM month = day ? TreeGetParentItem(self_, res::kPhotoTree, day) : 0;
  // Only a time node has both a parent and a grandparent, so clicks on months and days end here.
  if (!day || !month) return;
  const std::string time = TreeGetItemText(self_, res::kPhotoTree, item);
  // Eight characters are needed for the cuts at 0, 3 and 6: 09:05:07 gives 9, 5 and 7.
  if (time.size() < 8) return;
  sa_Time_t when;
  when.year = uint16_t(listYear_);
  when.month = uint8_t(MonthNumber(TreeGetItemText(self_, res::kPhotoTree, month)));
  when.day = uint8_t(std::atoi(TreeGetItemText(self_, res::kPhotoTree, day).c_str()));
  when.hour = uint8_t(std::atoi(time.substr(0, 2).c_str()));
  when.minute = uint8_t(std::atoi(time.substr(3, 2).c_str()));
  when.second = uint8_t(std::atoi(time.substr(6, 2).c_str()));
  StopTask();
  // Kept for the file name that OnSavePicture suggests; the worker gets its own copy of the time.
  chosen_ = when;
  busy_ = true;
  StartProgress("Обработка запроса", "Получения изображения...", " Б");
  worker_ = boost::thread([this, when] { FetchThread(when); });
}

void CPictDlg::FetchThread(sa_Time_t when) {
  try {
    const int result = FetchPhoto(when);
    if (result == kTechReady) {
      // The button is hidden at start and appears with the first picture that loads.
      ShowWindow(GetDlgItem(res::kPhotoSaveButton), SW_SHOW);
      InvalidateRect(GetDlgItem(res::kPhotoArea));
    } else {
      MessageBox(kPhotoReadErrorText, MB_OK, {}, self_);
    }
    SendProgress(WM_QV_PROGRESS_CLOSE);
  } catch (const boost::thread_interrupted&) {
    // No message; the progress window has closed itself.
  } catch (...) {
    DebugTrace("CPictDlg::FetchThread: %s", CaughtExceptionText());
  }
  busy_ = false;
}

int CPictDlg::FetchPhoto(const sa_Time_t& when) {
  const int folder = listFolder_;
  // The offset is both the place asked for and the number of bytes already stored. With a total of
  // 2500 and chunks of 1000, the requests go out for 0, 1000 and 2000, and the last 500 bytes
  // complete the picture.
  uint32_t offset = 0;
  std::vector<uint8_t> bytes;
  uint32_t total = 0;
  bool sized = false;
  int busy = 0;
  auto device = std::make_unique<QVDRV_Device_t>();
  for (;;) {
    boost::this_thread::interruption_point();
    const bool answered = Request([&](QVDRV_CmdParams_t& p) {
      p.TechPrmReq = kChunkKind;
      p.TechPrmBytes[2] = uint8_t(folder);
      p.TechPrmTime = {when.year, when.month, when.day, when.hour, when.minute, when.second, 0};
      p.TechPrmOffset = offset;
    });
    // Stopping the worker can leave the request unanswered. Checking here turns that into an
    // interruption before the branch below would clear the picture and report an error.
    boost::this_thread::interruption_point();
    if (!answered) {
      // The window thread paints from picture_, so it is changed only there.
      RunOnGuiThread([&] { picture_ = QImage(); });
      return kTechError;
    }
    manager_->GetDeviceState(device.get());
    const uint8_t state = device->TechPrmStatus;
    const uint32_t length = device->ChunkLength;
    // A chunk without bytes, or of another place than asked, is not progress.
    const bool chunk = state == kTechReady && length > 0 && device->ChunkOffset == offset;
    if (state == kTechBusy || (state == kTechReady && !chunk)) {
      // Ready answers without a usable chunk share this counter with busy ones, so neither can
      // repeat forever.
      if (++busy > kMostBusyAnswers) return kTechBusy;
      continue;
    }
    if (state == kTechError) {
      RunOnGuiThread([&] { picture_ = QImage(); });
      return kTechError;
    }
    if (state != kTechReady) continue;
    busy = 0;
    if (!sized) {
      // The first chunk sets the total and the buffer size; a later chunk that names another total
      // ends the fetch.
      total = device->ChunkTotal;
      bytes.assign(total, 0);
      sized = true;
    }
    // Checked before the copy, which relies on the chunk fitting both the answer's data field and
    // the rest of the buffer.
    if (device->ChunkTotal != total || offset + length > total || length > sizeof device->TechPrmData)
      return kTechError;
    std::copy(device->TechPrmData, device->TechPrmData + length, bytes.begin() + offset);
    offset += length;
    if (offset >= total) return LoadPicture(bytes) ? kTechReady : kTechError;
    SendProgress(WM_QV_PROGRESS, offset, total);
  }
}

bool CPictDlg::LoadPicture(const std::vector<uint8_t>& bytes) {
  return RunOnGuiThread([&] {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    // The old picture goes even when the new bytes can't be decoded, and OnSavePicture does
    // nothing while picture_ is null.
    picture_ = QImage();
    if (image.isNull()) return false;
    picture_ = std::move(image);
    // The received bytes are kept beside the decoded image, so saving needs no second encoding.
    pictureBytes_ = bytes;
    pictureExtension_ = format == "jpeg" ? "jpg" : format.toStdString();
    if (pictureExtension_.empty()) pictureExtension_ = "jpg";
    return true;
  });
}

void CPictDlg::OnSavePicture() {
  if (picture_.isNull()) return;
  const sa_Time_t& t = chosen_;
  char name[64];
  // A picture of 7 March 2015, 09:05:07, is offered as 20150307-090507.jpg.
  std::snprintf(name, sizeof name, "%02d%02d%02d-%02d%02d%02d.%s", t.year, t.month, t.day, t.hour, t.minute, t.second,
                pictureExtension_.c_str());
  FileDialogOptions options;
  options.owner = self_;
  options.initial = JoinPath(CurrentFolder(), name);
  options.default_ext = pictureExtension_;
  options.filter = "Изображение (*." + pictureExtension_ + ")|*." + pictureExtension_ + "|Все файлы|*.*||";
  options.overwrite_prompt = true;
  const std::optional<std::string> path = GetSaveFileName(options);
  if (path) {
    const std::string_view data(reinterpret_cast<const char*>(pictureBytes_.data()), pictureBytes_.size());
    if (!WriteFileAtomically(*path, data, FileAccess::Shared))
      MessageBox(kPhotoWriteErrorText, MB_OK | MB_ICONERROR, {}, self_);
  }
  InvalidateRect(GetDlgItem(res::kPhotoSaveButton));
  InvalidateRect(self_);
}

}  // namespace qv
