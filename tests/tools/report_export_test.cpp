// The report export against an emulated controller on a pseudo-terminal:
// the exporter's reading, file and acknowledgement, and the export dialog
// around it (folder, counts, closing), with a controller that goes on
// recording, goes silent, cannot be written for or sits behind the server.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "emulator/point_generator.h"
#include "engine/commands.h"
#include "engine/device.h"
#include "fake_server/fake_relay_server.h"
#include "fake_server/server_scripts.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "report_test_support.h"
#include "resources/export_dialog.h"
#include "support/file_write_log.h"
#include "support/server_selection.h"
#include "tools/report_export_dialog.h"
#include "tools/report_exporter.h"
#include "tools/report_files.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;
namespace res = resources;

constexpr uint32_t kControllerId = 4660;
constexpr uint32_t kRing = 41340;  // the ring of type 5, firmware 1.04, small flash

// Generated points of positions [from, to) that are listed: every code but 30.
size_t Listed(uint32_t from, uint32_t to) {
  size_t n = 0;
  for (uint32_t i = from; i < to; ++i) n += i % 32 != 30;
  return n;
}

SYSTEMTIME Time(WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  return t;
}

WritingTimes FixedWritingTimes() { return {Time(15, 7, 20, 30), Time(15, 10, 20, 30)}; }

// Names made from the times in order, the last one repeated.
class NameTimes {
 public:
  explicit NameTimes(std::vector<SYSTEMTIME> times) : times_(std::move(times)) {}
  SYSTEMTIME Next() {
    std::lock_guard lock(mutex_);
    const SYSTEMTIME t = times_[std::min(next_, times_.size() - 1)];
    ++next_;
    return t;
  }

 private:
  std::mutex mutex_;
  std::vector<SYSTEMTIME> times_;
  size_t next_ = 0;
};

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class ReportExport : public EmulatedControllerToolTest {
 protected:
  void SetUp() override {
    EmulatedControllerToolTest::SetUp();
    owner_.CreateMessageWindow();
    ASSERT_EQ(mkdir(inbox_.c_str(), 0755), 0);
  }
  void TearDown() override {
    dialog_.reset();
    if (manager_) manager_->DisconnectServer();
    EmulatedControllerToolTest::TearDown();
  }

  EmulatedComPort& Controller(uint32_t points, std::function<void(emu::EmulatorConfig&)> tune = {}) {
    return PlugController(DefaultKeyController(5, 104, kControllerId), points, tune);
  }
  std::unique_ptr<CReportExporter> Exporter() {
    auto exporter = std::make_unique<CReportExporter>(manager_.get(), owner_.GetSafeHwnd());
    exporter->SetWritingClock(FixedWritingTimes);
    return exporter;
  }

  // The dialog, modeless, on folder.
  void Open(const std::string& folder, CReportExporter::NameClock names = {}) {
    dialog_ = std::make_unique<CExportRepotsDlg>(folder, manager_.get(), HWND{});
    dialog_->SetClocks(std::move(names), FixedWritingTimes);
    ASSERT_TRUE(dialog_->Create());
  }
  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  void Click(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::string State() const { return GetDlgItemText(Hwnd(), res::kExportStateText); }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(Hwnd(), id)); }
  // Presses "Считать" and waits for that export and a fresh count after it.
  void ExportOnce() {
    const int before = dialog_->ExportsDone();
    Click(res::kExportButton);
    ASSERT_TRUE(WaitUntil([&] { return dialog_->ExportsDone() == before + 1; }, kWait));
    ASSERT_TRUE(WaitUntil([&] { return Enabled(res::kExportButton) && Enabled(res::kInboxBrowseButton); }, kWait));
  }
  // Presses "Считать"; whether the first points read are then counted.
  bool ExportStarted() {
    Click(res::kExportButton);
    return WaitUntil([&] { return State().rfind("Считано точек: ", 0) == 0; }, kWait);
  }
  // The line paced to 115200 baud, plugged again; whether it plugged.
  bool PacedLine() {
    port_->SetThrottle(115200);
    port_->Unplug();
    return port_->Plug();
  }
  void Close() {
    Click(IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, kWait));
  }

  std::vector<emu::AckRecord> Acks() {
    std::vector<emu::AckRecord> acks;
    port_->With([&](emu::ControllerEmulator& e) { acks = e.Acks(); });
    return acks;
  }
  // The acknowledgements once n of them reached the controller.
  std::vector<emu::AckRecord> AcksOnceThere(size_t n) {
    WaitUntil([&] { return Acks().size() >= n; }, kWait);
    return Acks();
  }
  emu::PointRing Ring() {
    std::optional<emu::PointRing> ring;
    port_->With([&](emu::ControllerEmulator& e) { ring = e.Ring(); });
    return *ring;
  }
  std::string OnlyLxFile() {
    const auto files = FilesIn(inbox_);
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : inbox_ + "/" + files[0];
  }

  std::string inbox_ = folder_ / "Inbox";
  RecordingWindow owner_;
  std::unique_ptr<CExportRepotsDlg> dialog_;
};

