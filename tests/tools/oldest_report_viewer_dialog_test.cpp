// The oldest model's report viewer against an emulated oldest controller on a
// pseudo-terminal: newest first, every point read going to its sorted place,
// the dispatch file's name, filter and bytes, a failed page, and closing
// during a reading. The test body drives the viewer from a thread of its own
// while the window thread serves the dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <tuple>

#include "emulator/point_generator.h"
#include "platform/codepage.h"
#include "platform/shell.h"
#include "report_test_support.h"
#include "scanned_insertion.h"
#include "tools/oldest_report_viewer_dialog.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"
#include "tools/report_sort.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

constexpr uint32_t kControllerId = 7;

// What tells two points read apart.
auto Identity(const QVDRV_Point_t& p) {
  const QVDRV_DateTime_t& t = p.Time;
  return std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, p.EventCode, p.Flags, p.Speed, p.Counter1,
                         p.Latitude);
}

std::vector<decltype(Identity(QVDRV_Point_t{}))> Identities(const std::vector<QVDRV_Point_t>& points) {
  std::vector<decltype(Identity(QVDRV_Point_t{}))> out;
  for (const auto& p : points) out.push_back(Identity(p));
  return out;
}

class OldestReportViewer : public ReportViewerTest<CReportDlg> {
 protected:
  using Base = ReportViewerTest<CReportDlg>;

  EmulatedComPort& Controller(uint32_t points, std::function<void(emu::EmulatorConfig&)> tune = {}) {
    return PlugController(DefaultKeyController(0, 104, kControllerId), points, tune);
  }

  void ClickColumn(int column) {
    Base::ClickColumn(column);
    ASSERT_TRUE(WaitUntil([&] { return viewer_->WorkerMode() == kModeRefill || Idle(); }, kWait));
    ASSERT_TRUE(WaitDone());
  }
  // Every row shows the point at its index.
  void ExpectRowsArePoints() {
    const auto points = viewer_->Points();
    ASSERT_EQ(Rows(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); i += 37) {
      const auto cells = ReportRowCells(points[i], viewer_->DisplayOffset(), ReportLayout::kOldest);
      for (int c = 0; c < kOldestReportColumns; ++c) ASSERT_EQ(Cell(static_cast<int>(i), c), cells[c]) << i << " " << c;
    }
  }
};

TEST_F(OldestReportViewer, ListsTheNewestFirstAndTheFirstClickOnTimeSortsAscending) {
  Controller(300);
  OnUser([&] {
    Open();
    EXPECT_EQ(ListGetColumnCount(Hwnd(), res::kReportList), 20);
    for (int id : {res::kShowMapButton, res::kFirstPageButton, res::kPreviousPageButton, res::kNextPageButton,
                   res::kLastPageButton, res::kPagerText})
      EXPECT_FALSE(IsWindow(GetDlgItem(Hwnd(), id))) << id;
    EXPECT_TRUE(IsWindow(GetDlgItem(Hwnd(), IDCANCEL)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Hwnd(), IDCANCEL)));
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kSaveDolmetButton), "Сохранить в формате Dolmet");
    EXPECT_EQ(viewer_->SortColumn(), 0);
    EXPECT_EQ(viewer_->SortDirection(), 1);

    ReadNew();
    auto points = viewer_->Points();
    ASSERT_EQ(points.size(), Listed(300));
    for (size_t i = 1; i < points.size(); ++i)
      EXPECT_GE(PointSeconds(points[i - 1].Time), PointSeconds(points[i].Time));
    ExpectRowsArePoints();
    // The oldest model's names and five inputs and outputs.
    bool res1 = false;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].EventCode != 28) continue;
      EXPECT_EQ(Cell(static_cast<int>(i), 1), "RES1");
      res1 = true;
    }
    EXPECT_TRUE(res1);
    EXPECT_EQ(Cell(0, 7).size(), 5u);
    EXPECT_EQ(Cell(0, 12).size(), 5u);
    // Each span stays with its point: the time from the point read before,
    // which is the next one in the list; the first one read has none.
    const auto spans = viewer_->Spans();
    ASSERT_EQ(spans.size(), points.size());
    for (size_t i = 0; i + 1 < points.size(); i += 23) {
      EXPECT_EQ(spans[i], PointSeconds(points[i].Time) - PointSeconds(points[i + 1].Time)) << i;
      EXPECT_EQ(Tip(static_cast<int>(i)), SpanTipText(spans[i]));
    }
    EXPECT_EQ(spans.back(), 0);
    EXPECT_EQ(Tip(static_cast<int>(points.size()) - 1), "Время от предыдущего отчета: 00:00:00");

    ClickColumn(0);
    EXPECT_EQ(viewer_->SortDirection(), 0);
    points = viewer_->Points();
    for (size_t i = 1; i < points.size(); ++i)
      EXPECT_LE(PointSeconds(points[i - 1].Time), PointSeconds(points[i].Time));
    ExpectRowsArePoints();
    Close();
  });
  // Reading leaves the reports new for the controller.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Ring().Unread(), 300u); });
}

