// CGMapDlg: the map window (dialog 202), a modeless window of the GSM report
// viewer. It loads kdv.html (found as tools/map_files.h says) into its web
// view (1225) and draws the points that WM_QV_POINTS brings: wParam 0 one point, 1 the
// flagged point (lParam a QVDRV_Point_t the sender keeps), 2 clear all.
// Points that come before the page is ready (500 ms after it loaded) are
// dropped. Its close buttons only hide it.
#pragma once
#include <QLocale>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/point.h"
#include "platform/dialog.h"
#include "platform/webview/web_browser.h"

namespace qv {

// The environment variable that sets the map's tile address ("{z}/{x}/{y}"
// template); set but empty: no tiles. Unset: the page's own default.
inline constexpr char kMapTilesVariable[] = "QV_MAP_TILES";

// The web view of the map window; it adds nothing to the platform's.
class CGmap_explorer : public platform::CWebBrowser {};

class CGMapDlg : public platform::CDialog {
 public:
  explicit CGMapDlg(platform::HWND parent = {});
  explicit CGMapDlg(const platform::CWnd* parent);
  ~CGMapDlg() override;

  // Creates the window hidden, owned by parent (the constructor's when empty).
  bool Create(platform::HWND parent = {});
  bool Create(const platform::CWnd* parent) { return Create(parent ? parent->GetSafeHwnd() : platform::HWND{}); }

  // The controller id of every balloon's header and the minutes subtracted
  // from every balloon's time.
  void SetDisplayInfo(uint32_t controllerId, int32_t timeBias);
  uint32_t ControllerId() const { return controllerId_; }
  int32_t TimeBias() const { return timeBias_; }
  // The points WM_QV_POINTS gave since the last clearing, and the flagged
  // ones among them (shown or, before the map was ready, dropped).
  int PointsTaken() const { return points_; }
  int FlaggedTaken() const { return flagged_; }

  // Draws points as WM_QV_POINTS draws them one by one (the last one flagged
  // when lastFlagged is set), in one call on the GUI thread and, when the page
  // takes batches, in one call of the page. Any thread.
  void ShowPoints(const QVDRV_Point_t* points, size_t count, bool lastFlagged);

  // The balloon of a point, as the page gets it.
  std::string MakeBalloonHtml(const QVDRV_Point_t& point) const;

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  platform::LRESULT OnShowPoints(platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT OnTimer(platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT OnSize(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnDocumentComplete(const platform::NMHDR& hdr);
  void ShowPoint(const QVDRV_Point_t& point, bool flagged);
  // The markers of points in one call of the page; the last one flagged
  // when lastFlagged is set. Only once the map is ready.
  void AddMarkers(const QVDRV_Point_t* points, size_t count, bool lastFlagged);
  // A point's time as its balloon shows it.
  std::string BalloonTime(const QVDRV_Point_t& point) const;
  void AddMarker(double latitude, double longitude, const std::string& balloonHtml, bool flagged);
  // Calls a function of the page; false (nothing called) before the page
  // has loaded.
  bool CallScript(const char* name, const platform::ScriptArgs& args = {});

  CGmap_explorer m_explorer;
  bool documentTaken_ = false;  // the page has loaded: scripts can be called
  bool ready_ = false;
  // The page takes batches of markers (its answer may come later, on the GUI
  // thread); one flag per loading of the page.
  std::shared_ptr<bool> batchPage_;
  const QLocale locale_ = QLocale::system();  // the balloons' time format
  std::atomic<uint32_t> controllerId_{0};     // set by the viewer's worker
  std::atomic<int32_t> timeBias_{0};
  std::atomic<int> points_{0};
  std::atomic<int> flagged_{0};
  platform::HWND owner_;
  std::string truckIconUrl_;  // beside the program, taken at initialisation
  std::string circleIconUrl_;
};

}  // namespace qv