// ---- the exporter ----

// Every page tells the running count and the total; the file holds what was
// read and the acknowledgement goes up to the position behind it, into the
// ring where the reading wraps.
TEST_F(ReportExport, ReadsEveryUnreadReportWritesThemAndAcknowledgesUpToThem) {
  const struct {
    uint32_t start;  // the ring's read position before the points were recorded
    uint32_t points;
    uint32_t ack;
  } cases[] = {
      {0, 2000, 2000},
      {kRing - 100, 300, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Controller(0);
    port_->With([&](emu::ControllerEmulator& e) {
      e.Ring().Restart(c.start);
      for (uint32_t i = 0; i < c.points; ++i) e.RecordPoint(emu::GeneratedPoint(i));
    });
    Connect();
    owner_.Clear();
    OnUser([&] {
      auto exporter = Exporter();
      EXPECT_EQ(exporter->GetNewReportCount(), static_cast<int32_t>(c.points));
      ASSERT_TRUE(exporter->ReadNewPoints(-1));
      const auto points = exporter->Points();
      ASSERT_EQ(points.size(), Listed(0, c.points));
      ExpectGeneratedCodes(points, c.points);
      const auto pages = owner_.Records(WM_QV_POINTS);
      ASSERT_EQ(static_cast<int>(pages.size()), port_->Stats().pointRequests);
      EXPECT_GT(pages.size(), 1u);
      for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].lParam, static_cast<LPARAM>(c.points));
        if (i > 0) {
          EXPECT_GT(pages[i].wParam, pages[i - 1].wParam);
        }
      }
      EXPECT_EQ(pages.back().wParam, c.points);

      ASSERT_TRUE(exporter->WriteLxFile(inbox_));
      EXPECT_EQ(exporter->WrittenPath(), OnlyLxFile());
      EXPECT_EQ(ReadAll(exporter->WrittenPath()), LxFile(points, kControllerId, FixedWritingTimes));
      EXPECT_TRUE(Acks().empty());  // nothing before the file is there
      ASSERT_TRUE(exporter->ConfirmPointsRead());
      const auto acks = AcksOnceThere(1);
      ASSERT_EQ(acks.size(), 1u);
      EXPECT_EQ(acks[0].pointer, c.ack);
      EXPECT_EQ(acks[0].server, 0);
      EXPECT_EQ(Ring().Unread(), 0u);
      EXPECT_EQ(exporter->GetNewReportCount(), 0);
      EXPECT_FALSE(exporter->ConfirmPointsRead());  // once per reading
    });
    EXPECT_EQ(Acks().size(), 1u);
    std::filesystem::remove(OnlyLxFile());
    manager_.reset();
    port_.reset();
  }
}

// Points recorded while the pages are read are neither in the file nor
// acknowledged, whatever the status says by then.
TEST_F(ReportExport, PointsRecordedDuringTheReadingStayUnread) {
  Controller(1500);
  std::vector<emu::EmuPoint> later;
  for (uint32_t i = 1500; i < 2200; ++i) later.push_back(emu::GeneratedPoint(i));
  port_->With([&](emu::ControllerEmulator& e) { e.RecordAfterPage(1, later); });
  Connect();
  OnUser([&] {
    auto exporter = Exporter();
    ASSERT_TRUE(exporter->ReadNewPoints(-1));
    ASSERT_TRUE(exporter->WriteLxFile(inbox_));
    ASSERT_TRUE(exporter->ConfirmPointsRead());
    const auto acks = AcksOnceThere(1);
    ASSERT_EQ(acks.size(), 1u);
    const uint32_t acked = acks[0].pointer;
    EXPECT_GE(acked, 1500u);
    EXPECT_LT(acked, 2200u);
    EXPECT_EQ(exporter->Points().size(), Listed(0, acked));
    EXPECT_EQ(Ring().Read(), acked);
    EXPECT_EQ(Ring().Unread(), 2200u - acked);
  });
}

