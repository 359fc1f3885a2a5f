/*
 * Reads reports on a worker thread while the window thread handles the controls. Buttons and
 * column clicks store a request in mode_, and Cycle acts on it at its next pass, going through
 * ReadPoints and ReadPage to AddRows, or through FillList for a new order. points_ and spans_ are
 * parallel lists guarded by listMutex_. Progress windows run on threads of their own and are
 * matched to the current reading by activeTask_ under progressMutex_. stop_ ends a reading between
 * pages, cancel_ ends the worker, and a failed reading keeps its mode and so is tried again.
 */
#include "tools/report_viewer_frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "common/debug_trace.h"
#include "common/file_io.h"
#include "common/format_std_string.h"
#include "engine/commands.h"
#include "engine/device.h"
#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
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
#include "tools/progress_dialog.h"
#include "tools/report_files.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {
// Rows of a refill that go to the list in one call, with one progress step.
constexpr size_t kRefillBatch = 500;
}  // namespace

// One progress window with the thread that runs it. The thread uses the record through a plain
// pointer, so a record may leave progress_ only after its thread has been joined.
struct CReportViewerFrame::ProgressRecord {
  int task = 0;
  std::unique_ptr<CReportProcessDlg> dialog;
  std::atomic<bool> running{true};
  boost::thread thread;
};

std::string SpanTipText(int64_t spanSeconds) {
  // An empty text tells the tooltip handler to leave the tip as it is.
  if (spanSeconds == kNoSpan || spanSeconds < 0) return {};
  if (spanSeconds >= 86400)
    return FormatStdString("Время от предыдущего отчета: >%lli час.", static_cast<long long>(spanSeconds / 3600));
  // Below one day the span is shown in full: 3725 seconds give 01:02:05. From 86400 on whole hours
  // are enough, so 90000 gives >25.
  const int s = static_cast<int>(spanSeconds);
  return FormatStdString("Время от предыдущего отчета: %02i:%02i:%02i", s / 3600, s / 60 % 60, s % 60);
}

