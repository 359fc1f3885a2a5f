// The report viewer against an emulated controller on a pseudo-terminal:
// new and last N reports, pages of 1000 rows, sorting, tips, time modes, real
// time, an unplugged or silent controller, empty pages, closing during a
// reading, the watchdog and both files saved and read back. The test body
// drives the viewer from a thread of its own, as a user and the progress
// windows do, while the window thread serves the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>

#include "emulator/point_generator.h"
#include "platform/combo.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "report_test_support.h"
#include "tools/map_window.h"
#include "tools/progress_dialog.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"
#include "tools/report_viewer_dialog.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Drives the viewer against a controller plugged in beforehand: a test calls Controller first,
// then opens, clicks and closes the dialog inside OnUser, and reads results from the viewer's
// points, the list's rows and the emulator's request counts. Readings run apart from the clicks,
// so a test waits for a caption, a point count or an idle state before it checks anything. Close
// comes last in the user's steps, also where a reading is still under way.
class ReportViewer : public ReportViewerTest<CQV3ReportDlg> {
 protected:
  // The key and ring are set before the configuration goes to PlugController together with tune,
  // which the fault tests use to make a controller silent or its pages empty. The number 4660
  // comes back later as the map's controller number and as the id in the LX records, so changing
  // it here breaks those checks.
  EmulatedComPort& Controller(uint32_t points, std::function<void(emu::EmulatorConfig&)> tune = {}) {
    emu::EmulatorConfig config = DefaultKeyController(5, 104, 4660);
    // The ring holds far more than the largest count used here, 20000, so no test overwrites its
    // own points and slots beyond the written ones stay empty.
    config.ringCapacity = 200000;
    return PlugController(config, points, tune);
  }
};

TEST_F(ReportViewer, OpensIdleWithTheTemplatesControls) {
  Controller(10);
  OnUser([&] {
    Open();
    EXPECT_EQ(ListGetColumnCount(Hwnd(), res::kReportList), 24);
    EXPECT_EQ(ListGetItemCount(Hwnd(), res::kReportList), 0);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Hwnd(), res::kShowMapButton)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Hwnd(), res::kPagerText)));
    for (int id : {res::kFirstPageButton, res::kPreviousPageButton, res::kNextPageButton, res::kLastPageButton})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(), id)));
    EXPECT_TRUE(Idle());
    // The map's window exists from the opening on but stays hidden until its button is clicked.
    EXPECT_FALSE(IsWindowVisible(viewer_->Map()->GetSafeHwnd()));
    Click(res::kShowMapButton);
    EXPECT_TRUE(IsWindowVisible(viewer_->Map()->GetSafeHwnd()));
    Close();
  });
  // Neither opening nor showing the map may ask the controller for points; a reading starts only
  // on a user's command.
  EXPECT_EQ(port_->Stats().pointRequests, 0);
}

TEST_F(ReportViewer, NewReportsFillTheListAndTheMap) {
  Controller(300);
  OnUser([&] {
    Open();
    ReadNew();
    const auto points = viewer_->Points();
    // Listed gives the number of points the viewer should show, which can be lower than the number
    // recorded because points with code 30 are left out.
    ASSERT_EQ(points.size(), Listed(300));
    ExpectGeneratedCodes(points, 300);
    EXPECT_EQ(Rows(), static_cast<int>(points.size()));
    // One row is compared in full against the cells made directly from its point, with offset 0 as
    // the viewer was opened without a time mode.
    const auto cells = ReportCells(points[5], 0);
    for (int c = 0; c < 24; ++c) EXPECT_EQ(Cell(5, c), cells[c]) << c;
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kPagerText), "1/1");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kNextPageButton)));
    EXPECT_EQ(viewer_->Map()->PointsTaken(), static_cast<int>(points.size()));
    EXPECT_GE(viewer_->Map()->FlaggedTaken(), 1);
    EXPECT_EQ(viewer_->ProgressWindowsStarted(), 1);
    // Reading leaves the reports new for the controller.
    port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Ring().Unread(), 300u); });
    Close();
  });
}

