// CQV3ReportDlg: the report viewer of the GSM, WiFi and ST models (dialog
// 193). Its worker reads the controller's new, last N or live reports into a
// point list in reading order, shown in pages of 1000 rows, and feeds the map
// window; the list saves as a text report or an .lx file. A close thread ends
// the worker; the dialog ends on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <memory>
#include <string>

#include "tools/report_viewer_frame.h"

namespace qv {

class CGMapDlg;

class CQV3ReportDlg : public CReportViewerFrame {
 public:
  explicit CQV3ReportDlg(QVDRVManager* manager, platform::HWND parent = {});
  ~CQV3ReportDlg() override;

  bool WriteLxFile(const std::string& path);

  int CurrentPage() const;
  CGMapDlg* Map() const { return map_.get(); }

 protected:
  void InitViewer() override;
  void TimeSettingsApplied() override;
  void UpdatePager() override;
  void PointsListed(const std::vector<QVDRV_Point_t>& points, bool lastOfPage) override;

 private:
  void OnBnClickedClose() override;
  void CloseThread();
  void OnPageButton(int which);
  void OnShowMap();
  void OnBnClickedSaveLx();
  void ShowPage();

  boost::thread closer_;
  std::atomic<bool> closing_{false};
  std::unique_ptr<CGMapDlg> map_;
};

}  // namespace qv
