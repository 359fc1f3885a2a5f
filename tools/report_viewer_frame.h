// What both report viewers share: the opener's time display, the worker with
// its modes (new, last N and live reports, the sorted refill), the point and
// span lists under one lock, the progress windows, the time modes, sorting by
// column, info tips and the text report. Each viewer says how it lists points
// (rows it shows, appended or inserted at their sorted place, its texts) and
// how it closes.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/time_of_day.h"
#include "engine/point.h"
#include "platform/wait.h"
#include "tools/report_cells.h"
#include "tools/report_sort.h"
#include "tools/tool_frame.h"

namespace qv {

class CReportProcessDlg;
class QVDRVManager;
struct QVDRV_Device_t;

inline constexpr int kReportRowsPerPage = 1000;
inline constexpr int kReportCycleMs = 500;
inline constexpr int32_t kReportExchangeBudget = 500;
inline constexpr uint32_t kReportLocalServerTimeoutMs = 30000;
inline constexpr uint32_t kReportTimeoutMs = 10000;
inline constexpr int64_t kNoSpan = INT64_MIN;  // a span between times that are no valid dates

enum ReportWorkerMode : int32_t {
  kModeIdle = -1,
  kModeReadNew = 0,
  kModeReadLast = 1,
  kModeStartRealTime = 2,
  kModeRealTime = 3,
  kModeRefill = 4,
};

// The info tip of a span in seconds (rounded to the nearest); empty: none.
std::string SpanTipText(int64_t spanSeconds);
// The computer's offset in minutes as UTC = local time + offset, now.
int32_t SystemUtcBiasMinutes();

class CReportViewerFrame : public CToolFrame {
 public:
  ~CReportViewerFrame() override;

  platform::HWND NotifyWnd{};  // set before DoModal: the main dialog
  TimeOfDay TimeBias;          // set before DoModal: custom offset
  int32_t TimeParam = 2;       // set before DoModal: time-display mode

  // Tells NotifyWnd the time display: WM_QV_TIME_SETTINGS with TimeParam and
  // the offset's time of day in signed seconds. Run on every change.
  void ReportTimeSettings();

  // The text report of the whole list in the viewer's layout.
  bool WriteTextReport(const std::string& path);

  // What the worker and the window thread share, for a look from any thread.
  int32_t WorkerMode() const { return mode_; }
  std::vector<QVDRV_Point_t> Points() const;
  std::vector<int64_t> Spans() const;
  int32_t DisplayOffset() const { return offsetMinutes_; }
  int SortColumn() const { return sortColumn_; }
  int SortDirection() const { return sortDirection_; }
  // Progress windows opened so far.
  int ProgressWindowsStarted() const { return progressStarted_; }
  // The list as a reading that gave these points leaves it (window thread;
  // for a look at the viewer without a controller).
  void ListPoints(const std::vector<QVDRV_Point_t>& points);

 protected:
  struct Listing {
    ReportLayout layout;
    int rowLimit;              // rows the list shows at most
    bool insertSorted;         // each point read goes to its sorted place, else at the end
    bool failedPageFails;      // a failed page fails the reading, else it ends it
    int initialSortDirection;  // 0 ascending, 1 descending
  };

  CReportViewerFrame(int dialogId, EndStyle endStyle, const Listing& listing, QVDRVManager* manager,
                     platform::HWND parent);

  platform::BOOL OnInitDialog() override;

  // Hooks of each viewer.
  virtual void InitViewer() {}
  virtual void TimeSettingsApplied() {}
  virtual void UpdatePager() {}
  // The points a page listed, in order; the last is the page's last point
  // when lastOfPage is set.
  virtual void PointsListed(const std::vector<QVDRV_Point_t>&, bool /*lastOfPage*/) {}
  // The worker has left its loop.
  virtual void WorkerEnded() {}

  // Ends the worker and the progress windows; every viewer's destructor runs
  // it first, while its hooks still exist.
  void StopViewer();

  int64_t ControllerId() const;
  void ClearRows();
  void AddRow(int index, const QVDRV_Point_t& point) { AddRows({{index, point}}); }
  // Rows for points, each at its index as the rows before it left the list,
  // in one call to the list (those past the row limit left out).
  void AddRows(const std::vector<std::pair<int, QVDRV_Point_t>>& points);
  void CloseAllProgress();
  // The progress window the worker reports to, when one is open.
  platform::HWND ProgressWindow() const { return platform::HWND{progressWnd_.load()}; }

  const Listing listing_;
  QVDRVManager* manager_;
  platform::HWND self_{};
  platform::ManualResetEvent stop_;    // ends a reading or refill after its page or row
  platform::ManualResetEvent cancel_;  // ends the worker's wait between cycles
  boost::thread worker_;

  mutable std::mutex listMutex_;      // points_, spans_, page_, lastTime_, placement_
  std::deque<QVDRV_Point_t> points_;  // a deque: newest first puts each point at the front
  std::deque<int64_t> spans_;
  int page_ = 0;
  std::atomic<int> rows_{0};
  std::atomic<int32_t> offsetMinutes_{0};

 private:
  struct ProgressRecord;

  // Window thread.
  void OnTimeModeChange();
  void OnSignButton();
  void OnOffsetChange(const platform::NMHDR&);
  void OnRealTimeCheck();
  void OnColumnClick(const platform::NMHDR& hdr);
  void OnLvnGetInfoTipList(const platform::NMHDR& hdr);
  void OnBnClickedSaveText();
  platform::LRESULT OnProgressNotify(platform::WPARAM wParam, platform::LPARAM lParam);
  void ApplyTimeSettings();
  void TakeOffsetFromPicker();

  // Worker.
  void WorkerThread();
  void Cycle();
  // False when the reading is to be tried again; pageFailed_ tells whether
  // an ended reading lost the controller on the way.
  bool ReadPoints(int32_t n, bool realTimeStart);
  // The caption after a reading that ended: its own, or that it failed.
  void CaptionAfterReading(const std::string& caption);
  int ReadPage(int32_t firstIndex);
  void ReadRealTime();
  void FillList();
  bool Exchange(uint32_t mask);
  void ShowList(bool show);

  // Progress windows: one per reading task, reused by its retries.
  void BeginProgress();
  void EndProgress();
  void SendProgress(uint32_t done, uint32_t total, bool post);

  QVDRV_DateTime_t lastTime_{};
  SortedPlacement placement_;
  std::atomic<int32_t> mode_{kModeIdle};
  int32_t seenUnread_ = 0;
  bool pageFailed_ = false;  // worker
  std::atomic<int> sortColumn_{0};
  std::atomic<int> sortDirection_{0};
  std::unique_ptr<QVDRV_Device_t> device_;

  std::mutex progressMutex_;  // progress_, activeTask_, taskCount_
  std::vector<std::shared_ptr<ProgressRecord>> progress_;
  int activeTask_ = 0;
  int taskCount_ = 0;
  std::atomic<uintptr_t> progressWnd_{0};
  std::atomic<int> progressStarted_{0};
};

}  // namespace qv
