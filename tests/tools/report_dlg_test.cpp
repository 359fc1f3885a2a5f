// The oldest model's report viewer against an emulated oldest controller on a
// pseudo-terminal: newest first, every point read going to its sorted place,
// the dispatch file's name, filter and bytes, a failed page, and closing
// during a reading. The test body drives the viewer from a thread of its own
// while the window thread serves the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <thread>
#include <tuple>

#include "app/temp_folder.h"
#include "link/qvdrv_manager.h"
#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/report_dialog.h"
#include "emulator/point_generator.h"
#include "scanned_insertion.h"
#include "support/emulated_com_port.h"
#include "tools/report_cells.h"
#include "tools/report_dlg.h"
#include "tools/report_files.h"
#include "tools/report_sort.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Upper limit given to WaitUntil for steps that depend on the controller or the viewer's worker. A
// met condition ends the wait at once, so the size costs time only when a test fails.
constexpr int kWait = 20000;
// A one-digit id on purpose of the file extension: it has to come out padded, as 007, while the
// file's records carry the plain number 7.
constexpr uint32_t kControllerId = 7;

// Listed points of n generated ones: every code but 30.
size_t Listed(size_t n) { return n - (n + 1) / 32; }

// What tells two points read apart.
auto Identity(const QVDRV_Point_t& p) {
  const QVDRV_DateTime_t& t = p.Time;
  return std::make_tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, p.EventCode, p.Flags, p.Speed,
                         p.Counter1, p.Latitude);
}

// Keeps the order of the points, so comparing two results checks their sequence as well as their
// content.
std::vector<decltype(Identity(QVDRV_Point_t{}))> Identities(const std::vector<QVDRV_Point_t>& points) {
  std::vector<decltype(Identity(QVDRV_Point_t{}))> out;
  for (const auto& p : points) out.push_back(Identity(p));
  return out;
}

