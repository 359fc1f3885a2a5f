#include "pages/report_boxes.h"

#include <cstring>

#include "platform/controls.h"

namespace qv {

using namespace platform;

bool RptFieldBit(const QVDRV_RptFields_t& rpt, int byte, int bit) {
  uint8_t raw[sizeof rpt];
  std::memcpy(raw, &rpt, sizeof rpt);
  return (raw[byte] >> bit) & 1;
}

void SetRptFieldBit(QVDRV_RptFields_t& rpt, int byte, int bit, bool set) {
  uint8_t raw[sizeof rpt];
  std::memcpy(raw, &rpt, sizeof rpt);
  raw[byte] = static_cast<uint8_t>(set ? raw[byte] | (1u << bit) : raw[byte] & ~(1u << bit));
  std::memcpy(&rpt, raw, sizeof rpt);
}

void LoadReportBox(HWND page, const ReportBox& box, const QVDRV_RptFields_t& rpt) {
  CheckDlgButton(page, box.id, RptFieldBit(rpt, box.byte, box.bit) ? BST_UNCHECKED : BST_CHECKED);
}

void StoreReportBox(HWND page, const ReportBox& box, QVDRV_RptFields_t& rpt) {
  SetRptFieldBit(rpt, box.byte, box.bit, IsDlgButtonChecked(page, box.id) == BST_UNCHECKED);
}

void ToggleReportBox(HWND page, int id) {
  const UINT now = IsDlgButtonChecked(page, id);
  if (now == BST_CHECKED) CheckDlgButton(page, id, BST_UNCHECKED);
  if (now == BST_UNCHECKED) CheckDlgButton(page, id, BST_CHECKED);
}

}  // namespace qv
