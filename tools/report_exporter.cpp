/*
 * Moves unread reports from the controller into a file in three steps that must run in order:
 * ReadNewPoints fills points_, WriteLxFile saves them and ConfirmPointsRead acknowledges them.
 * ackReady_ ties the steps together: a finished reading sets it, a failed write clears it, and the
 * acknowledgement uses it up. Stop may come from another thread and ends a reading after the
 * current page.
 */
#include "tools/report_exporter.h"

#include <algorithm>
#include <tuple>

#include "common/debug_trace.h"
#include "common/file_io.h"
#include "engine/commands.h"
#include "engine/device.h"
#include "engine/report_ring.h"
#include "engine/send_cmd.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"

namespace qv {

using namespace platform;

namespace {

constexpr uint32_t kNoAcknowledgement = 0xFFFFFFFFu;
constexpr int kClockPollMs = 20;
constexpr int kClockPollLimit = 100;  // two seconds of polls

// The fields go from year to second, so comparing two tuples compares the times; milliseconds are
// left out on purpose, as file names only resolve seconds.
auto SecondOf(const SYSTEMTIME& t) { return std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond); }

}  // namespace

CReportExporter::CReportExporter(QVDRVManager* manager, HWND owner)
    : manager_(manager),
      owner_(owner),
      device_(std::make_unique<QVDRV_Device_t>()),
      nameClock_([] { return SystemWritingTimes().local; }) {}

CReportExporter::~CReportExporter() { points_.RemoveAll(); }

void CReportExporter::Stop() { stop_.Set(); }

// Without a manager this is false, which lets callers use manager_ freely after a successful
// exchange.
bool CReportExporter::Exchange(uint32_t mask) {
  return manager_ && IsAnswered(manager_->Execute(kExportExchangeBudget, mask, {}));
}

int64_t CReportExporter::ControllerId() const { return manager_ ? manager_->currentDeviceId.load() : 0; }

int32_t CReportExporter::GetNewReportCount() {
  if (!Exchange(CmdBit(GetHwInfo))) return -1;
  manager_->GetDeviceState(device_.get());
  return device_->HwInfo.UnreadCount;
}

int32_t CReportExporter::ReadPointsPage(int32_t firstIndex) {
  if (!manager_) return -1;
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.PointSet = kNoAcknowledgement;
  params.PointFrom = static_cast<uint32_t>(firstIndex);
  params.PointCount = 0;
  manager_->SetCommandParams(params);
  if (!Exchange(CmdBit(GetPoints))) {
    // Earlier pages are dropped too, so a broken reading can't be taken for a complete list.
    points_.RemoveAll();
    return -1;
  }
  manager_->GetDeviceState(device_.get());
  const QVDRV_PointArea_t& area = device_->Points;
  // The count comes from the device state and is capped at the page size before it is used as an
  // index limit.
  const int count = std::min<int>(area.PageCount, static_cast<int>(kPagePoints));
  for (int i = 0; i < count; ++i) {
    if (area.PointList[i].EventCode != kNeverListedEvent) points_.Add(area.PointList[i]);
  }
  // Counts the skipped points as well, because the caller uses it to advance in the ring: 10
  // points with two of code 30 add 8 to the list but return 10.
  return count;
}

bool CReportExporter::ReadNewPoints(int32_t count) {
  // Forgets the position of an earlier reading, so a failure below leaves nothing to acknowledge.
  ackReady_ = false;
  if (!Exchange(CmdBit(GetHwInfo))) return false;
  manager_->GetDeviceState(device_.get());
  const QVDRV_HwInfo_t& hw = device_->HwInfo;
  const int32_t total = count == -1 ? hw.UnreadCount : count;
  // A given count means the newest reports: with the write position at 120 and count 20, reading
  // starts at 100. With -1 it starts at the read position.
  const int32_t first = count == -1 ? static_cast<int32_t>(hw.RingRead) : static_cast<int32_t>(hw.RingWrite) - count;
  points_.RemoveAll();
  int32_t read = 0;
  for (int32_t got = ReadPointsPage(first); got >= 0; got = ReadPointsPage(first + read)) {
    read += got;
    if (IsWindow(owner_)) SendMessage(owner_, WM_QV_POINTS, static_cast<WPARAM>(read), static_cast<LPARAM>(total));
    // A page without points ends the reading as well: the ring has no more.
    if (read >= total || got == 0 || stop_.IsSet()) {
      // The position is the start plus all points read, before CORRECT_PTR adapts it to the ring
      // of this model: 100 + 20 passes 120.
      ackPosition_ = static_cast<uint32_t>(CORRECT_PTR(first + read, manager_->GetDeviceModel(), *device_));
      ackReady_ = true;
      return true;
    }
  }
  return false;
}

// Gives up after the poll limit and returns the last reading, so a clock that stands still costs
// one of the caller's attempts but can't hang the worker.
SYSTEMTIME CReportExporter::NextSecond(const SYSTEMTIME& after) {
  SYSTEMTIME now = nameClock_();
  for (int i = 0; i < kClockPollLimit && SecondOf(now) <= SecondOf(after); ++i) {
    Sleep(kClockPollMs);
    now = nameClock_();
  }
  return now;
}

bool CReportExporter::WriteLxFile(const std::string& folder) {
  writtenPath_.clear();
  std::vector<QVDRV_Point_t> points;
  points.reserve(static_cast<size_t>(points_.GetCount()));
  for (int i = 0; i < points_.GetCount(); ++i) points.push_back(points_.GetAt(i));
  // Built once before the attempts; a retry changes only the file name, not the times in the
  // records.
  const std::string bytes = LxFile(points, ControllerId(), writingClock_);
  SYSTEMTIME now = nameClock_();
  for (int attempt = 0; attempt < kLxNameAttempts; ++attempt) {
    const std::string path = MakeLxFileName(folder, now);
    const FileWriteResult written = WriteNewFileAtomically(path, bytes, FileAccess::Shared);
    if (written) {
      writtenPath_ = path;
      return true;
    }
    // Only a name already in use is worth another try; any other failure would meet the next name
    // too.
    if (written.stage != FileWriteResult::kExists) break;
    now = NextSecond(now);
  }
  ackReady_ = false;  // what is not in a file is never acknowledged
  MessageBox(kWriteErrorText, MB_OK | MB_ICONERROR, {}, owner_);
  return false;
}

bool CReportExporter::ConfirmPointsRead() {
  if (!manager_ || !ackReady_) return false;
  // Cleared before anything is sent, so one reading is acknowledged at most once, even if the
  // write fails.
  ackReady_ = false;
  // The frame is built on the COM link's context: a controller reached
  // through the server keeps its reports for the next export.
  if (manager_->IsServerDeviceSelected()) return false;
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.PointSet = ackPosition_;
  params.AckCount = 0;
  params.AckTail = 0;
  manager_->SetCommandParams(params);
  SendCmd(manager_->GetContext(), static_cast<int32_t>(CmdBit(AckPoints)));
  if (!manager_->WriteToPort()) {
    DebugTrace("false");
    return false;
  }
  // Gives the controller time to take the frame; a stop that is already set ends the pause at
  // once.
  stop_.Wait(kAckSettleMs);
  return true;
}

std::vector<QVDRV_Point_t> CReportExporter::Points() const {
  std::vector<QVDRV_Point_t> points;
  for (int i = 0; i < points_.GetCount(); ++i) points.push_back(points_.GetAt(i));
  return points;
}

}  // namespace qv