// Reads from the highest byte down, so bytes 0C 00 00 80 give 0x8000000C on a host of either byte
// order. The cast to uint8_t matters: a plain char of 0x80 may be negative and would fill the
// upper bits. Nothing checks the range here; the caller makes sure that the bytes exist.
uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The bits are gathered as an integer and copied into the double with memcpy, which keeps them
// exact; that is what allows the fields to be compared with plain equality later.
double LeDouble(const std::string& b, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

// Days since 30 December 1899, the time of day as the fraction.
double OleDate(const QVDRV_DateTime_t& t, int addMinutes) {
  using namespace std::chrono;
  const sys_days day{year{t.Year} / month{t.Month} / std::chrono::day{t.Day}};
  const sys_days epoch{year{1899} / December / std::chrono::day{30}};
  // The added minutes may push the time past midnight. 22:30 with 180 minutes gives 91800 seconds,
  // or 1.0625 days, and the sum below carries it to 01:30 of the next day without touching the
  // calendar date.
  const int64_t seconds = t.Hour * 3600 + t.Minute * 60 + t.Second + addMinutes * 60;
  return static_cast<double>((day - epoch).count()) + static_cast<double>(seconds) / 86400.0;
}

// Today in days since 30 December 1899.
double OleDaysNow() {
  using namespace std::chrono;
  const sys_days epoch{year{1899} / December / std::chrono::day{30}};
  return static_cast<double>((floor<days>(system_clock::now()) - epoch).count());
}

// Fixture that joins the emulated controller, the manager and the viewer. Each refers to the one
// before it: the manager reaches the controller through the terminal's path, and the viewer holds
// a raw pointer to the manager. They are therefore built in the order Controller, Open and dropped
// in reverse.
class OldestReportViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // The same path under which Controller plugs its terminal. It has to be in the environment
    // before Open makes the manager open its port.
    setenv("QV_COM1", (folder_ / "ttyQV1").c_str(), 1);
    mainWindow_.CreateMessageWindow();
  }
  void TearDown() override {
    // The viewer goes first because it holds a raw pointer to the manager, and the manager goes
    // before the terminal it talks to.
    viewer_.reset();
    manager_.reset();
    port_.reset();
    unsetenv("QV_COM1");
  }

  // Runs body as the user's thread while the window thread serves.
  void OnUser(const std::function<void()>& body) {
    // A failed ASSERT inside body leaves only body, so done is still set and the wait below ends.
    // The lambda captures locals by reference, so the thread must be joined before this method
    // returns.
    std::atomic<bool> done{false};
    std::thread user([&] {
      body();
      done = true;
    });
    // The wait comes before the join: the calling thread has to go on serving windows, since body
    // sends messages to them and a bare join would leave those unanswered.
    WaitUntil([&] { return done.load(); });
    user.join();
  }

  EmulatedComPort& Controller(uint32_t points, std::function<void(emu::EmulatorConfig&)> tune = {}) {
    emu::EmulatorConfig config = DefaultKeyController(0, 104, kControllerId);
    config.generatedPoints = points;
    // Runs after the defaults are filled in and before the emulator is built from config, so a
    // test can override the defaults and set faults that hold from the first exchange.
    if (tune) tune(config);
    port_ = std::make_unique<EmulatedComPort>(folder_ / "ttyQV1", config);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(port_->Plug());
    return *port_;
  }

  void Open(int32_t timeParam = 3, TimeOfDay bias = {true, 0}) {
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
    manager_->OpenPort();
    viewer_ = std::make_unique<CReportDlg>(manager_.get());
    viewer_->NotifyWnd = mainWindow_.GetSafeHwnd();
    viewer_->TimeParam = timeParam;
    viewer_->TimeBias = bias;
    ASSERT_TRUE(viewer_->Create());
  }
  HWND Hwnd() const { return viewer_->GetSafeHwnd(); }
  // Sends only the notification a button would send. It returns once the handler has run, while a
  // reading started by it goes on, so callers wait for the result. A check box does not change its
  // mark this way.
  void Click(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  int Rows() const { return ListGetItemCount(Hwnd(), res::kReportList); }
  std::string Caption() const { return GetWindowText(Hwnd()); }
  std::string Cell(int row, int column) const { return ListGetItemText(Hwnd(), res::kReportList, row, column); }
  bool ListShown() const { return IsWindowVisible(GetDlgItem(Hwnd(), res::kReportList)); }
  bool Idle() const { return viewer_->WorkerMode() == kModeIdle; }
  bool AnyProgressWindow() const {
    // Widgets may be touched only on the GUI thread, and the callers run on the user's thread. The
    // window is recognised by its title.
    return RunOnGuiThread([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Информация об отчетах")) return true;
      return false;
    });
  }
  // All three signs are needed, as the mode, the list and the progress window need not change at
  // the same moment. A failed reading leaves the list hidden, so this then runs to the limit and
  // returns false.
  bool WaitDone() { return WaitUntil([&] { return Idle() && ListShown() && !AnyProgressWindow(); }, kWait); }
  void ReadNew() {
    // Clears the caption left by an earlier reading; otherwise a second call would find the
    // expected text at once and go on before the new reading had finished.
    SetWindowText(Hwnd(), "");
    Click(res::kReadNewButton);
    ASSERT_TRUE(WaitUntil([&] { return Caption() == "Просмотр новых отчетов"; }, kWait));
    ASSERT_TRUE(WaitDone());
  }
  void ClickColumn(int column) {
    NMLISTVIEW lv;
    lv.hdr.hwndFrom = GetDlgItem(Hwnd(), res::kReportList);
    lv.hdr.idFrom = res::kReportList;
    lv.hdr.code = LVN_COLUMNCLICK;
    lv.iSubItem = column;
    SendMessage(Hwnd(), WM_NOTIFY, res::kReportList, reinterpret_cast<LPARAM>(&lv));
    // The refill may be over before the first look at the mode, so an idle viewer is accepted too;
    // the wait after it covers the rest.
    ASSERT_TRUE(WaitUntil([&] { return viewer_->WorkerMode() == kModeRefill || Idle(); }, kWait));
    ASSERT_TRUE(WaitDone());
  }
  std::string Tip(int row) {
    // Starts out empty, so a viewer that writes no tip yields an empty string. The buffer can be
    // local because the message is handled before SendMessage returns.
    char text[256] = {};
    NMLVGETINFOTIP tip;
    tip.hdr.hwndFrom = GetDlgItem(Hwnd(), res::kReportList);
    tip.hdr.idFrom = res::kReportList;
    tip.hdr.code = LVN_GETINFOTIP;
    tip.pszText = text;
    tip.cchTextMax = sizeof text;
    tip.iItem = row;
    SendMessage(Hwnd(), WM_NOTIFY, res::kReportList, reinterpret_cast<LPARAM>(&tip));
    return text;
  }
  // Every row shows the point at its index.
  void ExpectRowsArePoints() {
    // The row count is checked in full, the cells only in every 37th row to keep the test quick:
    // for 291 rows these are rows 0, 37 and so on up to 259.
    const auto points = viewer_->Points();
    ASSERT_EQ(Rows(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); i += 37) {
      const auto cells = ReportRowCells(points[i], viewer_->DisplayOffset(), ReportLayout::kOldest);
      for (int c = 0; c < kOldestReportColumns; ++c) ASSERT_EQ(Cell(static_cast<int>(i), c), cells[c]) << i << " " << c;
    }
  }

  // Declared first and so destroyed last, after everything that uses paths inside it.
  TempFolder folder_;
  ScopedMessageBoxAnswers boxes_;
  RecordingWindow mainWindow_;
  std::unique_ptr<EmulatedComPort> port_;
  std::unique_ptr<QVDRVManager> manager_;
  std::unique_ptr<CReportDlg> viewer_;
};

