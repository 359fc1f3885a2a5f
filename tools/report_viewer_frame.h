// What both report viewers share: the manager, the main dialog's time display
// handed in before DoModal, and the report of a changed time display.
#pragma once
#include <cstdint>

#include "common/time_of_day.h"
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

class CReportViewerFrame : public CToolFrame {
 public:
  platform::HWND NotifyWnd{};  // set before DoModal: the main dialog
  TimeOfDay TimeBias;          // set before DoModal: custom offset
  int32_t TimeParam = 2;       // set before DoModal: time-display mode

  // Tells NotifyWnd the time display: WM_QV_TIME_SETTINGS with TimeParam and
  // the offset's time of day in signed seconds. Run on every change.
  void ReportTimeSettings();

 protected:
  CReportViewerFrame(int dialogId, EndStyle endStyle, QVDRVManager* manager, platform::HWND parent);

  QVDRVManager* manager_;
};

}  // namespace qv
