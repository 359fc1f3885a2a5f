// CExportRepotsDlg: the report export (dialog 197). The main dialog hands in
// the Inbox folder of the map program and reads back the one the user chose.
// A worker shows the number of new reports about every 500 ms and runs the
// export that "Считать" asks for; closing waits for the worker, then the
// dialog ends with IDCANCEL. It ends on WM_QV_END_DIALOG with wParam as the
// result.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <mutex>
#include <string>

#include "platform/wait.h"
#include "tools/report_exporter.h"
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

inline constexpr int kExportCycleMs = 500;
inline constexpr int kExportClosePauseMs = 500;
inline constexpr char kInboxPickerTitle[] = "Укажите путь к папке Inbox...";
inline constexpr char kNoControllerText[] = "Нет связи с контроллером";

class CExportRepotsDlg : public CToolFrame {
 public:
  CExportRepotsDlg(std::string inboxFolder, QVDRVManager* manager, platform::HWND parent);
  ~CExportRepotsDlg() override;

  std::string GetInboxFolder() const;

  // For tests, before the dialog opens: the clocks that name the files and
  // date their records.
  void SetClocks(CReportExporter::NameClock names, WritingClock records) {
    nameClock_ = std::move(names);
    writingClock_ = std::move(records);
  }
  // Exports finished so far (read, written and acknowledged or not).
  int ExportsDone() const { return exportsDone_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void OnExport();
  void OnBrowse();
  platform::LRESULT OnPoints(platform::WPARAM read, platform::LPARAM total);
  void OnBnClickedClose() override;

  void WorkerThread();
  void CloseThread();
  // Waits up to ms for the stop or the export event; true when either is set.
  bool WaitStopOrExport(int ms) const;
  void Export(CReportExporter& exporter);
  void EnableButtons(bool enable) const;

  mutable std::mutex folderMutex_;  // inboxFolder_
  std::string inboxFolder_;
  QVDRVManager* manager_;
  platform::HWND self_{};
  platform::ManualResetEvent stop_;
  platform::ManualResetEvent export_;
  boost::thread worker_;
  boost::thread closer_;
  std::atomic<bool> closing_{false};
  // The worker's exporter while it lives; guarded by exporterMutex_ so that
  // closing can stop its reading.
  std::mutex exporterMutex_;
  CReportExporter* exporter_ = nullptr;
  bool exporting_ = false;
  CReportExporter::NameClock nameClock_;
  WritingClock writingClock_;
  std::atomic<int> exportsDone_{0};
};

}  // namespace qv