TEST_F(ReportViewer, LastNReports) {
  Controller(100);
  OnUser([&] {
    Open();
    const struct {
      const char* text;
      size_t listed;  // at most
      bool reads;
    } cases[] = {{"", 0, false}, {"0", 0, false}, {"10", 10, true}, {"250", 100, true}};
    // The empty text and "0" still change the caption but must send no request, so the caption is
    // the only sign that the click was handled. The other two cases read, and 250 asks for more
    // than the 100 points there are.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      SetDlgItemText(Hwnd(), res::kReadLastEdit, c.text);
      // The emulator's counter runs on across the cases, so each one compares with its own
      // starting value.
      const int before = port_->Stats().pointRequests;
      Click(res::kReadLastButton);
      ASSERT_TRUE(
          WaitUntil([&] { return Caption() == std::string("Просмотр последних ") + c.text + " отчетов"; }, kWait));
      ASSERT_TRUE(WaitDone());
      if (!c.reads) {
        EXPECT_EQ(port_->Stats().pointRequests, before);
        continue;
      }
      // Beyond the write position the first index wraps into the ring's
      // empty slots: the reading ends with what is there.
      EXPECT_LE(viewer_->Points().size(), c.listed);
      if (std::string(c.text) == "10") {
        // Points 90..99 of the ring, 94 (code 30) left out.
        EXPECT_EQ(viewer_->Points().front().EventCode, 90 % 32);
        EXPECT_EQ(viewer_->Points().size(), 9u);
      }
      // With the caption blanked, a later wait can be met only by a caption written after this
      // line.
      SetWindowText(Hwnd(), "");
    }
    Close();
  });
}

TEST_F(ReportViewer, PagesOfAThousandRows) {
  Controller(1600);
  OnUser([&] {
    Open();
    ReadNew();
    const size_t n = Listed(1600);
    ASSERT_EQ(viewer_->Points().size(), n);
    EXPECT_EQ(Rows(), 1000);
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kPagerText), "1/2");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kFirstPageButton)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kNextPageButton)));
    Click(res::kNextPageButton);
    // The last page holds just the remainder. By the modulo rule 50 of the 1600 points have code
    // 30, so 1550 are listed and 550 rows are left for page two.
    EXPECT_EQ(Rows(), static_cast<int>(n - 1000));
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kPagerText), "2/2");
    // Rows count from zero on each page, so row 0 of page two is point 1000 of the whole list.
    EXPECT_EQ(Cell(0, 0), TimeCell(viewer_->Points()[1000], 0));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kLastPageButton)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kPreviousPageButton)));
    Click(res::kFirstPageButton);
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kPagerText), "1/2");
    EXPECT_EQ(Rows(), 1000);
    Close();
  });
}

TEST_F(ReportViewer, AColumnClickedTwiceSortsBothWays) {
  Controller(400);
  OnUser([&] {
    Open();
    ReadNew();
    const auto read = viewer_->Points();
    // The first click on a column sorts ascending (0) and the second click on the same column
    // descending (1).
    for (int direction : {0, 1}) {
      ClickColumn(6);  // speed
      ASSERT_TRUE(WaitDone());
      EXPECT_EQ(viewer_->SortColumn(), 6);
      EXPECT_EQ(viewer_->SortDirection(), direction);
      const auto sorted = viewer_->Points();
      ASSERT_EQ(sorted.size(), read.size());
      for (size_t i = 1; i < sorted.size(); ++i) {
        const int a = sorted[i - 1].Speed, b = sorted[i].Speed;
        EXPECT_TRUE(direction == 0 ? a <= b : a >= b);
        // Equal keys keep the reading order (the counter counts it).
        if (a == b) {
          // This holds in both directions, so descending is not the ascending list reversed.
          // Speeds 40, 60, 40 with counters 0, 1, 2 must give counters 1, 0, 2 when descending,
          // while a reversal would give 1, 2, 0.
          EXPECT_LT(sorted[i - 1].Counter1, sorted[i].Counter1);
        }
      }
      EXPECT_EQ(Cell(0, 6), std::to_string(sorted[0].Speed));
      EXPECT_EQ(Rows(), static_cast<int>(sorted.size()));
    }
    // A different column starts ascending again instead of keeping the direction left by the last
    // click. Ascending time also brings the first point read back to the top.
    ClickColumn(0);
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(viewer_->SortDirection(), 0);
    EXPECT_EQ(viewer_->Points().front().Counter1, read.front().Counter1);
    Close();
  });
}

