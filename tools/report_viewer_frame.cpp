#include "tools/report_viewer_frame.h"

#include "platform/messages.h"
#include "platform/user_messages.h"

namespace qv {

using namespace platform;

CReportViewerFrame::CReportViewerFrame(int dialogId, EndStyle endStyle, QVDRVManager* manager, HWND parent)
    : CToolFrame(dialogId, endStyle, parent), manager_(manager) {}

void CReportViewerFrame::ReportTimeSettings() {
  if (!IsWindow(NotifyWnd)) return;
  SendMessage(NotifyWnd, WM_QV_TIME_SETTINGS, static_cast<WPARAM>(TimeParam), static_cast<LPARAM>(TimeBias.seconds));
}

}  // namespace qv
