/*
 * Shows report points as markers on a web page, turning native calls and window messages into
 * calls of the page's script functions. Loading passes two gates: the finished document sets
 * documentTaken_, which lets CallScript through, and the timer it starts sets ready_, which lets
 * markers through. Points arrive by window message or through ShowPoints and leave either one by
 * one or as a single batch; both routes update the same counters and build balloons from the same
 * pieces. The controller id and time bias are read while a balloon is built, so SetDisplayInfo
 * affects only points drawn after it.
 */
#include "tools/map_window.h"

#include <QDateTime>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

#include "common/format_std_string.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/user_messages.h"
#include "platform/webview/script_json.h"
#include "resources/dialogs.h"
#include "resources/map_dialog.h"
#include "tools/map_files.h"
#include "tools/report_cells.h"

namespace qv {

using namespace platform;

namespace {

constexpr UINT_PTR kReadyTimer = 123;
constexpr UINT kReadyDelayMs = 500;

// A file of the map page as a file URL.
std::string MapFileUrl(const char* name) {
  return QUrl::fromLocalFile(QString::fromStdString(MapFilePath(name))).toString().toStdString();
}

// The address of the map page, with the tile setting when there is one.
std::string MapPageUrl() {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(MapFilePath(kMapPageName)));
  // A variable set to an empty string still gives a non-null pointer, so the page then receives an
  // empty tiles item instead of no query.
  if (const char* tiles = std::getenv(kMapTilesVariable)) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("tiles"), QString::fromUtf8(tiles));
    url.setQuery(query);
  }
  return url.toString(QUrl::FullyEncoded).toStdString();
}

// Pieces of a balloon's table.
constexpr char kBalloonTable[] = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">";
constexpr char kRowStart[] = "<tr><td valign=\"top\"><div align=\"right\" class=\"InfoText\">";
constexpr char kValueStart[] = "</div></td><td><div align=\"left\" class=\"ParamText\">";
constexpr char kRowEnd[] = "</div></td></tr>";

// The balloon's fixed texts, the controller id in its header; a point's
// time, speed and event go between them, in this order.
std::array<std::string, 4> BalloonParts(uint32_t controllerId) {
  // The id is padded to at least four digits: 42 becomes 0042. Each piece closes the cell left
  // open by the one before it, so the pieces only form valid HTML when joined in order with the
  // three values between them.
  std::string head = std::string("<div class=\"tooltip\"><nobr>") + kBalloonTable +
                     "<tr><td bgcolor=\"#EBEBF5\"><div align=\"center\" class=\"HeaderText\">" +
                     FormatStdString("%04u", controllerId) + kRowEnd + "<tr><td bgcolor=\"#FFFFFF\">" + kBalloonTable +
                     kRowStart + "Время: " + kValueStart;
  return {std::move(head), std::string(kRowEnd) + kRowStart + "Скорость: " + kValueStart,
          std::string(" км/ч") + kRowEnd + kRowStart + "Отчет: " + kValueStart,
          std::string(kRowEnd) + "</table></td></tr></table></nobr></div>"};
}

// Bit k of a point's mask in a batch: a marker with the k-th icon.
constexpr int kTruckMarker = 1;
constexpr int kCircleMarker = 2;

}  // namespace

CGMapDlg::CGMapDlg(HWND parent) : CDialog(resources::DialogTemplateOf(resources::kMapDialog), parent), owner_(parent) {
  OnMessage(WM_QV_POINTS, &CGMapDlg::OnShowPoints);
  OnMessage(WM_TIMER, &CGMapDlg::OnTimer);
  OnMessage(WM_SIZE, &CGMapDlg::OnSize);
  OnNotify(resources::kMapView, WBN_DOCUMENTCOMPLETE, &CGMapDlg::OnDocumentComplete);
}

CGMapDlg::CGMapDlg(const CWnd* parent) : CGMapDlg(parent ? parent->GetSafeHwnd() : HWND{}) {}

CGMapDlg::~CGMapDlg() {
  // The timer belongs to the window, so there is nothing to stop if the window was never created.
  if (GetSafeHwnd()) KillTimer(kReadyTimer);
}