// A page without points before the total ends the reading: what was read
// is written and acknowledged up to it, and nothing loops.
TEST_F(ReportExport, APageWithoutPointsEndsTheReading) {
  const struct {
    int emptyAfter;
    uint32_t pointRequests;
  } cases[] = {{0, 1}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.emptyAfter);
    Controller(3000, [&](emu::EmulatorConfig& config) { config.faults.emptyAfterPages = c.emptyAfter; });
    Connect();
    OnUser([&] {
      auto exporter = Exporter();
      ASSERT_TRUE(exporter->ReadNewPoints(-1));
      EXPECT_EQ(port_->Stats().pointRequests, static_cast<int>(c.pointRequests));
      ASSERT_TRUE(exporter->WriteLxFile(inbox_));
      ASSERT_TRUE(exporter->ConfirmPointsRead());
      const auto acks = AcksOnceThere(1);
      ASSERT_EQ(acks.size(), 1u);
      EXPECT_EQ(exporter->Points().size(), Listed(0, acks[0].pointer));
      EXPECT_EQ(c.emptyAfter == 0, acks[0].pointer == 0u);
      EXPECT_LT(acks[0].pointer, 3000u);
    });
    std::filesystem::remove(OnlyLxFile());
    manager_.reset();
    port_.reset();
  }
}

// An .lx of the same name is never replaced: the name is made again in the
// next second. A file that cannot be made says so and leaves nothing.
TEST_F(ReportExport, AFileIsNeverReplacedAndAFailedOneLeavesNothing) {
  Controller(40);
  Connect();
  OnUser([&] {
    auto exporter = Exporter();
    ASSERT_TRUE(exporter->ReadNewPoints(-1));
    NameTimes names({Time(15, 10, 20, 30), Time(15, 10, 20, 30), Time(15, 10, 20, 31)});
    exporter->SetNameClock([&] { return names.Next(); });
    const std::string kept = inbox_ + "/15102030.lx";
    WriteAll(kept, "the map program's");
    ASSERT_TRUE(exporter->WriteLxFile(inbox_));
    EXPECT_EQ(exporter->WrittenPath(), inbox_ + "/15102031.lx");
    EXPECT_EQ(ReadAll(kept), "the map program's");
    EXPECT_EQ(FilesIn(inbox_), (std::vector<std::string>{"15102030.lx", "15102031.lx"}));
    EXPECT_TRUE(boxes_.Texts().empty());

    ASSERT_FALSE(exporter->WriteLxFile(inbox_ + "/gone"));
    ASSERT_EQ(boxes_.Requests().size(), 1u);
    EXPECT_EQ(boxes_.Requests()[0].text, kWriteErrorText);
    EXPECT_EQ(boxes_.Requests()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    EXPECT_FALSE(exporter->ConfirmPointsRead());
    EXPECT_EQ(FilesIn(inbox_), (std::vector<std::string>{"15102030.lx", "15102031.lx"}));
  });
  EXPECT_TRUE(Acks().empty());
}

// ---- the dialog ----

TEST_F(ReportExport, AMissingFolderKeepsTheButtonOffUntilOneIsPicked) {
  Controller(10);
  Connect();
  OnUser([&] {
    const std::string missing = folder_ / "no such folder";
    Open(missing);
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kInboxFolderEdit), missing);
    EXPECT_FALSE(Enabled(res::kExportButton));
    EXPECT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 10"; }, kWait));
    {
      ScopedShellAnswers answers({std::nullopt, std::optional<std::string>(inbox_)});
      Click(res::kInboxBrowseButton);  // cancelled
      EXPECT_FALSE(Enabled(res::kExportButton));
      Click(res::kInboxBrowseButton);
      const auto requests = answers.Requests();
      ASSERT_EQ(requests.size(), 2u);
      EXPECT_EQ(requests[1].kind, ShellRequest::Folder);
      EXPECT_EQ(requests[1].options.title, kInboxPickerTitle);
      EXPECT_EQ(requests[1].options.initial, missing);
    }
    EXPECT_EQ(GetDlgItemText(Hwnd(), res::kInboxFolderEdit), inbox_);
    EXPECT_TRUE(Enabled(res::kExportButton));
    EXPECT_EQ(dialog_->GetInboxFolder(), inbox_);
    Close();
  });
  EXPECT_EQ(dialog_->GetInboxFolder(), inbox_);
  EXPECT_TRUE(Acks().empty());
}

