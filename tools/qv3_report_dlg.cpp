/*
 * Runs a report viewer on two main threads: window handlers store a mode, and a worker looks at it
 * every 500 ms to read, follow or re-sort the points. The worker alone changes the point list,
 * while both threads move the page number; listMutex_ guards these and is released before any
 * window is updated. Each task's progress dialog runs on a thread of its own and reports back to
 * the window thread, which accepts or closes it by the active task number. Closing sets the cancel
 * event, joins the worker and the progress threads away from the window thread, and then posts the
 * end message.
 */
#include "tools/qv3_report_dlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <numeric>

#include "common/file_io.h"
#include "common/format_std_string.h"
#include "engine/commands.h"
#include "engine/device.h"
#include "link/exchange_result.h"
#include "link/qvdrv_manager.h"
#include "link/thread_joins.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/list.h"
#include "platform/locale_text.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/report_dialog.h"
#include "tools/gmap_dlg.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"
#include "tools/report_process_dlg.h"
#include "tools/report_sort.h"

namespace qv {

using namespace platform;
namespace res = resources;

// One progress dialog with the thread that runs it. The thread works on a raw pointer to this
// record, so the record must stay alive until the thread is joined; running turns false once the
// modal loop has ended.
struct CQV3ReportDlg::ProgressRecord {
  int task = 0;
  std::unique_ptr<CReportProcessDlg> dialog;
  std::atomic<bool> running{true};
  boost::thread thread;
};

// Negative spans, kNoSpan among them, give no text. Below a day the span is split into parts, so
// 3725 becomes 01:02:05; from 86400 on only whole hours are shown, so 90000 gives >25.
std::string SpanTipText(int64_t spanSeconds) {
  if (spanSeconds == kNoSpan || spanSeconds < 0) return {};
  if (spanSeconds >= 86400) return FormatStdString("Время от предыдущего отчета: >%lli час.", static_cast<long long>(spanSeconds / 3600));
  const int s = static_cast<int>(spanSeconds);
  return FormatStdString("Время от предыдущего отчета: %02i:%02i:%02i", s / 3600, s / 60 % 60, s % 60);
}

// tm_gmtoff counts seconds east of UTC, hence the minus sign: a zone at UTC+3 has 10800 and yields
// -180. If the local time can't be found, the result is 0.
int32_t SystemUtcBiasMinutes() {
  const time_t now = time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

CQV3ReportDlg::CQV3ReportDlg(QVDRVManager* manager, HWND parent)
    : CReportViewerFrame(res::kReportDialog, EndStyle::kWithResult, manager, parent),
      device_(std::make_unique<QVDRV_Device_t>()) {
  OnMessage(WM_QV_PROGRESS_NOTIFY, &CQV3ReportDlg::OnProgressNotify);
  // The read buttons only store a mode. The exchange with the controller happens in the worker's
  // next cycle and doesn't hold up the window thread.
  OnClicked(res::kReadNewButton, [this] { mode_ = kModeReadNew; });
  OnClicked(res::kReadLastButton, [this] { mode_ = kModeReadLast; });
  OnClicked(res::kRealTimeCheck, &CQV3ReportDlg::OnRealTimeCheck);
  OnCommand(res::kTimeModeCombo, CBN_SELCHANGE, &CQV3ReportDlg::OnTimeModeChange);
  OnClicked(res::kOffsetSignButton, &CQV3ReportDlg::OnSignButton);
  OnNotify(res::kOffsetPicker, DTN_DATETIMECHANGE, &CQV3ReportDlg::OnOffsetChange);
  OnNotify(res::kReportList, LVN_COLUMNCLICK, &CQV3ReportDlg::OnColumnClick);
  OnNotify(res::kReportList, LVN_GETINFOTIP, &CQV3ReportDlg::OnLvnGetInfoTipList);
  OnClicked(res::kFirstPageButton, [this] { OnPageButton(0); });
  OnClicked(res::kPreviousPageButton, [this] { OnPageButton(1); });
  OnClicked(res::kNextPageButton, [this] { OnPageButton(2); });
  OnClicked(res::kLastPageButton, [this] { OnPageButton(3); });
  OnClicked(res::kShowMapButton, &CQV3ReportDlg::OnShowMap);
  OnClicked(res::kSaveTextButton, &CQV3ReportDlg::OnBnClickedSaveText);
  OnClicked(res::kSaveLxButton, &CQV3ReportDlg::OnBnClickedSaveLx);
}

// Both events are set first so that waits and page loops can end. The map window is destroyed last
// because ReadPage sends points to it from the worker.
CQV3ReportDlg::~CQV3ReportDlg() {
  stop_.Set();
  cancel_.Set();
  StopWorker(worker_);
  JoinServing(closer_);
  CloseAllProgress();
  if (map_) map_->DestroyWindow();
}

BOOL CQV3ReportDlg::OnInitDialog() {
  self_ = GetSafeHwnd();
  map_ = std::make_unique<CGMapDlg>(self_);
  map_->Create(self_);
  ShowWindow(GetDlgItem(res::kShowMapButton), SW_SHOW);
  for (int c = 0; c < res::kReportColumnCount; ++c) ListSetColumnWidth(self_, res::kReportList, c, res::kReportColumnWidths[c]);
  // Only the time of day matters here; the fixed date merely makes the structure complete for the
  // picker.
  SYSTEMTIME bias;
  bias.wYear = 2000;
  bias.wMonth = 1;
  bias.wDay = 1;
  const int seconds = TimeBias.valid ? TimeBias.seconds : 0;
  bias.wHour = static_cast<WORD>(seconds / 3600);
  bias.wMinute = static_cast<WORD>(seconds / 60 % 60);
  bias.wSecond = static_cast<WORD>(seconds % 60);
  // The stored offset must reach the picker before OnTimeModeChange runs below, since that reads
  // the picker back into TimeBias and would otherwise overwrite the saved value.
  DateTimeSetTime(self_, res::kOffsetPicker, bias);
  DateTimeSetFormat(self_, res::kOffsetPicker, "HH:mm");
  // A mode outside ±1..±3 selects no item: it is taken as the computer's zone.
  if (std::abs(TimeParam) < 1 || std::abs(TimeParam) > 3) TimeParam = 2;
  // The combo lists the modes in falling order: 3 (no offset) is item 0, 2 (computer's zone) is
  // item 1 and 1 (offset from the picker) is item 2. The sign of TimeParam belongs to the picker's
  // offset.
  ComboSetCurSel(self_, res::kTimeModeCombo, 3 - std::abs(TimeParam));
  SetDlgItemText(res::kOffsetSignButton, TimeParam < 0 ? "-" : "+");
  OnTimeModeChange();
  ApplyTimeSettings();
  UpdatePager();
  // Started last, because the worker uses self_, the map and the display offset prepared above.
  worker_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

// ---- window thread ----

void CQV3ReportDlg::OnBnClickedClose() {
  // Stops a running page loop on every press, but the exchange lets only the first press start the
  // closing thread. The join is left to that thread because the worker sends messages to this
  // window; waiting for it here without serving them could block both threads.
  stop_.Set();
  if (closing_.exchange(true)) return;
  closer_ = boost::thread([this] { CloseThread(); });
}

// The worker is joined before the progress windows are closed, as it could otherwise open another
// one. The end message comes last, when neither the worker nor a progress thread is running any
// more.
void CQV3ReportDlg::CloseThread() {
  cancel_.Set();
  worker_.interrupt();
  if (worker_.joinable()) worker_.join();
  CloseAllProgress();
  PostMessage(self_, WM_QV_END_DIALOG, 1, 0);
}

void CQV3ReportDlg::TakeOffsetFromPicker() {
  const SYSTEMTIME t = DateTimeGetTime(self_, res::kOffsetPicker);
  TimeBias = TimeOfDay{true, t.wHour * 3600 + t.wMinute * 60 + t.wSecond};
}

// The sign survives a change of mode: with TimeParam -1, choosing item 1 gives -2, and going back
// to item 2 gives -1 again. The sign button and the picker are shown just for item 2, the only
// mode that uses them.
void CQV3ReportDlg::OnTimeModeChange() {
  TakeOffsetFromPicker();
  const int index = ComboGetCurSel(self_, res::kTimeModeCombo);
  const int magnitude = 3 - index;
  TimeParam = TimeParam < 0 ? -magnitude : magnitude;
  const int show = index == 2 ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(res::kOffsetSignButton), show);
  ShowWindow(GetDlgItem(res::kOffsetPicker), show);
  ApplyTimeSettings();
}

void CQV3ReportDlg::OnSignButton() {
  TimeParam = -TimeParam;
  SetDlgItemText(res::kOffsetSignButton, TimeParam < 0 ? "-" : "+");
  ApplyTimeSettings();
}

void CQV3ReportDlg::OnOffsetChange(const NMHDR&) {
  TakeOffsetFromPicker();
  ApplyTimeSettings();
}

// Turns the mode into the minutes used for display and passes them to the map. In mode 1 a picker
// value of 03:30 is 12600 seconds, giving 180 + 30 = 210 minutes, or -210 with a negative
// TimeParam; odd seconds are dropped.
void CQV3ReportDlg::ApplyTimeSettings() {
  switch (std::abs(TimeParam)) {
    case 3:
      offsetMinutes_ = 0;
      break;
    case 2:
      offsetMinutes_ = SystemUtcBiasMinutes();
      break;
    case 1: {
      const int seconds = TimeBias.valid ? TimeBias.seconds : 0;
      const int32_t minutes = seconds / 3600 * 60 + seconds / 60 % 60;
      offsetMinutes_ = TimeParam < 0 ? -minutes : minutes;
      break;
    }
    default:
      break;
  }
  ReportTimeSettings();
  if (map_) map_->SetDisplayInfo(static_cast<uint32_t>(ControllerId()), offsetMinutes_);
}

// While live reading is on, the manual read controls are disabled so that they can't replace its
// mode.
void CQV3ReportDlg::OnRealTimeCheck() {
  const bool on = IsDlgButtonChecked(res::kRealTimeCheck) == BST_CHECKED;
  for (int id : {res::kReadNewButton, res::kReadLastButton, res::kReadLastEdit}) EnableWindow(GetDlgItem(id), !on);
  mode_ = on ? kModeStartRealTime : kModeIdle;
}

// A click on the current sort column flips the direction, while another column starts at direction
// 0. The sorting itself is left to the worker through kModeRefill.
void CQV3ReportDlg::OnColumnClick(const NMHDR& hdr) {
  const int column = reinterpret_cast<const NMLISTVIEW&>(hdr).iSubItem;
  if (column < 0 || column >= kReportColumns) return;
  if (column == sortColumn_) {
    sortDirection_ = sortDirection_ ? 0 : 1;
  } else {
    sortColumn_ = column;
    sortDirection_ = 0;
  }
  mode_ = kModeRefill;
}

// The control expects the text in its own buffer, which is why the const is cast away.
void CQV3ReportDlg::OnLvnGetInfoTipList(const NMHDR& hdr) {
  auto& tip = const_cast<NMLVGETINFOTIP&>(reinterpret_cast<const NMLVGETINFOTIP&>(hdr));
  int64_t span = kNoSpan;
  {
    std::lock_guard lock(listMutex_);
    // The item number counts within the shown page, so row 5 of page_ 2 is entry 2005. A negative
    // item would wrap in this sum, but the test on the next line rejects it.
    const size_t index = static_cast<size_t>(tip.iItem) + static_cast<size_t>(page_) * kReportRowsPerPage;
    if (tip.iItem >= 0 && index < spans_.size()) span = spans_[index];
  }
  const std::string text = SpanTipText(span);
  if (text.empty() || !tip.pszText || tip.cchTextMax <= 0) return;
  // One place is kept for the closing zero, so a buffer of 20 takes at most 19 bytes of text.
  const size_t n = std::min(text.size(), static_cast<size_t>(tip.cchTextMax - 1));
  std::copy_n(text.data(), n, tip.pszText);
  tip.pszText[n] = '\0';
}

void CQV3ReportDlg::OnPageButton(int which) {
  {
    std::lock_guard lock(listMutex_);
    // Rounded up: 2500 points make 3 pages, numbered 0 to 2. For an empty list the last-page
    // button computes -1, which the clamp below turns into 0.
    const int pages = static_cast<int>((points_.size() + kReportRowsPerPage - 1) / kReportRowsPerPage);
    int page = page_;
    if (which == 0) page = 0;
    if (which == 1) page = page - 1;
    if (which == 2) page = page + 1;
    if (which == 3) page = pages - 1;
    page_ = std::clamp(page, 0, std::max(pages - 1, 0));
  }
  UpdatePager();
  ShowPage();
}

void CQV3ReportDlg::OnShowMap() {
  if (!map_) return;
  ShowWindow(map_->GetSafeHwnd(), SW_SHOW);
  SetFocus(map_->GetSafeHwnd());
}

void CQV3ReportDlg::OnBnClickedSaveText() {
  FileDialogOptions options;
  options.owner = self_;
  options.initial = ReportTextFileName(std::filesystem::current_path().string(), ControllerId(),
                                       SystemWritingTimes().local);
  options.default_ext = "txt";
  options.filter = kTextReportFilter;
  options.overwrite_prompt = true;
  const auto path = GetSaveFileName(options);
  // The file is opened for viewing only after it was written successfully.
  if (path && WriteTextReport(*path)) ShellOpen(*path);
}

void CQV3ReportDlg::OnBnClickedSaveLx() {
  FileDialogOptions options;
  options.owner = self_;
  options.initial = MakeLxFileName(std::filesystem::current_path().string());
  options.default_ext = "lx";
  options.filter = kLxFilter;
  options.overwrite_prompt = true;
  const auto path = GetSaveFileName(options);
  if (path) WriteLxFile(*path);
}

namespace {

// A failed write is reported to the user here, so callers need only pass the result on.
bool WriteReportFile(const std::string& path, const std::string& bytes, HWND owner) {
  if (WriteFileAtomically(path, bytes, FileAccess::Shared)) return true;
  MessageBox(kWriteErrorText, MB_OK | MB_ICONERROR, {}, owner);
  return false;
}

}  // namespace

// Works on a copy of the whole list in its current sort order, not just the shown page, so the
// worker isn't blocked while the text is built and written.
bool CQV3ReportDlg::WriteTextReport(const std::string& path) {
  const std::vector<QVDRV_Point_t> points = Points();
  const std::string bytes = ReportTextFile(points, ReportLayout::kNewer, ControllerId(), LocalDateTimeText(), offsetMinutes_);
  return WriteReportFile(path, bytes, self_);
}

bool CQV3ReportDlg::WriteLxFile(const std::string& path) {
  const std::vector<QVDRV_Point_t> points = Points();
  return WriteReportFile(path, LxFile(points, ControllerId()), self_);
}

// Handles both notices of a progress dialog: lParam 0 announces its window, any other value is an
// abort.
LRESULT CQV3ReportDlg::OnProgressNotify(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) {
    const HWND window = HwndFromWParam(wParam);
    // A window counts as late unless a running record of the active task owns it. This catches a
    // dialog that opens after EndProgress has already cleared the task.
    bool late = true;
    {
      std::lock_guard lock(progressMutex_);
      for (const auto& r : progress_) {
        if (r->running && r->dialog->GetSafeHwnd() == window) late = r->task != activeTask_ || activeTask_ == 0;
      }
      if (!late) progressWnd_ = window.value;
    }
    // A window whose reading has ended closes at once.
    if (late) SendMessage(window, WM_QV_PROGRESS_CLOSE, 0, 0);
    return 0;
  }
  {
    std::lock_guard lock(progressMutex_);
    if (activeTask_ == 0) return 0;  // a late abort changes nothing
    activeTask_ = 0;
  }
  // Idle mode ends the retries of a read whose first exchange keeps failing; the stop event ends a
  // page loop already under way.
  mode_ = kModeIdle;
  stop_.Set();
  return 0;
}

// ---- progress windows ----

void CQV3ReportDlg::BeginProgress() {
  std::lock_guard lock(progressMutex_);
  for (auto it = progress_.begin(); it != progress_.end();) {
    if (!(*it)->running && (*it)->thread.try_join_for(boost::chrono::milliseconds(0))) {
      it = progress_.erase(it);
    } else {
      ++it;
    }
  }
  if (activeTask_ != 0) {
    for (const auto& r : progress_) {
      if (r->task == activeTask_ && r->running) return;  // a retry reuses the open window
    }
  }
  activeTask_ = ++taskCount_;
  auto record = std::make_shared<ProgressRecord>();
  record->task = activeTask_;
  // A device on the local server is given 30 seconds without progress before the dialog aborts,
  // others 10.
  const bool local = manager_ && manager_->IsServerDeviceSelected();
  record->dialog = std::make_unique<CReportProcessDlg>("Информация об отчетах", "Обновление информации...", "", true,
                                                       local ? kReportLocalServerTimeoutMs : kReportTimeoutMs, self_);
  ProgressRecord* r = record.get();
  record->thread = boost::thread([this, r] {
    r->dialog->DoModal();
    {
      std::lock_guard inner(progressMutex_);
      // Cleared only if it still holds this dialog's handle, so that a newer window's handle isn't
      // lost.
      if (progressWnd_ == r->dialog->GetSafeHwnd().value) progressWnd_ = 0;
      r->running = false;
    }
  });
  // The mutex is held from the start of the thread to this point. The dialog's opening notice
  // needs the same mutex, so OnProgressNotify can't search the list before the record is in it.
  progress_.push_back(std::move(record));
  ++progressStarted_;
}

// The task is cleared before the window is closed. If the dialog hasn't announced itself yet,
// progressWnd_ is no help, and OnProgressNotify closes it on arrival because no task is active.
void CQV3ReportDlg::EndProgress() {
  {
    std::lock_guard lock(progressMutex_);
    activeTask_ = 0;
  }
  const HWND window{progressWnd_.load()};
  if (IsWindow(window)) SendMessage(window, WM_QV_PROGRESS_CLOSE, 0, 0);
}

// A sent message makes the worker wait until the dialog has shown the numbers; a posted one lets
// it go on at once. Without an open window the progress is dropped.
void CQV3ReportDlg::SendProgress(uint32_t done, uint32_t total, bool post) {
  const HWND window{progressWnd_.load()};
  if (!IsWindow(window)) return;
  if (post) {
    PostMessage(window, WM_QV_PROGRESS, done, static_cast<LPARAM>(total));
  } else {
    SendMessage(window, WM_QV_PROGRESS, done, static_cast<LPARAM>(total));
  }
}

// The records are copied under the lock and joined without it: each dialog thread takes
// progressMutex_ on its way out, so joining while holding it would deadlock.
void CQV3ReportDlg::CloseAllProgress() {
  std::vector<std::shared_ptr<ProgressRecord>> records;
  {
    std::lock_guard lock(progressMutex_);
    activeTask_ = 0;
    records = progress_;
  }
  for (const auto& r : records) {
    const HWND window = r->dialog->GetSafeHwnd();
    if (r->running && IsWindow(window)) SendMessage(window, WM_QV_PROGRESS_CLOSE, 0, 0);
  }
  for (const auto& r : records) JoinServing(r->thread);
  std::lock_guard lock(progressMutex_);
  progress_.clear();
}

// ---- worker ----

int64_t CQV3ReportDlg::ControllerId() const { return manager_ ? manager_->currentDeviceId.load() : 0; }

// True only for an answered exchange, which also proves manager_ non-null; callers rely on that
// before they use the pointer.
bool CQV3ReportDlg::Exchange(uint32_t mask) {
  if (!manager_) return false;
  return IsAnswered(manager_->Execute(kReportExchangeBudget, mask, false, false, false));
}

// The cancel event serves as both the pause between cycles and the way out of it. Exceptions are
// caught because one escaping a thread function would terminate the process; here it just ends the
// worker.
void CQV3ReportDlg::WorkerThread() {
  try {
    while (IsWindow(self_) && !cancel_.IsSet()) {
      Cycle();
      if (cancel_.Wait(kReportCycleMs)) break;
    }
  } catch (const boost::thread_interrupted&) {
  } catch (...) {
  }
}

// Performs one step for the current mode. A read whose first exchange fails leaves the mode as it
// is, so the next cycle tries again; stop_ is reset before each new task because an earlier abort
// may have left it set.
void CQV3ReportDlg::Cycle() {
  switch (mode_.load()) {
    case kModeReadNew:
      stop_.Reset();
      if (ReadPoints(-1, false)) {
        mode_ = kModeIdle;
        SetWindowText("Просмотр новых отчетов");
      }
      break;
    case kModeReadLast: {
      stop_.Reset();
      const std::string text = GetDlgItemText(res::kReadLastEdit);
      int32_t n = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      // Empty, non-numeric or overflowing text counts as 0, for which ReadPoints does nothing and
      // reports success. Trailing characters are ignored, so "25x" reads 25.
      if (error != std::errc{}) n = 0;
      (void)end;
      if (ReadPoints(n, false)) {
        mode_ = kModeIdle;
        SetWindowText(FormatStdString("Просмотр последних %s отчетов", text.c_str()));
      }
      break;
    }
    case kModeStartRealTime:
      seenUnread_ = 0;
      stop_.Reset();
      if (ReadPoints(-1, true)) mode_ = kModeRealTime;
      break;
    case kModeRealTime:
      SetWindowText("Просмотр отчетов в режиме реального времени");
      ReadRealTime();
      break;
    case kModeRefill:
      stop_.Reset();
      FillList();
      // The refill took the place of the former mode, so the check box decides whether live
      // reading goes on.
      mode_ = IsDlgButtonChecked(res::kRealTimeCheck) == BST_CHECKED ? kModeRealTime : kModeIdle;
      break;
    default:
      break;
  }
}

// Replaces the list with the unread points (n is -1) or the last n. It returns false only if the
// first exchange fails, which asks for a retry; a page failing later ends the read but still
// counts as done.
bool CQV3ReportDlg::ReadPoints(int32_t n, bool realTimeStart) {
  if (n == 0 || n < -1) return true;
  BeginProgress();
  ShowList(false);
  if (!Exchange(CmdBit(GetHwInfo))) return false;  // the window stays for the retry
  manager_->GetDeviceState(device_.get());
  const QVDRV_HwInfo_t& hw = device_->HwInfo;
  const int32_t total = n == -1 ? hw.UnreadCount : n;
  // Unread points start at the read position, the last n that far before the write position: with
  // RingWrite 5000 and n 200 the first index is 4800.
  const int32_t first = n == -1 ? static_cast<int32_t>(hw.RingRead) : static_cast<int32_t>(hw.RingWrite) - n;
  // The points unread now are listed by this read, so ReadRealTime must count new ones from here.
  if (realTimeStart) seenUnread_ = hw.UnreadCount;
  {
    // The old points are dropped only after the controller has answered; a failed first exchange
    // leaves them in memory.
    std::lock_guard lock(listMutex_);
    points_.clear();
    spans_.clear();
    page_ = 0;
  }
  ClearRows();
  UpdatePager();
  int32_t read = 0;
  // The controller decides how many points a page holds. If each brought 10, a total of 25 would
  // take three pages, the last one taken whole. One page is requested even when the total is 0.
  for (;;) {
    const int got = ReadPage(first + read);
    if (got <= 0) break;  // a failed page, or the end of the ring
    read += got;
    if (read >= total) break;
    SendProgress(static_cast<uint32_t>(read), static_cast<uint32_t>(total), false);
    if (stop_.IsSet()) break;
  }
  ShowList(true);
  UpdatePager();
  EndProgress();
  return true;
}

// Reads one page from firstIndex and appends it to the list, the rows and the map. It returns how
// many ring entries the page covered, or -1 if the exchange failed.
int CQV3ReportDlg::ReadPage(int32_t firstIndex) {
  // The current parameters are fetched first so that those not set here keep their values.
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.PointSet = 0xFFFFFFFFu;
  params.PointFrom = static_cast<uint32_t>(firstIndex);
  params.PointCount = 0;
  manager_->SetCommandParams(params);
  if (!Exchange(CmdBit(GetPoints))) {
    {
      std::lock_guard lock(listMutex_);
      page_ = 0;
    }
    ClearRows();
    UpdatePager();
    return -1;
  }
  manager_->GetDeviceState(device_.get());
  const QVDRV_PointArea_t& area = device_->Points;
  // The reported count is capped at kPagePoints to bound the loop over PointList.
  const int count = std::min<int>(area.PageCount, static_cast<int>(kPagePoints));
  for (int i = 0; i < count; ++i) {
    QVDRV_Point_t point = area.PointList[i];
    // Skipped entries still count in the return value; otherwise the next page would start too
    // early and repeat points.
    if (point.EventCode == kNeverListedEvent) continue;
    int index;
    {
      std::lock_guard lock(listMutex_);
      // The span runs from the point listed before this one in reading order: 10:00:00 followed by
      // 10:02:30 gives 150. The first point gets 0, and an invalid date on either side gives
      // kNoSpan.
      int64_t span = 0;
      if (!points_.empty()) {
        span = IsValidDate(point.Time) && IsValidDate(lastTime_) ? PointSeconds(point.Time) - PointSeconds(lastTime_)
                                                                 : kNoSpan;
      }
      // Point and span are added under one lock, because both vectors must keep the same length
      // and order.
      points_.push_back(point);
      spans_.push_back(span);
      lastTime_ = point.Time;
      index = static_cast<int>(points_.size()) - 1;
    }
    AddRow(index, point);
    // This must be sent, not posted: lParam points to a local copy that is gone after this pass.
    // wParam 1 marks the last entry of the page.
    if (map_) SendMessage(map_->GetSafeHwnd(), WM_QV_POINTS, i + 1 == count ? 1 : 0, reinterpret_cast<LPARAM>(&point));
  }
  return count;
}

// Finds new points by comparing the unread count with the one seen before, and leaves the list
// alone if it hasn't grown.
void CQV3ReportDlg::ReadRealTime() {
  if (!Exchange(CmdBit(GetHwInfo))) return;
  manager_->GetDeviceState(device_.get());
  const int32_t unread = device_->HwInfo.UnreadCount;
  if (unread == seenUnread_) return;
  if (unread < seenUnread_) {
    seenUnread_ = unread;  // acknowledged meanwhile: no new points
    return;
  }
  // With 12 unread, 9 of them seen, and RingWrite at 5000, 3 points are new and reading starts at
  // 4997.
  const int32_t fresh = unread - seenUnread_;
  const int32_t start = static_cast<int32_t>(device_->HwInfo.RingWrite) - fresh;
  int32_t read = 0;
  do {
    seenUnread_ = unread;
    const int got = ReadPage(start + read);
    if (got <= 0) return;
    read += got;
  } while (read < fresh && !stop_.IsSet());
}

// Sorts the points in place and shows the first page again, without asking the controller.
void CQV3ReportDlg::FillList() {
  {
    std::lock_guard lock(listMutex_);
    page_ = 0;
  }
  ClearRows();
  UpdatePager();
  BeginProgress();
  ShowList(false);
  size_t n;
  {
    std::lock_guard lock(listMutex_);
    SortReport(points_, spans_, sortColumn_, sortDirection_ != 0);
    n = points_.size();
  }
  const size_t shown = std::min<size_t>(n, kReportRowsPerPage);
  for (size_t i = 0; i < shown; ++i) {
    SendProgress(static_cast<uint32_t>(i), static_cast<uint32_t>(n), true);
    // Each point is copied under the lock and added without it. AddRow needs the window thread,
    // which may itself be waiting for listMutex_ in a page or tip handler, so holding the lock
    // here could deadlock.
    QVDRV_Point_t point;
    {
      std::lock_guard lock(listMutex_);
      if (i >= points_.size()) break;
      point = points_[i];
    }
    AddRow(static_cast<int>(i), point);
    if (stop_.IsSet()) break;
  }
  ShowList(true);
  UpdatePager();
  EndProgress();
}

// ---- rows and pages ----

void CQV3ReportDlg::ClearRows() {
  ListDeleteAllItems(self_, res::kReportList);
  rows_ = 0;
}

// Adds nothing once the page holds 1000 rows; the point then stays in points_ for paging. The
// index may count over the whole list, so it is limited to the row count: point 2500 on a last
// page of 500 rows goes in at row 500.
void CQV3ReportDlg::AddRow(int index, const QVDRV_Point_t& point) {
  if (rows_ >= kReportRowsPerPage) return;
  const auto cells = ReportCells(point, offsetMinutes_);
  const int row = std::min(index, rows_.load());
  if (ListInsertRow(self_, res::kReportList, row, std::vector<std::string>(cells.begin(), cells.end())) >= 0) ++rows_;
}

// Copies the page under the lock and fills the rows afterwards. Of 2500 points, page_ 2 covers
// 2000 to 2499; an empty list leaves no rows.
void CQV3ReportDlg::ShowPage() {
  std::vector<QVDRV_Point_t> page;
  {
    std::lock_guard lock(listMutex_);
    const size_t from = static_cast<size_t>(page_) * kReportRowsPerPage;
    const size_t to = std::min(from + kReportRowsPerPage, points_.size());
    if (from < to) page.assign(points_.begin() + static_cast<ptrdiff_t>(from), points_.begin() + static_cast<ptrdiff_t>(to));
  }
  ClearRows();
  for (size_t i = 0; i < page.size(); ++i) AddRow(static_cast<int>(i), page[i]);
}

// Pages count from 0 inside and from 1 on screen, so page_ 2 of 3 reads 3/3. With no points, all
// four buttons are disabled and the text is hidden.
void CQV3ReportDlg::UpdatePager() {
  int page, pages;
  {
    std::lock_guard lock(listMutex_);
    pages = static_cast<int>((points_.size() + kReportRowsPerPage - 1) / kReportRowsPerPage);
    page = page_;
  }
  const HWND pager = GetDlgItem(res::kPagerText);
  if (pages == 0) {
    for (int id : {res::kFirstPageButton, res::kPreviousPageButton, res::kNextPageButton, res::kLastPageButton})
      EnableWindow(GetDlgItem(id), false);
    ShowWindow(pager, SW_HIDE);
    return;
  }
  const std::string text = FormatStdString("%i/%i", page + 1, pages);
  if (GetDlgItemText(res::kPagerText) != text) SetDlgItemText(res::kPagerText, text);
  EnableWindow(GetDlgItem(res::kFirstPageButton), page > 0);
  EnableWindow(GetDlgItem(res::kPreviousPageButton), page > 0);
  EnableWindow(GetDlgItem(res::kNextPageButton), page < pages - 1);
  EnableWindow(GetDlgItem(res::kLastPageButton), page < pages - 1);
  ShowWindow(pager, SW_SHOW);
}

void CQV3ReportDlg::ShowList(bool show) { ShowWindow(GetDlgItem(res::kReportList), show ? SW_SHOW : SW_HIDE); }

// Returns a copy, so the caller can go through it without the lock while the worker changes the
// list.
std::vector<QVDRV_Point_t> CQV3ReportDlg::Points() const {
  std::lock_guard lock(listMutex_);
  return points_;
}

std::vector<int64_t> CQV3ReportDlg::Spans() const {
  std::lock_guard lock(listMutex_);
  return spans_;
}

int CQV3ReportDlg::CurrentPage() const {
  std::lock_guard lock(listMutex_);
  return page_;
}

}  // namespace qv