TEST_F(OldestReportViewer, ListsTheNewestFirstAndTheFirstClickOnTimeSortsAscending) {
  // Codes repeat every 32 points and code 30 is not listed. Among 300 points it occurs nine times,
  // at 30, 62 and on to 286, which leaves 291 rows.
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
    // Direction 1 is descending and 0 ascending; on the time column 1 puts the newest on top.
    EXPECT_EQ(viewer_->SortDirection(), 1);

    ReadNew();
    auto points = viewer_->Points();
    ASSERT_EQ(points.size(), Listed(300));
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(PointSeconds(points[i - 1].Time), PointSeconds(points[i].Time));
    ExpectRowsArePoints();
    // The oldest model's names and five inputs and outputs.
    bool res1 = false;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].EventCode != 28) continue;
      EXPECT_EQ(Cell(static_cast<int>(i), 1), "RES1");
      res1 = true;
    }
    // Proves that the loop met at least one point with code 28; without it the name check could
    // pass by never running.
    EXPECT_TRUE(res1);
    EXPECT_EQ(Cell(0, 7).size(), 5u);
    EXPECT_EQ(Cell(0, 12).size(), 5u);
    // Each span stays with its point: the time from the point read before,
    // which is the next one in the list; the first one read has none.
    const auto spans = viewer_->Spans();
    ASSERT_EQ(spans.size(), points.size());
    // The bound leaves out the last row, which has no next one, and writing it as i + 1 keeps an
    // empty list from wrapping around.
    for (size_t i = 0; i + 1 < points.size(); i += 23) {
      EXPECT_EQ(spans[i], PointSeconds(points[i].Time) - PointSeconds(points[i + 1].Time)) << i;
      EXPECT_EQ(Tip(static_cast<int>(i)), SpanTipText(spans[i]));
    }
    EXPECT_EQ(spans.back(), 0);
    EXPECT_EQ(Tip(static_cast<int>(points.size()) - 1), "Время от предыдущего отчета: 00:00:00");

    // The list is already sorted by this column, so the click turns the direction from 1 to 0
    // instead of choosing a new column.
    ClickColumn(0);
    EXPECT_EQ(viewer_->SortDirection(), 0);
    points = viewer_->Points();
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LE(PointSeconds(points[i - 1].Time), PointSeconds(points[i].Time));
    ExpectRowsArePoints();
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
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
    // Reading does not acknowledge the points, so the controller delivers the same 400 again and
    // the two orders can be compared.
    ReadNew();
    const auto read = viewer_->Points();
    ASSERT_EQ(read.size(), Listed(400));
    // k counts listed points while i counts generated ones. They part at each code 30: point 30 is
    // skipped and point 31 is expected at read[30].
    size_t k = 0;
    for (uint32_t i = 0; i < 400; ++i) {
      if (i % 32 == 30) continue;
      EXPECT_EQ(read[k++].EventCode, static_cast<int32_t>(i % 32));
    }
    EXPECT_EQ(Identities(newestFirst), Identities(ScannedIn(read, 0, true)));

    // The entries depend on their order: a click on another column starts at direction 0, a second
    // click on the same one turns it to 1. Moving or removing an entry can change the direction
    // the next one leaves.
    const struct {
      int click;      // column clicked before the reading
      int direction;  // the order it leaves
    } orders[] = {{6, 0}, {6, 1}, {1, 0}, {1, 1}, {7, 0}, {14, 0}, {11, 0}, {11, 1}, {19, 0}};
    for (const auto& o : orders) {
      // The direction is the last digit, so each entry has its own trace number: 61 is column 6
      // descending, 140 is column 14 ascending.
      SCOPED_TRACE(o.click * 10 + o.direction);
      ClickColumn(o.click);
      ASSERT_EQ(viewer_->SortColumn(), o.click);
      ASSERT_EQ(viewer_->SortDirection(), o.direction);
      ReadNew();
      EXPECT_EQ(Identities(viewer_->Points()), Identities(ScannedIn(read, o.click, o.direction != 0)));
      ExpectRowsArePoints();
    }
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
  });
}