bool CGMapDlg::Create(HWND parent) { return CDialog::Create(parent ? parent : owner_); }

void CGMapDlg::SetDisplayInfo(uint32_t controllerId, int32_t timeBias) {
  controllerId_ = controllerId;
  timeBias_ = timeBias;
}

BOOL CGMapDlg::OnInitDialog() {
  // The icon addresses are resolved once, before the page loads, and reused for every marker.
  truckIconUrl_ = MapFileUrl("panel_truck_32.png");
  circleIconUrl_ = MapFileUrl("circle.ico");
  if (m_explorer.Create(GetSafeHwnd(), resources::kMapView)) m_explorer.Navigate(MapPageUrl());
  return TRUE;
}

// Hiding instead of ending the dialog keeps the page, its markers and the counters, so points that
// arrive while it is hidden are still drawn.
void CGMapDlg::OnOK() { ShowWindow(GetSafeHwnd(), SW_HIDE); }
void CGMapDlg::OnCancel() { ShowWindow(GetSafeHwnd(), SW_HIDE); }

void CGMapDlg::OnDocumentComplete(const NMHDR&) {
  // Only the top frame reports: its page's functions can be called now.
  documentTaken_ = true;
  CallScript("CheckMap");
  // Whether the page takes a batch of markers in one call: it answers the
  // empty batch with a number; otherwise the points go one by one.
  batchPage_ = std::make_shared<bool>(false);
  m_explorer.CallScript("AddMarkers", {ScriptJson{"[]"}, ScriptJson{"[]"}, ScriptJson{"[]"}},
                        [batch = batchPage_](const std::string& json) { *batch = json != "null"; });
  SetTimer(kReadyTimer, kReadyDelayMs);
}

LRESULT CGMapDlg::OnTimer(WPARAM wParam, LPARAM lParam) {
  if (wParam != kReadyTimer) return DefWindowProc(WM_TIMER, wParam, lParam);
  ready_ = true;
  // The timer would repeat otherwise; one expiry after a load is enough.
  KillTimer(kReadyTimer);
  return 0;
}

LRESULT CGMapDlg::OnSize(WPARAM wParam, LPARAM lParam) {
  DefWindowProc(WM_SIZE, wParam, lParam);
  // The view keeps its place and fills the client area around it.
  const HWND view = GetDlgItem(resources::kMapView);
  if (!view) return 0;
  const RECT client = GetClientRect(GetSafeHwnd());
  const RECT place = GetChildRect(view);
  // The view's left and top offsets are kept as margins on the opposite sides too: a client width
  // of 800 with a left offset of 10 gives a view 780 wide. The lower bound of 0 prevents negative
  // sizes in a very small window.
  MoveWindow(view, place.left, place.top, std::max(0, client.Width() - 2 * place.left),
             std::max(0, client.Height() - 2 * place.top));
  return 0;
}

LRESULT CGMapDlg::OnShowPoints(WPARAM wParam, LPARAM lParam) {
  try {
    if (wParam == 2) {
      // The counters restart even if the page has not loaded and ClearAll is therefore not called.
      points_ = 0;
      flagged_ = 0;
      CallScript("ClearAll");
    } else if ((wParam == 0 || wParam == 1) && lParam) {
      ShowPoint(*reinterpret_cast<const QVDRV_Point_t*>(lParam), wParam == 1);
    }
  } catch (const std::exception&) {
    // An error while calling the page is ignored.
  }
  return 0;
}

void CGMapDlg::ShowPoints(const QVDRV_Point_t* points, size_t count, bool lastFlagged) {
  RunOnGuiThread([&] {
    if (!GetSafeHwnd() || count == 0) return;
    try {
      if (ready_ && batchPage_ && *batchPage_) {
        // AddMarkers does not count, so the batch route counts here; ShowPoint does it for the
        // other route.
        points_ += static_cast<int>(count);
        if (lastFlagged) ++flagged_;
        AddMarkers(points, count, lastFlagged);
      } else {
        for (size_t i = 0; i < count; ++i) ShowPoint(points[i], lastFlagged && i + 1 == count);
      }
    } catch (const std::exception&) {
      // As for single points.
    }
  });
}