int32_t SystemUtcBiasMinutes() {
  const time_t now = time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

CReportViewerFrame::CReportViewerFrame(int dialogId, EndStyle endStyle, const Listing& listing, QVDRVManager* manager,
                                       HWND parent)
    : CToolFrame(dialogId, endStyle, parent),
      listing_(listing),
      manager_(manager),
      sortDirection_(listing.initialSortDirection),
      device_(std::make_unique<QVDRV_Device_t>()) {
  OnMessage(WM_QV_PROGRESS_NOTIFY, &CReportViewerFrame::OnProgressNotify);
  // The read buttons just store a mode; the exchange runs on the worker, so the window thread does
  // not wait for the controller.
  OnClicked(res::kReadNewButton, [this] { mode_ = kModeReadNew; });
  OnClicked(res::kReadLastButton, [this] { mode_ = kModeReadLast; });
  OnClicked(res::kRealTimeCheck, &CReportViewerFrame::OnRealTimeCheck);
  OnCommand(res::kTimeModeCombo, CBN_SELCHANGE, &CReportViewerFrame::OnTimeModeChange);
  OnClicked(res::kOffsetSignButton, &CReportViewerFrame::OnSignButton);
  OnNotify(res::kOffsetPicker, DTN_DATETIMECHANGE, &CReportViewerFrame::OnOffsetChange);
  OnNotify(res::kReportList, LVN_COLUMNCLICK, &CReportViewerFrame::OnColumnClick);
  OnNotify(res::kReportList, LVN_GETINFOTIP, &CReportViewerFrame::OnLvnGetInfoTipList);
  OnClicked(res::kSaveTextButton, &CReportViewerFrame::OnBnClickedSaveText);
}

CReportViewerFrame::~CReportViewerFrame() { StopViewer(); }

void CReportViewerFrame::StopViewer() {
  // The worker is stopped before the progress windows are closed, because a live worker could open
  // another one in BeginProgress. A second call, as from a derived and then this destructor, finds
  // the flags already set.
  stop_.Set();
  cancel_.Set();
  StopWorker(worker_);
  CloseAllProgress();
}

void CReportViewerFrame::ReportTimeSettings() {
  if (!IsWindow(NotifyWnd)) return;
  SendMessage(NotifyWnd, WM_QV_TIME_SETTINGS, static_cast<WPARAM>(TimeParam), static_cast<LPARAM>(TimeBias.seconds));
}

BOOL CReportViewerFrame::OnInitDialog() {
  self_ = GetSafeHwnd();
  // Runs once self_ is set and before ApplyTimeSettings, because the TimeSettingsApplied override
  // may use what InitViewer creates.
  InitViewer();
  for (int c = 0; c < ReportColumnCount(listing_.layout); ++c)
    ListSetColumnWidth(self_, res::kReportList, c, res::kReportColumnWidths[c]);
  SYSTEMTIME bias;
  // The date is just a filler for the picker; TakeOffsetFromPicker reads back the time of day
  // alone. An offset of 19800 seconds shows as 05:30.
  bias.wYear = 2000;
  bias.wMonth = 1;
  bias.wDay = 1;
  const int seconds = TimeBias.valid ? TimeBias.seconds : 0;
  bias.wHour = static_cast<WORD>(seconds / 3600);
  bias.wMinute = static_cast<WORD>(seconds / 60 % 60);
  bias.wSecond = static_cast<WORD>(seconds % 60);
  DateTimeSetTime(self_, res::kOffsetPicker, bias);
  DateTimeSetFormat(self_, res::kOffsetPicker, "HH:mm");
  // A mode outside ±1..±3 selects no item: it is taken as the computer's zone.
  if (std::abs(TimeParam) < 1 || std::abs(TimeParam) > 3) TimeParam = 2;
  // The items run against the mode numbers: mode 3 is item 0, mode 2 item 1 and mode 1 item 2.
  ComboSetCurSel(self_, res::kTimeModeCombo, 3 - std::abs(TimeParam));
  SetDlgItemText(res::kOffsetSignButton, TimeParam < 0 ? "-" : "+");
  // Reads the picker and the combo box back into TimeBias and TimeParam, so both controls must be
  // filled before this call.
  OnTimeModeChange();
  ApplyTimeSettings();
  UpdatePager();
  // Started last, since the worker uses the window handle and the time settings at once.
  worker_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

// ---- window thread ----

void CReportViewerFrame::TakeOffsetFromPicker() {
  const SYSTEMTIME t = DateTimeGetTime(self_, res::kOffsetPicker);
  TimeBias = TimeOfDay{true, t.wHour * 3600 + t.wMinute * 60 + t.wSecond};
}

void CReportViewerFrame::OnTimeModeChange() {
  TakeOffsetFromPicker();
  const int index = ComboGetCurSel(self_, res::kTimeModeCombo);
  const int magnitude = 3 - index;
  // The sign outlives a change of mode: from -2, choosing item 2 gives -1, so a minus chosen
  // earlier still applies to the manual offset.
  TimeParam = TimeParam < 0 ? -magnitude : magnitude;
  const int show = index == 2 ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(res::kOffsetSignButton), show);
  ShowWindow(GetDlgItem(res::kOffsetPicker), show);
  ApplyTimeSettings();
}

void CReportViewerFrame::OnSignButton() {
  // OnInitDialog has ruled out mode 0, so negation really changes the sign.
  TimeParam = -TimeParam;
  SetDlgItemText(res::kOffsetSignButton, TimeParam < 0 ? "-" : "+");
  ApplyTimeSettings();
}

void CReportViewerFrame::OnOffsetChange(const NMHDR&) {
  TakeOffsetFromPicker();
  ApplyTimeSettings();
}

void CReportViewerFrame::ApplyTimeSettings() {
  // The sign of TimeParam counts in mode 1 alone: 19800 seconds with mode -1 give 5 * 60 + 30 =
  // 330 and so -330 minutes. Odd seconds are dropped. Rows already in the list are not rebuilt
  // here; the new offset shows in rows added later.
  switch (std::abs(TimeParam)) {
    case 3: offsetMinutes_ = 0; break;
    case 2: offsetMinutes_ = SystemUtcBiasMinutes(); break;
    case 1: {
      const int seconds = TimeBias.valid ? TimeBias.seconds : 0;
      const int32_t minutes = seconds / 3600 * 60 + seconds / 60 % 60;
      offsetMinutes_ = TimeParam < 0 ? -minutes : minutes;
      break;
    }
    default: break;
  }
  ReportTimeSettings();
  TimeSettingsApplied();
}

void CReportViewerFrame::OnRealTimeCheck() {
  const bool on = IsDlgButtonChecked(res::kRealTimeCheck) == BST_CHECKED;
  // The read controls are disabled while real time is on, so a read request cannot replace its
  // mode.
  for (int id : {res::kReadNewButton, res::kReadLastButton, res::kReadLastEdit}) EnableWindow(GetDlgItem(id), !on);
  mode_ = on ? kModeStartRealTime : kModeIdle;
}

void CReportViewerFrame::OnColumnClick(const NMHDR& hdr) {
  const int column = reinterpret_cast<const NMLISTVIEW&>(hdr).iSubItem;
  if (column < 0 || column >= ReportColumnCount(listing_.layout)) return;
  // A second click on the same column reverses the order, and a new column starts ascending. The
  // sorting itself is left to the worker, as it can take long and shares the list with the
  // readings.
  if (column == sortColumn_) {
    sortDirection_ = sortDirection_ ? 0 : 1;
  } else {
    sortColumn_ = column;
    sortDirection_ = 0;
  }
  mode_ = kModeRefill;
}

void CReportViewerFrame::OnLvnGetInfoTipList(const NMHDR& hdr) {
  auto& tip = const_cast<NMLVGETINFOTIP&>(reinterpret_cast<const NMLVGETINFOTIP&>(hdr));
  int64_t span = kNoSpan;
  {
    std::lock_guard lock(listMutex_);
    // The list control knows just the rows of the current page: with 1000 rows a page, row 5 of
    // page_ 2 is entry 2005 of spans_.
    const size_t index = static_cast<size_t>(tip.iItem) + static_cast<size_t>(page_) * kReportRowsPerPage;
    if (tip.iItem >= 0 && index < spans_.size()) span = spans_[index];
  }
  const std::string text = SpanTipText(span);
  if (text.empty() || !tip.pszText || tip.cchTextMax <= 0) return;
  // One place is kept for the closing null, and a longer text is cut.
  const size_t n = std::min(text.size(), static_cast<size_t>(tip.cchTextMax - 1));
  std::copy_n(text.data(), n, tip.pszText);
  tip.pszText[n] = '\0';
}

void CReportViewerFrame::OnBnClickedSaveText() {
  FileDialogOptions options;
  options.owner = self_;
  options.initial = ReportTextFileName(std::filesystem::current_path().string(), ControllerId(),
                                       SystemWritingTimes().local);
  options.default_ext = "txt";
  options.filter = kTextReportFilter;
  options.overwrite_prompt = true;
  const auto path = GetSaveFileName(options);
  // The file is opened in its program after a successful write; a cancelled dialog or a failed
  // write opens nothing.
  if (path && WriteTextReport(*path)) ShellOpen(*path);
}

bool CReportViewerFrame::WriteTextReport(const std::string& path) {
  const std::vector<QVDRV_Point_t> points = Points();
  const std::string bytes = ReportTextFile(points, listing_.layout, ControllerId(), LocalDateTimeText(),
                                           offsetMinutes_);
  return WriteReportFile(path, bytes, self_);
}

LRESULT CReportViewerFrame::OnProgressNotify(WPARAM wParam, LPARAM lParam) {
  // One message serves two purposes: lParam 0 is a progress window announcing its handle in
  // wParam, any other value is an abort.
  if (lParam == 0) {
    const HWND window = HwndFromWParam(wParam);
    // A window is late unless a running record of the current reading owns its handle. This
    // catches a window that came up after its reading had ended, when EndProgress had no handle to
    // close.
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
  // Idle mode prevents the retry in the next cycle, and stop_ ends the page loop now running.
  mode_ = kModeIdle;
  stop_.Set();
  return 0;
}

// ---- progress windows ----

void CReportViewerFrame::BeginProgress() {
  std::lock_guard lock(progressMutex_);
  for (auto it = progress_.begin(); it != progress_.end();) {
    // Removes the records of closed windows. The zero timeout never blocks; a thread not quite
    // finished is left for a later call.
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
  // Numbers grow with each window, and 0 stands for no reading under way.
  activeTask_ = ++taskCount_;
  auto record = std::make_shared<ProgressRecord>();
  record->task = activeTask_;
  const bool local = manager_ && manager_->IsServerDeviceSelected();
  record->dialog = std::make_unique<CReportProcessDlg>("Информация об отчетах", "Обновление информации...", "", true,
                                                       local ? kReportLocalServerTimeoutMs : kReportTimeoutMs, self_);
  ProgressRecord* r = record.get();
  // The thread starts while progressMutex_ is still held, so its closing block and
  // OnProgressNotify wait until the record is in progress_.
  record->thread = boost::thread([this, r] {
    r->dialog->DoModal();
    {
      std::lock_guard inner(progressMutex_);
      // A newer window may have put its own handle here, which must not be erased.
      if (progressWnd_ == r->dialog->GetSafeHwnd().value) progressWnd_ = 0;
      r->running = false;
    }
  });
  progress_.push_back(std::move(record));
  ++progressStarted_;
}

void CReportViewerFrame::EndProgress() {
  {
    std::lock_guard lock(progressMutex_);
    // Cleared before the handle is read: a window that announces itself after this point is
    // treated as late and closed by OnProgressNotify.
    activeTask_ = 0;
  }
  const HWND window{progressWnd_.load()};
  if (IsWindow(window)) SendMessage(window, WM_QV_PROGRESS_CLOSE, 0, 0);
}

void CReportViewerFrame::SendProgress(uint32_t done, uint32_t total, bool post) {
  const HWND window{progressWnd_.load()};
  if (!IsWindow(window)) return;
  // A sent step waits until the window has taken it; a posted one lets the refill run on.
  if (post) {
    PostMessage(window, WM_QV_PROGRESS, done, static_cast<LPARAM>(total));
  } else {
    SendMessage(window, WM_QV_PROGRESS, done, static_cast<LPARAM>(total));
  }
}

void CReportViewerFrame::CloseAllProgress() {
  std::vector<std::shared_ptr<ProgressRecord>> records;
  {
    std::lock_guard lock(progressMutex_);
    activeTask_ = 0;
    // Works on a copy, because each progress thread takes progressMutex_ at its end; joining under
    // that lock would deadlock. The shared pointers keep the records alive meanwhile.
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

int64_t CReportViewerFrame::ControllerId() const { return manager_ ? manager_->currentDeviceId.load() : 0; }

bool CReportViewerFrame::Exchange(uint32_t mask) {
  // Without a manager nothing is ever answered. The reading methods rely on this: they use
  // manager_ unchecked after a successful exchange.
  if (!manager_) return false;
  return IsAnswered(manager_->Execute(kReportExchangeBudget, mask, {}));
}

void CReportViewerFrame::WorkerThread() {
  // The try encloses the whole loop, so an exception ends the worker for good and does not merely
  // skip a cycle.
  try {
    while (IsWindow(self_) && !cancel_.IsSet()) {
      Cycle();
      if (cancel_.Wait(kReportCycleMs)) break;
    }
  } catch (const boost::thread_interrupted&) {
  } catch (...) {
    DebugTrace("CReportViewerFrame::WorkerThread: %s", CaughtExceptionText());
  }
  // What follows the loop is never cut short by an interruption.
  boost::this_thread::disable_interruption whole;
  WorkerEnded();
}

void CReportViewerFrame::Cycle() {
  switch (mode_.load()) {
    case kModeReadNew:
      stop_.Reset();
      if (ReadPoints(-1, false)) {
        // A failed reading leaves mode_ alone, so the next cycle repeats it after the usual wait.
        mode_ = kModeIdle;
        CaptionAfterReading("Просмотр новых отчетов");
      } else {
        SetWindowText(res::kReadingFailedCaption);
      }
      break;
    case kModeReadLast: {
      stop_.Reset();
      const std::string text = GetDlgItemText(res::kReadLastEdit);
      int32_t n = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      // Text without a leading number, or with one too large for 32 bits, becomes 0, and
      // ReadPoints then leaves the list as it is. Trailing characters are ignored: 12x reads 12.
      if (error != std::errc{}) n = 0;
      (void)end;
      if (ReadPoints(n, false)) {
        mode_ = kModeIdle;
        CaptionAfterReading(FormatStdString("Просмотр последних %s отчетов", text.c_str()));
      } else {
        SetWindowText(res::kReadingFailedCaption);
      }
      break;
    }
    case kModeStartRealTime:
      seenUnread_ = 0;
      stop_.Reset();
      if (ReadPoints(-1, true)) {
        mode_ = kModeRealTime;
      } else {
        SetWindowText(res::kReadingFailedCaption);
      }
      break;
    case kModeRealTime:
      SetWindowText("Просмотр отчетов в режиме реального времени");
      ReadRealTime();
      break;
    case kModeRefill:
      stop_.Reset();
      FillList();
      // The check box decides what follows, so sorting during real time resumes it. Any other
      // earlier mode is not restored.
      mode_ = IsDlgButtonChecked(res::kRealTimeCheck) == BST_CHECKED ? kModeRealTime : kModeIdle;
      break;
    default: break;
  }
}

void CReportViewerFrame::CaptionAfterReading(const std::string& caption) {
  // A reading that ended early on a failed page still counts as done and is not retried, so the
  // caption is where the failure shows.
  SetWindowText(pageFailed_ ? std::string(res::kReadingFailedCaption) : caption);
}

bool CReportViewerFrame::ReadPoints(int32_t n, bool realTimeStart) {
  pageFailed_ = false;
  if (n == 0 || n < -1) return true;
  BeginProgress();
  ShowList(false);
  if (!Exchange(CmdBit(GetHwInfo))) return false;  // the window stays for the retry
  manager_->GetDeviceState(device_.get());
  const QVDRV_HwInfo_t& hw = device_->HwInfo;
  const int32_t total = n == -1 ? hw.UnreadCount : n;
  // New reports start at the read position and the last n end at the write position: with
  // RingWrite 500 and n 20 the first index is 480.
  const int32_t first = n == -1 ? static_cast<int32_t>(hw.RingRead) : static_cast<int32_t>(hw.RingWrite) - n;
  // Taken before the pages are read, so reports arriving meanwhile count as new for ReadRealTime.
  if (realTimeStart) seenUnread_ = hw.UnreadCount;
  {
    std::lock_guard lock(listMutex_);
    points_.clear();
    spans_.clear();
    page_ = 0;
  }
  ClearRows();
  UpdatePager();
  int32_t read = 0;
  for (;;) {
    const int got = ReadPage(first + read);
    if (got < 0 && listing_.failedPageFails) return false;  // the window stays for the retry
    pageFailed_ = got < 0;
    if (got <= 0) break;  // a failed page, or the end of the ring
    // The step is the full page count, skipped events included. Nothing trims the last page, so
    // read may end above total.
    read += got;
    if (read >= total) break;
    SendProgress(static_cast<uint32_t>(read), static_cast<uint32_t>(total), false);
    // A stopped reading keeps its points and returns true, so it is not started again.
    if (stop_.IsSet()) break;
  }
  ShowList(true);
  UpdatePager();
  EndProgress();
  return true;
}

int CReportViewerFrame::ReadPage(int32_t firstIndex) {
  QVDRV_CmdParams_t params{};
  // The current parameters are fetched and written back with the point fields changed, so the
  // others keep their values. The callers have already had an exchange answered, which proves
  // manager_ is set.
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
  // The count is capped before it bounds the index into PointList.
  const int count = std::min<int>(area.PageCount, static_cast<int>(kPagePoints));
  std::vector<std::pair<int, QVDRV_Point_t>> rows;
  rows.reserve(static_cast<size_t>(std::max(count, 0)));
  std::vector<QVDRV_Point_t> listed;
  listed.reserve(rows.capacity());
  bool lastListed = false;
  for (int i = 0; i < count; ++i) {
    QVDRV_Point_t point = area.PointList[i];
    // Skipped points still count in the returned value; otherwise the next page would start too
    // early and read points twice.
    if (point.EventCode == kNeverListedEvent) continue;
    size_t index;
    {
      std::lock_guard lock(listMutex_);
      int64_t span = 0;
      if (!points_.empty()) {
        // The span runs from the point read before this one, not from its neighbour in the sorted
        // list: 10:00:00 followed by 10:02:05 gives 125. The first point of an empty list has 0.
        span = IsValidDate(point.Time) && IsValidDate(lastTime_) ? PointSeconds(point.Time) - PointSeconds(lastTime_)
                                                                 : kNoSpan;
      }
      index = listing_.insertSorted
                  ? placement_.Place(points_, point, sortColumn_, sortDirection_ != 0, listing_.layout)
                  : points_.size();
      // Both inserts use the same index under one lock, which keeps each span beside its point.
      points_.insert(points_.begin() + static_cast<ptrdiff_t>(index), point);
      spans_.insert(spans_.begin() + static_cast<ptrdiff_t>(index), span);
      lastTime_ = point.Time;
    }
    rows.emplace_back(static_cast<int>(index), point);
    listed.push_back(point);
    // True if the page's final point was itself listed; when that one is skipped the flag stays
    // false.
    lastListed = i + 1 == count;
  }
  if (!listed.empty()) PointsListed(listed, lastListed);
  AddRows(rows);
  return count;
}

void CReportViewerFrame::ReadRealTime() {
  if (!Exchange(CmdBit(GetHwInfo))) return;
  manager_->GetDeviceState(device_.get());
  const int32_t unread = device_->HwInfo.UnreadCount;
  if (unread == seenUnread_) return;
  if (unread < seenUnread_) {
    seenUnread_ = unread;  // acknowledged meanwhile: no new points
    return;
  }
  const int32_t seen = seenUnread_;
  const int32_t fresh = unread - seen;
  // The new points are the newest in the ring: 10 seen, 13 unread and RingWrite 503 give 3 fresh
  // points starting at 500.
  const int32_t start = static_cast<int32_t>(device_->HwInfo.RingWrite) - fresh;
  int32_t read = 0;
  do {
    const int got = ReadPage(start + read);
    // A failed page is read again by the next cycle; an empty one is not.
    if (got < 0) return;
    if (got == 0) {
      // An empty page marks everything as seen, or each cycle would ask for the same points again.
      seenUnread_ = unread;
      return;
    }
    read += got;
    // Moved on after every page, so a later failure resumes behind the pages already read. The min
    // keeps it from passing unread when a page brings more than the fresh points.
    seenUnread_ = seen + std::min(read, fresh);
  } while (read < fresh && !stop_.IsSet());
}

void CReportViewerFrame::FillList() {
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
    const bool descending = sortDirection_ != 0;
    SortReport(points_, spans_, sortColumn_, descending, listing_.layout);
    // Must follow the sort under the same lock, since Place trusts this order for its binary
    // search.
    placement_.SortedBy(sortColumn_, descending);
    n = points_.size();
  }
  // The sort covers the whole list, but the control gets no more than rowLimit rows.
  const size_t shown = std::min<size_t>(n, static_cast<size_t>(listing_.rowLimit));
  // Rows go in batches, with the progress at each.
  for (size_t i = 0; i < shown && !stop_.IsSet(); i += kRefillBatch) {
    SendProgress(static_cast<uint32_t>(i), static_cast<uint32_t>(n), true);
    std::vector<std::pair<int, QVDRV_Point_t>> rows;
    {
      std::lock_guard lock(listMutex_);
      // The lock is released between batches, so the size is checked again each time. 1200 rows go
      // as 500, 500 and 200.
      const size_t end = std::min({shown, i + kRefillBatch, points_.size()});
      for (size_t j = i; j < end; ++j) rows.emplace_back(static_cast<int>(j), points_[j]);
    }
    if (rows.empty()) break;
    AddRows(rows);
  }
  ShowList(true);
  UpdatePager();
  EndProgress();
}

// ---- rows ----

void CReportViewerFrame::ClearRows() {
  ListDeleteAllItems(self_, res::kReportList);
  // rows_ mirrors the control and has to be reset with it, as AddRows measures the limit from it.
  rows_ = 0;
}

void CReportViewerFrame::AddRows(const std::vector<std::pair<int, QVDRV_Point_t>>& points) {
  std::vector<ListRowAt> rows;
  int count = rows_;
  for (const auto& [index, point] : points) {
    if (count >= listing_.rowLimit) break;
    // A position in points_ can lie beyond the rows shown; min turns it into an append. Points
    // over the limit stay in points_ without a row.
    rows.push_back({std::min(index, count), ReportRowCells(point, offsetMinutes_, listing_.layout)});
    ++count;
  }
  if (rows.empty()) return;
  rows_ += static_cast<int>(ListInsertRows(self_, res::kReportList, rows).size());
}

void CReportViewerFrame::ListPoints(const std::vector<QVDRV_Point_t>& points) {
  {
    std::lock_guard lock(listMutex_);
    points_.assign(points.begin(), points.end());
    // Zero spans keep the two lists equally long.
    spans_.assign(points.size(), 0);
    page_ = 0;
  }
  ClearRows();
  std::vector<std::pair<int, QVDRV_Point_t>> rows;
  for (size_t i = 0; i < points.size(); ++i) rows.emplace_back(static_cast<int>(i), points[i]);
  AddRows(rows);
  ShowList(true);
  UpdatePager();
}

// A list shown after a reading or a refill has each column as wide as its
// widest text, where the default width cuts it.
void CReportViewerFrame::ShowList(bool show) {
  if (show) ListWidenColumnsToContents(self_, res::kReportList);
  ShowWindow(GetDlgItem(res::kReportList), show ? SW_SHOW : SW_HIDE);
}

std::vector<QVDRV_Point_t> CReportViewerFrame::Points() const {
  std::lock_guard lock(listMutex_);
  return {points_.begin(), points_.end()};
}

std::vector<int64_t> CReportViewerFrame::Spans() const {
  // Locks separately from Points(), so points may be added between the two calls and the results
  // can differ in length.
  std::lock_guard lock(listMutex_);
  return {spans_.begin(), spans_.end()};
}

}  // namespace qv