TEST_F(OldestReportViewer, TheDispatchFileCarriesTheControllerIdAndThePointTimePlusTheOffset) {
  // The id is padded to three digits but never cut: 7 becomes 007, while 4660 keeps all four.
  EXPECT_EQ(DolmetFilter(7), "Формат Dolmet (*.007)|*.007|Все файлы|*.*||");
  EXPECT_EQ(DolmetFilter(4660), "Формат Dolmet (*.4660)|*.4660|Все файлы|*.*||");
  Controller(70);
  OnUser([&] {
    Open(1, TimeOfDay{true, 3 * 3600});  // "Локальное" +03:00
    // The bias is given in seconds and the offset comes out in minutes: 10800 seconds are 180
    // minutes.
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
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A full day of slack below today's UTC date, so that a local time behind UTC, or midnight
    // passing during the test, still satisfies the checks.
    const double yesterday = OleDaysNow() - 1;
    size_t at = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      const QVDRV_Point_t& p = points[i];
      // Must hold before the fixed part is read, because the helpers index the string without a
      // check. A record is 80 bytes followed by its text.
      ASSERT_LE(at + 80, bytes.size());
      EXPECT_EQ(Le32(bytes, at + 0), kControllerId);
      EXPECT_EQ(Le32(bytes, at + 4), 0u);
      // The file adds the offset to the point time, while the list above subtracts it.
      EXPECT_DOUBLE_EQ(LeDouble(bytes, at + 8), OleDate(p.Time, 180));
      EXPECT_GT(LeDouble(bytes, at + 16), yesterday);  // written now, UTC and local
      EXPECT_GT(LeDouble(bytes, at + 24), yesterday);
      // The last record alone has the top bit set as well.
      EXPECT_EQ(Le32(bytes, at + 32), i + 1 == points.size() ? 0x8000000Cu : 0x0000000Cu);
      EXPECT_EQ(Le32(bytes, at + 36), 0u);
      EXPECT_EQ(LeDouble(bytes, at + 40), p.Longitude);
      EXPECT_EQ(LeDouble(bytes, at + 48), p.Latitude);
      EXPECT_EQ(LeDouble(bytes, at + 56), static_cast<double>(p.Course));
      EXPECT_EQ(LeDouble(bytes, at + 64), static_cast<double>(p.Speed));
      EXPECT_EQ(Le32(bytes, at + 72), 1000u);
      // Flags bits 0 to 4 are the inputs and 5 to 9 the outputs. Flags of 0x21 give 1 0 0 0 0 for
      // both.
      const auto bit = [&](int b) { return std::to_string((p.Flags >> b) & 1); };
      // The length field counts bytes after the conversion. In code page 1251 each Cyrillic letter
      // takes one byte, so the text is 40 bytes and the record 120; in UTF-8 the text would take
      // 51.
      const std::string text = Utf8ToCp1251("(Q-S) Входы: " + bit(0) + " " + bit(1) + " " + bit(2) + " " + bit(3) +
                                            " " + bit(4) + " Выходы: " + bit(5) + " " + bit(6) + " " + bit(7) + " " +
                                            bit(8) + " " + bit(9));
      ASSERT_EQ(Le32(bytes, at + 76), text.size());
      EXPECT_EQ(bytes.substr(at + 80, text.size()), text);
      at += 80 + text.size();
    }
    // No bytes may follow the last record.
    EXPECT_EQ(at, bytes.size());
    // A file that cannot be written says so.
    {
      ScopedShellAnswers answers({std::optional<std::string>(folder_ / "missing/x.007")});
      Click(res::kSaveDolmetButton);
    }
    ASSERT_FALSE(boxes_.Texts().empty());
    EXPECT_EQ(boxes_.Texts().back(), kWriteErrorText);
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
  });
}