// The file the dialog writes is the one of the points read, and the count
// comes back fresh after the export.
TEST_F(ReportExport, TheDialogExportsTheNewReportsIntoTheInbox) {
  Controller(1200);
  Connect();
  OnUser([&] {
    std::vector<QVDRV_Point_t> expected;
    {
      auto reader = Exporter();
      ASSERT_TRUE(reader->ReadNewPoints(-1));
      expected = reader->Points();
    }
    Open(inbox_);
    EXPECT_TRUE(Enabled(res::kExportButton));
    ASSERT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 1200"; }, kWait));
    ExportOnce();
    EXPECT_EQ(ReadAll(OnlyLxFile()), LxFile(expected, kControllerId, FixedWritingTimes));
    const auto acks = AcksOnceThere(1);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].pointer, 1200u);
    EXPECT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 0"; }, kWait));
    Close();
  });
}

// No new reports: one page from the read position, an empty file, the pointer
// where it was. Two exports within one second make two files.
TEST_F(ReportExport, ExportsWithoutNewReportsMakeEmptyFilesOfTheirOwn) {
  Controller(0);
  port_->With([](emu::ControllerEmulator& e) { e.Ring().Restart(700); });
  Connect();
  NameTimes names({Time(3, 4, 5, 6), Time(3, 4, 5, 6), Time(3, 4, 5, 7)});
  OnUser([&] {
    Open(inbox_, [&] { return names.Next(); });
    ExportOnce();
    ExportOnce();
    EXPECT_EQ(port_->Stats().pointRequests, 2);
    EXPECT_EQ(FilesIn(inbox_), (std::vector<std::string>{"03040506.lx", "03040507.lx"}));
    for (const std::string& name : FilesIn(inbox_)) EXPECT_EQ(ReadAll(inbox_ + "/" + name), "") << name;
    const auto acks = AcksOnceThere(2);
    ASSERT_EQ(acks.size(), 2u);
    for (const auto& ack : acks) EXPECT_EQ(ack.pointer, 700u);
    EXPECT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 0"; }, kWait));
    Close();
  });
}

// A controller gone silent or unplugged mid-export: no file, no
// acknowledgement, "Нет связи с контроллером", and the dialog still closes.
TEST_F(ReportExport, AControllerGoneMidExportLeavesNoFileAndNoAcknowledgement) {
  for (const bool unplug : {false, true}) {
    SCOPED_TRACE(unplug ? "unplugged" : "silent");
    Controller(unplug ? 20000 : 3000, [&](emu::EmulatorConfig& c) { c.faults.silentAfterPages = unplug ? -1 : 1; });
    if (unplug) {
      ASSERT_TRUE(PacedLine());
    }
    Connect();
    OnUser([&] {
      Open(inbox_);
      if (unplug) {
        ASSERT_TRUE(ExportStarted());
        port_->Unplug();
        ASSERT_TRUE(WaitUntil([&] { return dialog_->ExportsDone() == 1; }, kWait));
      } else {
        ExportOnce();
      }
      EXPECT_TRUE(FilesIn(inbox_).empty());
      EXPECT_TRUE(WaitUntil([&] { return State() == kNoControllerText; }, kWait));
      port_->Unplug();
      Close();
    });
    EXPECT_TRUE(Acks().empty());
    for (const std::string& text : boxes_.Texts()) EXPECT_NE(text, kWriteErrorText);
    dialog_.reset();
    manager_.reset();
    port_.reset();
  }
}

// A folder that went away after opening: the message, no file, nothing acknowledged.
TEST_F(ReportExport, AnUnwritableFolderSaysSoAndAcknowledgesNothing) {
  Controller(100);
  Connect();
  OnUser([&] {
    Open(inbox_);
    std::filesystem::remove(inbox_);
    WriteAll(inbox_, "a file where the folder was");
    test::CapturedFileWriteLog log;
    ExportOnce();
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_EQ(boxes_.Texts()[0], kWriteErrorText);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(inbox_ + "/", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(".lx: not written: Not a directory"), std::string::npos) << lines[0];
    for (const std::string& name : FilesIn(folder_.Path())) EXPECT_EQ(name.find(".lx"), std::string::npos) << name;
    EXPECT_TRUE(Acks().empty());
    EXPECT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 100"; }, kWait));
    Close();
  });
}

