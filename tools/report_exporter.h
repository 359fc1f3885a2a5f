// CReportExporter: reads the reports the controller has not yet handed to
// its main server, writes them as one .lx file into a folder and then
// acknowledges them on the COM port. A plain class for one worker thread;
// the owner window receives WM_QV_POINTS (points read, total) per page.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/checked_vector.h"
#include "engine/point.h"
#include "platform/wait.h"
#include "platform/win_types.h"
#include "tools/report_files.h"

namespace qv {

class QVDRVManager;
struct QVDRV_Device_t;

inline constexpr int32_t kExportExchangeBudget = 500;
inline constexpr int kAckSettleMs = 500;
// How often the name of a new file is made again, a second apart, while
// files of those names are in the folder already.
inline constexpr int kLxNameAttempts = 10;

class CReportExporter {
 public:
  // The local time that names the files.
  using NameClock = std::function<platform::SYSTEMTIME()>;

  CReportExporter(QVDRVManager* manager, platform::HWND owner);
  ~CReportExporter();
  CReportExporter(const CReportExporter&) = delete;
  CReportExporter& operator=(const CReportExporter&) = delete;

  // mainUnread of a fresh status; -1 without an answer.
  int32_t GetNewReportCount();
  // One page from firstIndex appended (code 30 left out); its point count,
  // or -1 with the list emptied.
  int32_t ReadPointsPage(int32_t firstIndex);
  // count -1: every unread report. A page without points ends the reading
  // as the total or the stop event does; a failed page gives false.
  bool ReadNewPoints(int32_t count);
  // The list as a new .lx file in folder; a file of the same name is never
  // replaced. A failure says so and leaves nothing in the folder.
  bool WriteLxFile(const std::string& folder);
  // Acknowledges up to the position behind the last point read, on the COM
  // port only; false when nothing was acknowledged.
  bool ConfirmPointsRead();
  void Stop();

  std::vector<QVDRV_Point_t> Points() const;
  // The file the last WriteLxFile made; empty before.
  const std::string& WrittenPath() const { return writtenPath_; }
  void SetNameClock(NameClock clock) { nameClock_ = std::move(clock); }
  // The times written into the records.
  void SetWritingClock(WritingClock clock) { writingClock_ = std::move(clock); }

 private:
  bool Exchange(uint32_t mask);
  int64_t ControllerId() const;
  // The clock's first reading in a later second than `after`.
  platform::SYSTEMTIME NextSecond(const platform::SYSTEMTIME& after);

  QVDRVManager* manager_;
  platform::HWND owner_;
  platform::ManualResetEvent stop_;
  CCheckedVector<QVDRV_Point_t> points_;
  std::unique_ptr<QVDRV_Device_t> device_;
  // The position behind the last point of a finished reading, until it is acknowledged.
  bool ackReady_ = false;
  uint32_t ackPosition_ = 0;
  std::string writtenPath_;
  NameClock nameClock_;
  WritingClock writingClock_ = SystemWritingTimes;
};

}  // namespace qv