TEST_F(ReportViewer, TipsTellTheTimeFromThePreviousReport) {
  EXPECT_EQ(SpanTipText(0), "Время от предыдущего отчета: 00:00:00");
  // 3725 seconds are 3600 + 2 * 60 + 5. The clock form lasts up to one second short of a day; from
  // 86400 on only whole hours are told, so 180000 seconds give 50.
  EXPECT_EQ(SpanTipText(3725), "Время от предыдущего отчета: 01:02:05");
  EXPECT_EQ(SpanTipText(86399), "Время от предыдущего отчета: 23:59:59");
  EXPECT_EQ(SpanTipText(86400), "Время от предыдущего отчета: >24 час.");
  EXPECT_EQ(SpanTipText(2 * 86400 + 7200), "Время от предыдущего отчета: >50 час.");
  // A negative span and the kNoSpan mark give no tip at all, unlike a span of zero, which is shown
  // as 00:00:00 and is what the first row gets.
  EXPECT_EQ(SpanTipText(-1), "");
  EXPECT_EQ(SpanTipText(kNoSpan), "");
  Controller(520);
  OnUser([&] {
    Open();
    ReadNew();
    EXPECT_EQ(Tip(0), "Время от предыдущего отчета: 00:00:00");
    const auto spans = viewer_->Spans();
    const auto points = viewer_->Points();
    // The point after the two-day gap (generated point 500).
    size_t gap = 0;
    // The row is looked up by the counter because left-out points shift the rows against the
    // generated numbers. Zero serves as "not found", since the first row has no report before it.
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i].Counter1 == 500) gap = i;
    ASSERT_GT(gap, 0u);
    EXPECT_GE(spans[gap], 2 * 86400);
    EXPECT_EQ(Tip(static_cast<int>(gap)), SpanTipText(spans[gap]));
    EXPECT_NE(Tip(static_cast<int>(gap)).find(">"), std::string::npos);
    EXPECT_EQ(Tip(1), SpanTipText(PointSeconds(points[1].Time) - PointSeconds(points[0].Time)));
    Close();
  });
}