TEST_F(OldestReportViewer, AFailedPageFailsTheReadingAndClosingStillEndsIt) {
  Controller(2000, [](emu::EmulatorConfig& c) { c.faults.silentAfterPages = 1; });
  OnUser([&] {
    Open();
    // A bare click, because ReadNew would wait for the caption that only a completed reading sets.
    Click(res::kReadNewButton);
    // The first page came, the second did not: the rows are gone, the points
    // stay, the list stays hidden under the open progress window and the
    // mode stays for a new attempt.
    ASSERT_TRUE(WaitUntil([&] { return port_->Stats().pointRequests >= 2 && !viewer_->Points().empty() && Rows() == 0; },
                          kWait));
    EXPECT_LT(viewer_->Points().size(), Listed(2000));
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(viewer_->WorkerMode(), kModeReadNew);
    EXPECT_TRUE(AnyProgressWindow());
    EXPECT_NE(Caption(), "Просмотр новых отчетов");
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
    EXPECT_FALSE(AnyProgressWindow());
  });
}

TEST_F(OldestReportViewer, RealTimeInsertsNewPointsAtTheirPlace) {
  Controller(20);
  OnUser([&] {
    Open();
    // The mark is set by hand first, since the click sends only the notification and does not
    // toggle the box.
    CheckDlgButton(Hwnd(), res::kRealTimeCheck, BST_CHECKED);
    Click(res::kRealTimeCheck);
    ASSERT_TRUE(WaitUntil([&] { return Caption() == "Просмотр отчетов в режиме реального времени"; }, kWait));
    EXPECT_EQ(viewer_->Points().size(), Listed(20));
    port_->With([](emu::ControllerEmulator& e) {
      // Positions 20 to 25 stop short of code 30, so all six are listed and the count goes from 20
      // to 26.
      for (uint32_t i = 20; i < 26; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() == Listed(26); }, kWait));
    EXPECT_EQ(viewer_->Points().front().Counter1, 25u);  // newest first
    ExpectRowsArePoints();
    CheckDlgButton(Hwnd(), res::kRealTimeCheck, BST_UNCHECKED);
    Click(res::kRealTimeCheck);
    // Checked without a wait: the viewer has to be idle by the time the click returns.
    EXPECT_TRUE(Idle());
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
  });
}

// A page without points is no failure: it ends the reading.
TEST_F(OldestReportViewer, AnEmptyPageEndsTheReading) {
  Controller(50, [](emu::EmulatorConfig& c) { c.faults.emptyPages = true; });
  OnUser([&] {
    Open();
    ReadNew();
    EXPECT_TRUE(viewer_->Points().empty());
    // A single request shows that the empty page was neither asked for again nor followed by
    // another.
    EXPECT_EQ(port_->Stats().pointRequests, 1);
    Click(IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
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
      // Points already there and a progress window still open mean that the close below lands in
      // the middle of the reading.
      ASSERT_TRUE(WaitUntil([&] { return viewer_->Points().size() > 0 && AnyProgressWindow(); }, kWait));
      path.close(Hwnd());
      ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
      // Fewer points than the controller holds show that the reading was cut and did not simply
      // finish first.
      EXPECT_LT(viewer_->Points().size(), Listed(20000));
      EXPECT_FALSE(AnyProgressWindow());
    });
    // The next round replaces the terminal before it makes a new manager and viewer, so the old
    // ones must be gone by then, in the same order as in TearDown.
    viewer_.reset();
    manager_.reset();
    port_.reset();
  }
}

}  // namespace
}  // namespace qv::test