TEST_F(OldestReportViewer, EachPointReadGoesToItsPlaceInTheCurrentOrder) {
  Controller(400);
  OnUser([&] {
    Open();
    ReadNew();
    const auto newestFirst = viewer_->Points();
    // Time ascending appends: the list is the reading order.
    ClickColumn(0);
    ReadNew();
    const auto read = viewer_->Points();
    ASSERT_EQ(read.size(), Listed(400));
    ExpectGeneratedCodes(read, 400);
    EXPECT_EQ(Identities(newestFirst), Identities(ScannedIn(read, 0, true)));

    const struct {
      int click;      // column clicked before the reading
      int direction;  // the order it leaves
    } orders[] = {{6, 0}, {6, 1}, {1, 0}, {1, 1}, {7, 0}, {14, 0}, {11, 0}, {11, 1}, {19, 0}};
    for (const auto& o : orders) {
      SCOPED_TRACE(o.click * 10 + o.direction);
      ClickColumn(o.click);
      ASSERT_EQ(viewer_->SortColumn(), o.click);
      ASSERT_EQ(viewer_->SortDirection(), o.direction);
      ReadNew();
      EXPECT_EQ(Identities(viewer_->Points()), Identities(ScannedIn(read, o.click, o.direction != 0)));
      ExpectRowsArePoints();
    }
    Close();
  });
}

TEST_F(OldestReportViewer, TheDispatchFileCarriesTheControllerIdAndThePointTimePlusTheOffset) {
  EXPECT_EQ(DolmetFilter(7), "Формат Dolmet (*.007)|*.007|Все файлы|*.*||");
  EXPECT_EQ(DolmetFilter(4660), "Формат Dolmet (*.4660)|*.4660|Все файлы|*.*||");
  Controller(70);
  OnUser([&] {
    Open(1, TimeOfDay{true, 3 * 3600});  // "Локальное" +03:00
    EXPECT_EQ(viewer_->DisplayOffset(), 180);
    ReadNew();
    const auto points = viewer_->Points();
    ASSERT_EQ(points.size(), Listed(70));
    // The list shows the point time minus the offset.
    EXPECT_EQ(Cell(0, 0), TimeCell(points[0], 180));
    const std::string path = folder_ / "track.007";
    {
      ScopedShellAnswers answers({std::optional<std::string>(path)});
      Click(res::kSaveDolmetButton);
      const auto requests = answers.Requests();
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].kind, ShellRequest::SaveFile);
      EXPECT_EQ(requests[0].options.filter, "Формат Dolmet (*.007)|*.007|Все файлы|*.*||");
      EXPECT_EQ(requests[0].options.default_ext, "007");
      EXPECT_TRUE(std::regex_search(requests[0].options.initial, std::regex("/[0-9]{8}\\.007$")))
          << requests[0].options.initial;
    }
    const std::string bytes = ReadAll(path);
    const double yesterday = OleDaysNow() - 1;
    size_t at = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      const QVDRV_Point_t& p = points[i];
      ASSERT_LE(at + 80, bytes.size());
      EXPECT_EQ(Le32(bytes, at + 0), kControllerId);
      EXPECT_EQ(Le32(bytes, at + 4), 0u);
      EXPECT_DOUBLE_EQ(LeDouble(bytes, at + 8), OleDate(p.Time, 180));
      EXPECT_GT(LeDouble(bytes, at + 16), yesterday);  // written now, UTC and local
      EXPECT_GT(LeDouble(bytes, at + 24), yesterday);
      EXPECT_EQ(Le32(bytes, at + 32), i + 1 == points.size() ? 0x8000000Cu : 0x0000000Cu);
      EXPECT_EQ(Le32(bytes, at + 36), 0u);
      EXPECT_EQ(LeDouble(bytes, at + 40), p.Longitude);
      EXPECT_EQ(LeDouble(bytes, at + 48), p.Latitude);
      EXPECT_EQ(LeDouble(bytes, at + 56), static_cast<double>(p.Course));
      EXPECT_EQ(LeDouble(bytes, at + 64), static_cast<double>(p.Speed));
      EXPECT_EQ(Le32(bytes, at + 72), 1000u);
      const auto bit = [&](int b) { return std::to_string((p.Flags >> b) & 1); };
      const std::string text = Utf8ToCp1251("(Q-S) Входы: " + bit(0) + " " + bit(1) + " " + bit(2) + " " + bit(3) +
                                            " " + bit(4) + " Выходы: " + bit(5) + " " + bit(6) + " " + bit(7) + " " +
                                            bit(8) + " " + bit(9));
      ASSERT_EQ(Le32(bytes, at + 76), text.size());
      EXPECT_EQ(bytes.substr(at + 80, text.size()), text);
      at += 80 + text.size();
    }
    EXPECT_EQ(at, bytes.size());
    // A file that cannot be written says so.
    {
      ScopedShellAnswers answers({std::optional<std::string>(folder_ / "missing/x.007")});
      Click(res::kSaveDolmetButton);
    }
    ASSERT_FALSE(boxes_.Texts().empty());
    EXPECT_EQ(boxes_.Texts().back(), kWriteErrorText);
    Close();
  });
}

