// CReportDlg: the report viewer of the oldest model (dialog 177). Its worker
// reads new, last N or live reports into one list without pages, every point
// inserted at its place in the current order (newest first until a column is
// clicked), with the oldest model's texts; the list saves as a text report or
// in the dispatch format. Closing raises the close and abort events; the
// worker, once it has left its loop, ends the dialog: WM_QV_END_DIALOG ends
// it after 50 ms with IDOK.
#pragma once
#include <atomic>
#include <string>

#include "tools/report_viewer_frame.h"

namespace qv {

class CReportDlg : public CReportViewerFrame {
 public:
  explicit CReportDlg(QVDRVManager* manager, platform::HWND parent = {});
  ~CReportDlg() override;

  bool WriteDolmetFile(const std::string& path);

 protected:
  void WorkerEnded() override;

 private:
  void OnBnClickedClose() override;
  platform::LRESULT OnClose(platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT OnEndDialogMessageOk(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnBnClickedSaveDolmet();

  std::atomic<bool> closeFlag_{false};
};

}  // namespace qv