TEST_F(ReportViewer, TimeModesSetTheOffsetAndTellTheMainDialog) {
  const char* oldTz = getenv("TZ");
  // The value is copied before setenv, which may invalidate the pointer from getenv; afterwards
  // the pointer only tells whether TZ was set at all.
  const std::string savedTz = oldTz ? oldTz : "";
  // POSIX counts hours west of Greenwich as positive, so "XYZ-3" is three hours ahead of UTC, and
  // the viewer's offset for it is -180 minutes. It must be in force before the viewer opens.
  setenv("TZ", "XYZ-3", 1);
  tzset();
  Controller(5);
  OnUser([&] {
    // Mode 2 takes its offset from the computer's zone, yet the time of day given here, 5420
    // seconds, is kept: it is sent to the main dialog and becomes the offset once the local mode
    // is chosen.
    Open(2, TimeOfDay{true, 1 * 3600 + 30 * 60 + 20});
    EXPECT_EQ(viewer_->DisplayOffset(), -180);
    EXPECT_EQ(ComboGetCurSel(Hwnd(), res::kTimeModeCombo), 1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Hwnd(), res::kOffsetPicker)));
    ReadNew();
    const auto points = viewer_->Points();
    EXPECT_EQ(Cell(0, 0), TimeCell(points[0], -180));
    const auto sent = mainWindow_.Records(WM_QV_TIME_SETTINGS);
    ASSERT_FALSE(sent.empty());
    // The mode can be negative and travels in an unsigned wParam, so it is cast back to a signed
    // 32-bit value before the comparison.
    EXPECT_EQ(static_cast<int32_t>(sent.back().wParam), 2);
    EXPECT_EQ(sent.back().lParam, 1 * 3600 + 30 * 60 + 20);

    ComboSetCurSel(Hwnd(), res::kTimeModeCombo, 2);  // "Локальное"
    // Selecting an item from code does not raise CBN_SELCHANGE, so the test sends the notification
    // a user's choice would cause.
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kTimeModeCombo, CBN_SELCHANGE), 0);
    EXPECT_EQ(viewer_->TimeParam, 1);
    // The offset is in whole minutes: 5420 seconds are 90 minutes and 20 seconds, and the seconds
    // are dropped.
    EXPECT_EQ(viewer_->DisplayOffset(), 90);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Hwnd(), res::kOffsetPicker)));
    Click(res::kOffsetSignButton);
    // The sign button negates the mode itself, so the sign of the offset is carried by TimeParam
    // and not by the time of day.
    EXPECT_EQ(viewer_->TimeParam, -1);
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kOffsetSignButton), "-");
    EXPECT_EQ(viewer_->DisplayOffset(), -90);
    EXPECT_EQ(static_cast<int32_t>(mainWindow_.Records(WM_QV_TIME_SETTINGS).back().wParam), -1);
    EXPECT_EQ(viewer_->Map()->TimeBias(), -90);
    EXPECT_EQ(viewer_->Map()->ControllerId(), 4660u);

    ComboSetCurSel(Hwnd(), res::kTimeModeCombo, 0);  // "Всемирное"
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kTimeModeCombo, CBN_SELCHANGE), 0);
    // The minus chosen before survives the change of mode, giving -3 instead of 3; the offset is
    // zero with either sign.
    EXPECT_EQ(viewer_->TimeParam, -3);
    EXPECT_EQ(viewer_->DisplayOffset(), 0);
    Close();
    viewer_.reset();
    // A mode outside ±1..±3 is taken as the computer's zone.
    Open(7);
    EXPECT_EQ(viewer_->TimeParam, 2);
    EXPECT_EQ(ComboGetCurSel(Hwnd(), res::kTimeModeCombo), 1);
    EXPECT_EQ(viewer_->DisplayOffset(), -180);
    Close();
  });
  // An ASSERT that fails inside the lambda returns from the lambda only, so the zone is still
  // restored for the tests that follow. An unset TZ is removed again, not left as an empty string.
  if (oldTz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(ReportViewer, RealTimeAppendsNewPointsAndIgnoresADrop) {
  Controller(20);
  OnUser([&] {
    Open();
    RealTime(true);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kReadNewButton)));
    ASSERT_TRUE(ShowsRealTime());
    EXPECT_EQ(viewer_->Points().size(), Listed(20));
    // A progress window that opens after its reading ended closes at once,
    // and a late abort leaves the live mode running.
    {
      CReportProcessDlg late("Информация об отчетах", "", "", true, 10000, Hwnd());
      // The start value -100 stands for a window still open; the result is atomic because the
      // progress thread writes it while this one polls.
      std::atomic<INT_PTR> result{-100};
      std::thread progress([&] { result = late.DoModal(); });
      EXPECT_TRUE(WaitUntil([&] { return result != -100; }, kWait));
      progress.join();
      EXPECT_EQ(result, IDOK);
    }
    SendMessage(Hwnd(), WM_QV_PROGRESS_NOTIFY, 0, 1);
    EXPECT_EQ(viewer_->WorkerMode(), kModeRealTime);
    port_->With([](emu::ControllerEmulator& e) {
      for (uint32_t i = 20; i < 26; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    // A page's rows go in together once its points are placed.
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(26) && Rows() == int(Listed(26)); }, kWait));
    EXPECT_EQ(viewer_->Points().back().Counter1, 25u);
    // A server acknowledged meanwhile: fewer unread, nothing new shown.
    const int requests = port_->Stats().pointRequests;
    // Of 26 recorded points only the last three remain unread. The live mode must not take the
    // changed count for new points, nor read those three a second time.
    port_->With([](emu::ControllerEmulator& e) { e.Ring().Acknowledge(e.Ring().Write() - 3); });
    const int stats = port_->Stats().authAccepted;
    (void)stats;
    // That nothing happens cannot be waited for as a condition, so the test lets time pass and
    // then compares the counts.
    Sleep(1500);  // three cycles of the live mode
    EXPECT_EQ(viewer_->Points().size(), Listed(26));
    EXPECT_EQ(port_->Stats().pointRequests, requests);
    // One more point shows that the live mode is still running after the drop and goes on from the
    // right place.
    port_->With([](emu::ControllerEmulator& e) { e.RecordPoint(emu::GeneratedPoint(26)); });
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(27); }, kWait));
    EXPECT_EQ(viewer_->Points().back().Counter1, 26u);
    RealTime(false);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Hwnd(), res::kReadNewButton)));
    Close();
  });
}

