// CQV3ReportDlg: the report viewer of the GSM, WiFi and ST models (dialog
// 193). A worker reads the controller's new, last N or live reports into a
// point list shown in pages of 1000 rows, refills it sorted by a column and
// feeds the map window; a progress window runs while pages are read or the
// list is refilled. The list saves as a text report or an .lx file. It ends
// on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/point.h"
#include "platform/wait.h"
#include "tools/report_viewer_frame.h"

namespace qv {

class CGMapDlg;
class CReportProcessDlg;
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

class CQV3ReportDlg : public CReportViewerFrame {
 public:
  explicit CQV3ReportDlg(QVDRVManager* manager, platform::HWND parent = {});
  ~CQV3ReportDlg() override;

  bool WriteTextReport(const std::string& path);
  bool WriteLxFile(const std::string& path);

  // What the worker and the window thread share, for a look from any thread.
  int32_t WorkerMode() const { return mode_; }
  std::vector<QVDRV_Point_t> Points() const;
  std::vector<int64_t> Spans() const;
  int CurrentPage() const;
  int32_t DisplayOffset() const { return offsetMinutes_; }
  int SortColumn() const { return sortColumn_; }
  int SortDirection() const { return sortDirection_; }
  CGMapDlg* Map() const { return map_.get(); }
  // Progress windows opened so far.
  int ProgressWindowsStarted() const { return progressStarted_; }

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override { OnBnClickedClose(); }
  void OnCancel() override { OnBnClickedClose(); }

 private:
  struct ProgressRecord;

  // Window thread.
  void OnBnClickedClose();
  void OnTimeModeChange();
  void OnSignButton();
  void OnOffsetChange(const platform::NMHDR&);
  void OnRealTimeCheck();
  void OnColumnClick(const platform::NMHDR& hdr);
  void OnLvnGetInfoTipList(const platform::NMHDR& hdr);
  void OnPageButton(int which);
  void OnShowMap();
  void OnBnClickedSaveText();
  void OnBnClickedSaveLx();
  platform::LRESULT OnProgressNotify(platform::WPARAM wParam, platform::LPARAM lParam);
  void ApplyTimeSettings();
  void TakeOffsetFromPicker();

  // Worker.
  void WorkerThread();
  void CloseThread();
  void Cycle();
  bool ReadPoints(int32_t n, bool realTimeStart);
  int ReadPage(int32_t firstIndex);
  void ReadRealTime();
  void FillList();
  bool Exchange(uint32_t mask);
  int64_t ControllerId() const;

  // Either thread.
  void ClearRows();
  void ShowPage();
  void UpdatePager();
  void AddRow(int index, const QVDRV_Point_t& point);
  void ShowList(bool show);

  // Progress windows: one per reading task, reused by its retries.
  void BeginProgress();
  void EndProgress();
  void SendProgress(uint32_t done, uint32_t total, bool post);
  void CloseAllProgress();

  platform::HWND self_{};
  platform::ManualResetEvent stop_;
  platform::ManualResetEvent cancel_;
  boost::thread worker_;
  boost::thread closer_;
  std::atomic<bool> closing_{false};

  mutable std::mutex listMutex_;  // points_, spans_, page_, lastTime_
  std::vector<QVDRV_Point_t> points_;
  std::vector<int64_t> spans_;
  int page_ = 0;
  QVDRV_DateTime_t lastTime_{};
  std::atomic<int> rows_{0};

  std::atomic<int32_t> mode_{kModeIdle};
  int32_t seenUnread_ = 0;
  std::atomic<int> sortColumn_{0};
  std::atomic<int> sortDirection_{0};
  std::atomic<int32_t> offsetMinutes_{0};
  std::unique_ptr<QVDRV_Device_t> device_;
  std::unique_ptr<CGMapDlg> map_;

  std::mutex progressMutex_;  // progress_, activeTask_, taskCount_
  std::vector<std::shared_ptr<ProgressRecord>> progress_;
  int activeTask_ = 0;
  int taskCount_ = 0;
  std::atomic<uintptr_t> progressWnd_{0};
  std::atomic<int> progressStarted_{0};
};

}  // namespace qv