TEST_F(OldestReportViewer, AFailedPageFailsTheReadingAndClosingStillEndsIt) {
  Controller(2000, [](emu::EmulatorConfig& c) { c.faults.silentAfterPages = 1; });
  OnUser([&] {
    Open();
    Click(res::kReadNewButton);
    // The first page came, the second did not: once the reading has failed
    // the rows are gone, the points stay, the list stays hidden under the
    // open progress window and the mode stays for a new attempt.
    ASSERT_TRUE(WaitUntil(
        [&] {
          return port_->Stats().pointRequests >= 2 && !viewer_->Points().empty() &&
                 Caption() == res::kReadingFailedCaption;
        },
        kWait));
    EXPECT_EQ(Rows(), 0);
    EXPECT_LT(viewer_->Points().size(), Listed(2000));
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(viewer_->WorkerMode(), kModeReadNew);
    EXPECT_TRUE(AnyProgressWindow());
    Close();
    EXPECT_FALSE(AnyProgressWindow());
  });
}

TEST_F(OldestReportViewer, RealTimeInsertsNewPointsAtTheirPlace) {
  Controller(20);
  OnUser([&] {
    Open();
    RealTime(true);
    ASSERT_TRUE(ShowsRealTime());
    EXPECT_EQ(viewer_->Points().size(), Listed(20));
    port_->With([](emu::ControllerEmulator& e) {
      for (uint32_t i = 20; i < 26; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    // The rows follow the points on the window thread.
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(26) && Rows() == int(Listed(26)); }, kWait));
    EXPECT_EQ(viewer_->Points().front().Counter1, 25u);  // newest first
    ExpectRowsArePoints();
    RealTime(false);
    EXPECT_TRUE(Idle());
    Close();
  });
}

// A page without points is no failure: it ends the reading.
TEST_F(OldestReportViewer, AnEmptyPageEndsTheReading) {
  Controller(50, [](emu::EmulatorConfig& c) { c.faults.emptyPages = true; });
  OnUser([&] {
    Open();
    ReadNew();
    EXPECT_TRUE(viewer_->Points().empty());
    EXPECT_EQ(port_->Stats().pointRequests, 1);
    Close();
  });
}

// A long reading (a paced line) is cut by each close path within its page.
TEST_F(OldestReportViewer, ClosingDuringALongReadingEndsIt) {
  const struct {
    const char* name;
    std::function<void(HWND)> close;
  } paths[] = {
      {"button", [](HWND d) { SendMessage(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }},
      {"close box", [](HWND d) { SendMessage(d, WM_CLOSE, 0, 0); }},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    Controller(20000);
    OnUser([&] {
      Open();
      Click(res::kReadNewButton);
      ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() > 0 && AnyProgressWindow(); }, kWait));
      path.close(Hwnd());
      ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
      EXPECT_LT(viewer_->Points().size(), Listed(20000));
      EXPECT_FALSE(AnyProgressWindow());
    });
    viewer_.reset();
    manager_.reset();
    port_.reset();
  }
}

}  // namespace
}  // namespace qv::test