TEST_F(ReportViewer, RealTimeReadsAgainThePointsOfAFailedPage) {
  Controller(20);
  OnUser([&] {
    Open();
    RealTime(true);
    ASSERT_TRUE(ShowsRealTime());
    ASSERT_EQ(viewer_->Points().size(), Listed(20));
    // The next page request goes unanswered: its points stay unread.
    int requests = 0;
    port_->With([&](emu::ControllerEmulator& e) {
      requests = e.Stats().pointRequests;
      emu::Faults faults;
      // The limit equals the pages requested so far, so the very next page is the first to go
      // unanswered. The new points are recorded in the same With call, after the fault is set.
      faults.silentAfterPages = requests;
      e.SetFaults(faults);
      for (uint32_t i = 20; i < 26; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    ASSERT_TRUE(WaitUntil([&] { return port_->Stats().pointRequests > requests; }, kWait));
    Sleep(1000);  // the failed page's exchange and the next cycle
    EXPECT_EQ(viewer_->Points().size(), Listed(20));
    port_->With([](emu::ControllerEmulator& e) { e.SetFaults({}); });
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(26); }, kWait));
    // All six points must arrive once and in order, directly after the 20 generated at the start,
    // although the first request for them failed.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(viewer_->Points()[Listed(20) + i].Counter1, 20 + i);
    Close();
  });
}

TEST_F(ReportViewer, RealTimeRowsStopAtAThousand) {
  Controller(995);
  OnUser([&] {
    Open();
    RealTime(true);
    ASSERT_TRUE(ShowsRealTime());
    // By the modulo rule the list grows from 964 points to 1008, so this addition crosses the
    // limit: the rows stop at 1000 while the points and the map take everything.
    port_->With([](emu::ControllerEmulator& e) {
      for (uint32_t i = 995; i < 1040; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    // The map and the rows get a page once its points are placed.
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(1040) && Rows() == 1000; }, kWait));
    EXPECT_TRUE(WaitUntil([&] { return viewer_->Map()->PointsTaken() == static_cast<int>(Listed(1040)); }, kWait));
    Close();
  });
}

TEST_F(ReportViewer, AControllerGoneMidReadingKeepsThePointsAndHangsNothing) {
  // The first page is answered and later ones are not, so the reading fails with some of its
  // points already kept.
  Controller(2000, [](emu::EmulatorConfig& c) { c.faults.silentAfterPages = 1; });
  OnUser([&] {
    Open();
    Click(res::kReadNewButton);
    // The reading ends, and its caption says that it failed.
    ASSERT_TRUE(WaitUntil([&] { return Caption() == res::kReadingFailedCaption; }, kWait));
    ASSERT_TRUE(WaitDone());
    const size_t kept = viewer_->Points().size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, Listed(2000));
    EXPECT_EQ(Rows(), 0);  // the rows are gone, the points stay
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kPagerText), "1/1");
    // Paging fills the list again from the kept points, without the controller; a failed reading
    // does not empty them.
    Click(res::kFirstPageButton);
    Click(res::kNextPageButton);
    EXPECT_EQ(Rows(), static_cast<int>(std::min<size_t>(kept, 1000)));
    // The second reading starts with the port gone and is given a moment to get under way; Close
    // must still return.
    port_->Unplug();
    Click(res::kReadNewButton);
    Sleep(300);
    Close();
  });
}

TEST_F(ReportViewer, EmptyPagesEndTheReading) {
  Controller(50, [](emu::EmulatorConfig& c) { c.faults.emptyPages = true; });
  OnUser([&] {
    Open();
    ReadNew();
    EXPECT_TRUE(viewer_->Points().empty());
    // An empty page ends the reading after one request although 50 points are unread; asking again
    // would loop, since each page comes back empty.
    EXPECT_EQ(port_->Stats().pointRequests, 1);
    SetDlgItemText(Hwnd(), res::kReadLastEdit, "100000");
    Click(res::kReadLastButton);
    ASSERT_TRUE(WaitUntil([&] { return Caption() == "Просмотр последних 100000 отчетов"; }, kWait));
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(port_->Stats().pointRequests, 2);
    Close();
  });
}