void CGMapDlg::AddMarkers(const QVDRV_Point_t* points, size_t count, bool lastFlagged) {
  // The order of the icons fixes the mask bits: the truck is icon 0 (bit value 1), the circle icon
  // 1 (bit value 2). Each entry holds address, width, height and the same closing 1 or 0 that
  // AddMarker passes.
  std::string icons = "[[";
  AppendJsonText(icons, truckIconUrl_);
  icons += ",32,32,1],[";
  AppendJsonText(icons, circleIconUrl_);
  icons += ",6,6,0]]";
  std::string parts = "[";
  for (const std::string& part : BalloonParts(controllerId_)) {
    // The text starts as a lone bracket, so a length above 1 means a part has already been written
    // and a comma is due.
    if (parts.size() > 1) parts += ',';
    AppendJsonText(parts, part);
  }
  parts += ']';
  std::string rows = "[";
  rows.reserve(count * 64);
  for (size_t i = 0; i < count; ++i) {
    const QVDRV_Point_t& point = points[i];
    rows += i ? ",[" : "[";
    AppendJsonNumber(rows, point.Latitude);
    rows += ',';
    AppendJsonNumber(rows, point.Longitude);
    rows += ',';
    // A flagged last point gets mask 3, truck and circle together, as AddMarker draws it; every
    // other point gets 2.
    AppendJsonInt(rows, lastFlagged && i + 1 == count ? kTruckMarker | kCircleMarker : kCircleMarker);
    rows += ',';
    AppendJsonText(rows, BalloonTime(point));
    rows += ',';
    AppendJsonInt(rows, point.Speed);
    rows += ',';
    AppendJsonText(rows, EventName(point.EventCode));
    rows += ']';
  }
  rows += ']';
  CallScript("AddMarkers", {ScriptJson{std::move(icons)}, ScriptJson{std::move(parts)}, ScriptJson{std::move(rows)}});
}

void CGMapDlg::ShowPoint(const QVDRV_Point_t& point, bool flagged) {
  // Counting comes before the ready check, so dropped points are included in the totals.
  ++points_;
  if (flagged) ++flagged_;
  if (!ready_) return;  // dropped: no balloon to build
  AddMarker(point.Latitude, point.Longitude, MakeBalloonHtml(point), flagged);
}

void CGMapDlg::AddMarker(double latitude, double longitude, const std::string& balloonHtml, bool flagged) {
  if (!ready_) return;
  if (flagged) {
    // The truck is an addition: a flagged point also gets the circle below, with the same balloon.
    CallScript("AddType0Marker", {latitude, longitude, truckIconUrl_, 32, 32, balloonHtml, 1});
  }
  CallScript("AddType0Marker", {latitude, longitude, circleIconUrl_, 6, 6, balloonHtml, 0});
}

bool CGMapDlg::CallScript(const char* name, const ScriptArgs& args) {
  if (!documentTaken_) return false;
  m_explorer.CallScript(name, args);
  return true;
}

std::string CGMapDlg::BalloonTime(const QVDRV_Point_t& point) const {
  const QDateTime time(QDate(point.Time.Year, point.Time.Month, point.Time.Day),
                       QTime(point.Time.Hour, point.Time.Minute, point.Time.Second), Qt::UTC);
  // The bias is subtracted in seconds: with -180, a point at 12:00 is shown as 15:00. The 60LL
  // factor makes the product 64-bit.
  return locale_.toString(time.addSecs(-60LL * timeBias_), QLocale::ShortFormat).toStdString();
}

std::string CGMapDlg::MakeBalloonHtml(const QVDRV_Point_t& point) const {
  const std::array<std::string, 4> parts = BalloonParts(controllerId_);
  return parts[0] + BalloonTime(point) + parts[1] + std::to_string(point.Speed) + parts[2] +
         EventName(point.EventCode) + parts[3];
}

}  // namespace qv
