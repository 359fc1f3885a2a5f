// The fixtures of a report tool against an emulated controller on a
// pseudo-terminal at QV_COM1, driven from a user thread while the window
// thread serves the dialogs.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/time_of_day.h"
#include "emulated_tool_fixture.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/wait.h"
#include "report_file_bytes.h"
#include "resources/report_dialog.h"
#include "support/temp_folder.h"
#include "support/user_thread.h"
#include "tools/report_viewer_frame.h"

namespace qv::test {

inline constexpr int kWait = 20000;

// Listed points of n generated ones: every code but 30.
inline size_t Listed(size_t n) { return n - (n + 1) / 32; }

// The codes of n generated points read in order: 30 left out.
inline void ExpectGeneratedCodes(const std::vector<QVDRV_Point_t>& points, uint32_t n) {
  size_t k = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (i % 32 == 30) continue;
    EXPECT_EQ(points[k++].EventCode, static_cast<int32_t>(i % 32)) << i;
  }
}

// A report viewer (modeless) on that controller, and its list.
template <class Viewer>
class ReportViewerTest : public EmulatedControllerToolTest {
 protected:
  void TearDown() override {
    viewer_.reset();
    EmulatedControllerToolTest::TearDown();
  }

  // Opens the viewer with the opener's three members.
  void Open(int32_t timeParam = 3, TimeOfDay bias = {true, 0}) {
    Connect();
    viewer_ = std::make_unique<Viewer>(manager_.get());
    viewer_->NotifyWnd = mainWindow_.GetSafeHwnd();
    viewer_->TimeParam = timeParam;
    viewer_->TimeBias = bias;
    ASSERT_TRUE(viewer_->Create());
  }
  platform::HWND Hwnd() const { return viewer_->GetSafeHwnd(); }
  void Click(int id) {
    platform::SendMessage(Hwnd(), platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
  }
  int Rows() const { return platform::ListGetItemCount(Hwnd(), resources::kReportList); }
  std::string Caption() const { return platform::GetWindowText(Hwnd()); }
  std::string Cell(int row, int column) const {
    return platform::ListGetItemText(Hwnd(), resources::kReportList, row, column);
  }
  bool ListShown() const { return platform::IsWindowVisible(platform::GetDlgItem(Hwnd(), resources::kReportList)); }
  bool Idle() const { return viewer_->WorkerMode() == kModeIdle; }
  bool AnyProgressWindow() const {
    return platform::RunOnGuiThread([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Информация об отчетах")) return true;
      return false;
    });
  }
  // Waits for the reading or refill to end: idle, the list shown again and
  // no progress window left open.
  bool WaitDone() {
    return platform::WaitUntil([&] { return Idle() && ListShown() && !AnyProgressWindow(); }, kWait);
  }
  // The real-time box set or cleared, and the click on it reported.
  void RealTime(bool on) {
    platform::CheckDlgButton(Hwnd(), resources::kRealTimeCheck, on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    Click(resources::kRealTimeCheck);
  }
  // Whether the caption comes to say that the viewer reads in real time.
  bool ShowsRealTime() {
    return platform::WaitUntil([&] { return Caption() == "Просмотр отчетов в режиме реального времени"; }, kWait);
  }
  void ReadNew() {
    // A caption left by an earlier reading would pass the wait at once.
    platform::SetWindowText(Hwnd(), "");
    Click(resources::kReadNewButton);
    ASSERT_TRUE(platform::WaitUntil([&] { return Caption() == "Просмотр новых отчетов"; }, kWait));
    ASSERT_TRUE(WaitDone());
  }
  std::string Tip(int row) {
    char text[256] = {};
    platform::NMLVGETINFOTIP tip;
    tip.hdr.hwndFrom = platform::GetDlgItem(Hwnd(), resources::kReportList);
    tip.hdr.idFrom = resources::kReportList;
    tip.hdr.code = platform::LVN_GETINFOTIP;
    tip.pszText = text;
    tip.cchTextMax = sizeof text;
    tip.iItem = row;
    platform::SendMessage(Hwnd(), platform::WM_NOTIFY, resources::kReportList,
                          reinterpret_cast<platform::LPARAM>(&tip));
    return text;
  }
  void ClickColumn(int column) {
    platform::NMLISTVIEW lv;
    lv.hdr.hwndFrom = platform::GetDlgItem(Hwnd(), resources::kReportList);
    lv.hdr.idFrom = resources::kReportList;
    lv.hdr.code = platform::LVN_COLUMNCLICK;
    lv.iSubItem = column;
    platform::SendMessage(Hwnd(), platform::WM_NOTIFY, resources::kReportList, reinterpret_cast<platform::LPARAM>(&lv));
  }
  void Close() {
    Click(platform::IDOK);
    ASSERT_TRUE(platform::WaitUntil([&] { return !platform::IsWindowVisible(Hwnd()); }, kWait));
  }

  std::unique_ptr<Viewer> viewer_;
};

}  // namespace qv::test