TEST_F(ReportViewer, ClosingDuringALongReadingEndsIt) {
  Controller(20000);
  port_->SetThrottle(0);
  OnUser([&] {
    Open();
    Click(res::kReadNewButton);
    // Waiting for the first points makes sure that Close falls inside the reading. The later check
    // for fewer than all points shows that the reading was cut short and had not simply finished.
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() > 0; }, kWait));
    Close();
    EXPECT_LT(viewer_->Points().size(), Listed(20000));
    EXPECT_FALSE(AnyProgressWindow());
  });
  // The viewer is destroyed only after the user's steps have returned, so nothing in them can
  // still be using it.
  viewer_.reset();
}

TEST_F(ReportViewer, TheWatchdogEndsTheRetriesOfASilentController) {
  Controller(10, [](emu::EmulatorConfig& c) { c.faults.silence = true; });
  OnUser([&] {
    Open();
    Click(res::kReadNewButton);
    // Each failed status exchange retries under the one open window, until
    // its time-out aborts the reading.
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }, 30000));
    EXPECT_EQ(viewer_->ProgressWindowsStarted(), 1);
    EXPECT_EQ(Caption(), res::kReadingFailedCaption);
    ASSERT_TRUE(WaitUntil([&] { return !AnyProgressWindow(); }, kWait));
    Close();
  });
}

TEST_F(ReportViewer, BothFilesSavedAndReadBack) {
  Controller(40);
  OnUser([&] {
    Open();
    ReadNew();
    const auto points = viewer_->Points();
    const std::string text = folder_ / "report.txt";
    const std::string lx = folder_ / "track.lx";
    {
      // The answers are used in order: the path for the save request, then the reply to opening
      // the saved file.
      ScopedShellAnswers answers({std::optional<std::string>(text), std::optional<std::string>("opened")});
      Click(res::kSaveTextButton);
      const auto requests = answers.Requests();
      ASSERT_EQ(requests.size(), 2u);
      EXPECT_EQ(requests[0].kind, ShellRequest::SaveFile);
      EXPECT_EQ(requests[0].options.filter, kTextReportFilter);
      EXPECT_EQ(requests[0].options.default_ext, "txt");
      EXPECT_NE(requests[0].options.initial.find("Reports-"), std::string::npos);
      EXPECT_EQ(requests[1].kind, ShellRequest::Open);
      EXPECT_EQ(requests[1].options.initial, text);
    }
    const std::string bytes = ReadAll(text);
    const std::string expected = ReportTextFile(points, ReportLayout::kNewer, 4660, "", 0);
    // The search goes to the end of the second line, and only the text from there on is compared.
    // If either line break is missing the result is npos, and the assertion stops the test before
    // substr would throw.
    const size_t headEnd = bytes.find("\r\n", bytes.find("\r\n") + 2);
    ASSERT_NE(headEnd, std::string::npos);
    EXPECT_EQ(bytes.substr(headEnd), expected.substr(expected.find("\r\n", expected.find("\r\n") + 2)));
    {
      ScopedShellAnswers answers({std::optional<std::string>(lx)});
      Click(res::kSaveLxButton);
      // Unlike the text report, the LX file is not opened after saving, so there is just the one
      // request.
      ASSERT_EQ(answers.Requests().size(), 1u);
      EXPECT_EQ(answers.Requests()[0].options.filter, kLxFilter);
      EXPECT_EQ(answers.Requests()[0].options.default_ext, "lx");
    }
    const std::string lxBytes = ReadAll(lx);
    // Header by header: two records per point, the last pair flagged.
    const LxRecords records = WalkLxRecords(lxBytes);
    for (uint32_t id : records.ids) EXPECT_EQ(id, 4660u);
    // The walk over the headers must end exactly at the file's last byte, which rules out a cut
    // record or stray bytes after the last one.
    EXPECT_EQ(records.end, lxBytes.size());
    EXPECT_EQ(records.ids.size(), 2 * points.size());
    EXPECT_EQ(records.flags.empty() ? 0u : records.flags.back(), 0x80000000u);
    // A file that cannot be written says so and leaves the old one whole.
    {
      // The folder "missing" does not exist, so writing fails after the path was chosen; no
      // request to open the file may follow.
      ScopedShellAnswers answers({std::optional<std::string>(folder_ / "missing/x.txt")});
      Click(res::kSaveTextButton);
      EXPECT_EQ(answers.Requests().size(), 1u);
    }
    ASSERT_FALSE(boxes_.Texts().empty());
    EXPECT_EQ(boxes_.Texts().back(), kWriteErrorText);
    Close();
  });
}

}  // namespace
}  // namespace qv::test
