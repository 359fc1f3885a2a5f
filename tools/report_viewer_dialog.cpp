/*
 * Adds paging, a map window and .lx saving to the common report viewer, whose worker fills the
 * point list. The page buttons change page_ under listMutex_ and then rebuild the rows from that
 * part of the list, while newly read points also go to the map. Closing runs on a thread of its
 * own: it ends the worker, closes the progress windows and then posts the message that ends the
 * dialog.
 */
#include "tools/report_viewer_dialog.h"

#include <algorithm>
#include <filesystem>

#include "common/format_std_string.h"
#include "link/exchange_interrupt.h"
#include "link/thread_joins.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "resources/report_dialog.h"
#include "tools/map_window.h"
#include "tools/report_files.h"

namespace qv {

using namespace platform;
namespace res = resources;

// With insertSorted and failedPageFails both false, points are appended as they are read, and a
// failed page ends the reading with what it has instead of starting it again.
CQV3ReportDlg::CQV3ReportDlg(QVDRVManager* manager, HWND parent)
    : CReportViewerFrame(res::kReportDialog, EndStyle::kWithResult,
                         Listing{ReportLayout::kNewer, kReportRowsPerPage, false, false, 0}, manager, parent) {
  OnClicked(res::kFirstPageButton, [this] { OnPageButton(0); });
  OnClicked(res::kPreviousPageButton, [this] { OnPageButton(1); });
  OnClicked(res::kNextPageButton, [this] { OnPageButton(2); });
  OnClicked(res::kLastPageButton, [this] { OnPageButton(3); });
  OnClicked(res::kShowMapButton, &CQV3ReportDlg::OnShowMap);
  OnClicked(res::kSaveLxButton, &CQV3ReportDlg::OnBnClickedSaveLx);
}

CQV3ReportDlg::~CQV3ReportDlg() {
  // The viewer must stop here, not just in the base destructor: its worker calls the overrides of
  // this class and uses map_, which are gone by then. The map window goes last for the same
  // reason.
  StopViewer();
  JoinServing(closer_);
  if (map_) map_->DestroyWindow();
}

void CQV3ReportDlg::InitViewer() {
  map_ = std::make_unique<CGMapDlg>(self_);
  map_->Create(self_);
  ShowWindow(GetDlgItem(res::kShowMapButton), SW_SHOW);
}

void CQV3ReportDlg::TimeSettingsApplied() {
  if (map_) map_->SetDisplayInfo(static_cast<uint32_t>(ControllerId()), offsetMinutes_);
}

// Called by ReadPage on the worker thread, outside listMutex_.
void CQV3ReportDlg::PointsListed(const std::vector<QVDRV_Point_t>& points, bool lastOfPage) {
  if (map_) map_->ShowPoints(points.data(), points.size(), lastOfPage);
}

// ---- closing ----

void CQV3ReportDlg::OnBnClickedClose() {
  stop_.Set();
  // The exchange lets the first click through alone; a second one would assign over a running
  // closer_.
  if (closing_.exchange(true)) return;
  // The join in CloseThread may wait for an exchange to end, which would freeze the dialog if done
  // on the window thread.
  closer_ = boost::thread([this] { CloseThread(); });
}

void CQV3ReportDlg::CloseThread() {
  // cancel_ is set before the interruption, so a worker that gets out of its exchange finds the
  // loop ended and starts no new cycle.
  cancel_.Set();
  InterruptExchange(worker_);
  if (worker_.joinable()) worker_.join();
  CloseAllProgress();
  PostMessage(self_, WM_QV_END_DIALOG, 1, 0);
}

// ---- pages, map and .lx ----

void CQV3ReportDlg::OnPageButton(int which) {
  {
    std::lock_guard lock(listMutex_);
    // Rounds up: with 1000 rows a page, 2500 points make 3 pages, 1000 make 1 and none make 0.
    const int pages = static_cast<int>((points_.size() + kReportRowsPerPage - 1) / kReportRowsPerPage);
    int page = page_;
    if (which == 0) page = 0;
    if (which == 1) page = page - 1;
    if (which == 2) page = page + 1;
    if (which == 3) page = pages - 1;
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order.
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

bool CQV3ReportDlg::WriteLxFile(const std::string& path) {
  // Works on a copy, so the worker can go on adding points while the file is written.
  const std::vector<QVDRV_Point_t> points = Points();
  return WriteReportFile(path, LxFile(points, ControllerId()), self_);
}

void CQV3ReportDlg::ShowPage() {
  std::vector<QVDRV_Point_t> page;
  {
    std::lock_guard lock(listMutex_);
    const size_t from = static_cast<size_t>(page_) * kReportRowsPerPage;
    const size_t to = std::min(from + kReportRowsPerPage, points_.size());
    // The list may have been cleared or shortened since page_ was set; a start past the end then
    // gives an empty page.
    if (from < to)
      page.assign(points_.begin() + static_cast<ptrdiff_t>(from), points_.begin() + static_cast<ptrdiff_t>(to));
  }
  ClearRows();
  std::vector<std::pair<int, QVDRV_Point_t>> rows;
  rows.reserve(page.size());
  // Row numbers start at 0 on each page; the tooltip handler adds the page's offset back to find
  // the span.
  for (size_t i = 0; i < page.size(); ++i) rows.emplace_back(static_cast<int>(i), page[i]);
  AddRows(rows);
}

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

int CQV3ReportDlg::CurrentPage() const {
  std::lock_guard lock(listMutex_);
  return page_;
}

}  // namespace qv