// Closing during a long export ends the reading after its page; what was
// read is in the file and acknowledged, the rest stays unread. (A page that
// a loaded machine lets time out leaves neither file nor acknowledgement.)
TEST_F(ReportExport, ClosingDuringAnExportKeepsWhatWasReadConsistent) {
  Controller(20000);
  ASSERT_TRUE(PacedLine());
  Connect();
  OnUser([&] {
    Open(inbox_);
    ASSERT_TRUE(ExportStarted());
    EXPECT_FALSE(Enabled(res::kExportButton));
    Close();
  });
  dialog_.reset();
  const auto files = FilesIn(inbox_);
  ASSERT_LE(files.size(), 1u);
  if (files.empty()) {
    EXPECT_TRUE(Acks().empty());
    EXPECT_EQ(Ring().Unread(), 20000u);
    return;
  }
  const auto acks = AcksOnceThere(1);
  ASSERT_EQ(acks.size(), 1u);
  // Nothing follows the acknowledgement: a next exchange would flush it.
  port_->With([](emu::ControllerEmulator& e) {
    ASSERT_FALSE(e.Commands().Frames().empty());
    EXPECT_EQ(e.Commands().Frames().back().mask, qv::CmdBit(qv::AckPoints));
  });
  EXPECT_LT(acks[0].pointer, 20000u);
  EXPECT_EQ(Ring().Unread(), 20000u - acks[0].pointer);
  // Two records per point, each 80 bytes of header and its text.
  const std::string bytes = ReadAll(inbox_ + "/" + files[0]);
  const LxRecords records = WalkLxRecords(bytes);
  EXPECT_EQ(records.end, bytes.size());
  EXPECT_EQ(records.ids.size(), 2 * Listed(0, acks[0].pointer));
}

// ---- through the server ----

constexpr int64_t kServerId = 77;

class ReportExportThroughServer : public ReportExport {
 protected:
  void SetUp() override {
    ReportExport::SetUp();
    fake::ServeStatus(server_, feed_);
    fake::ServeExchanges(server_, [this](const fake::WireMessage& m) { return Answer(m); });
    feed_->SetObjects({fake::Controller(kServerId)});
  }

  // A controller with five unread reports whose pages carry no points on this path.
  fake::Reaction Answer(const fake::WireMessage& request) {
    ++exchanges_;
    std::vector<uint8_t> block = DeviceAnswerBlock(uint32_t(request.msgType), 5, [](QVDRV_Device_t& device) {
      device.HwInfo.RingRead = 10;
      device.HwInfo.RingWrite = 15;
      device.HwInfo.UnreadCount = 5;
    });
    return fake::Reaction::Reply(fake::AnswerTo(request, std::move(block)));
  }

  void ConnectAndSelect() { qv::test::ConnectAndSelect(*manager_, server_.Port(), kServerId); }

  fake::FakeRelayServer server_;
  std::shared_ptr<fake::StatusFeed> feed_ = std::make_shared<fake::StatusFeed>();
  std::atomic<int> exchanges_{0};
};

// The reports of a controller behind the server are exported but never
// acknowledged on the COM port, where another controller may sit.
TEST_F(ReportExportThroughServer, NothingGoesToTheComPort) {
  Controller(50);
  Connect();
  ASSERT_NO_FATAL_FAILURE(ConnectAndSelect());
  const auto framesBefore = port_->Stats().commandFrames;
  OnUser([&] {
    Open(inbox_);
    ASSERT_TRUE(WaitUntil([&] { return State() == "Новых отчетов: 5"; }, kWait));
    ExportOnce();
    EXPECT_EQ(FilesIn(inbox_).size(), 1u);
    Close();
  });
  EXPECT_GE(exchanges_, 3);
  EXPECT_TRUE(Acks().empty());
  EXPECT_EQ(port_->Stats().commandFrames, framesBefore);
  EXPECT_EQ(Ring().Unread(), 50u);
}

// A controller whose key is being applied: the server path answers 2 without
// an exchange, which is no answer: no count, no file, nothing acknowledged.
TEST_F(ReportExportThroughServer, AKeyStillBeingAppliedIsNoAnswer) {
  feed_->SetObjects({fake::Controller(kServerId, 3)});
  Controller(50);
  Connect();
  ServerTiming timing;
  timing.statusPause = 30ms;
  timing.waitPoll = 10ms;
  ASSERT_NO_FATAL_FAILURE(ConnectAndList(*manager_, server_.Port(), kServerId, timing));
  OnUser([&] {
    ASSERT_EQ(manager_->SelectServerDevice(kServerId), 2);
    manager_->SetExchangeState(kExchangeFailed);
    Open(inbox_);
    ASSERT_TRUE(WaitUntil([&] { return State() == kNoControllerText; }, kWait));
    ExportOnce();
    EXPECT_TRUE(FilesIn(inbox_).empty());
    EXPECT_EQ(State(), kNoControllerText);
    Close();
  });
  EXPECT_EQ(exchanges_, 0);
  EXPECT_TRUE(Acks().empty());
  EXPECT_FALSE(boxes_.Texts().empty());  // the manager's notice of the key being applied
}

}  // namespace
}  // namespace qv::test
