/*
 * Moves report choices between check boxes, a packed bit record and the profile's words. Loading
 * and storing a box both invert its bit, and StoreReportWords merges the finished record into the
 * profile.
 */
#include "pages/report_boxes.h"

#include <cstring>

#include "platform/controls.h"

namespace qv {

using namespace platform;

// Works on a byte copy, so byte must be below sizeof rpt and bit within 0..7.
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
  // Read once: a second read after the first flip would flip the box back.
  const UINT now = IsDlgButtonChecked(page, id);
  if (now == BST_CHECKED) CheckDlgButton(page, id, BST_UNCHECKED);
  if (now == BST_UNCHECKED) CheckDlgButton(page, id, BST_CHECKED);
}

void StoreReportWords(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile) {
  // The bits the record carries: those an all-set record sets.
  QVDRV_Profile_t carried{};
  QVDRV_RptFields_t all;
  std::memset(&all, 0xFF, sizeof all);
  StoreRptFields(all, carried);
  // Taken before RptFieldsToProfile overwrites the words.
  const uint32_t kept[3] = {profile.RptFieldSet, profile.RptOptions1, profile.RptOptions2};
  RptFieldsToProfile(rpt, profile);
  // With carried bits 0x0F, a kept 0xA5 and a new 0x03 give 0xA3.
  profile.RptFieldSet = (profile.RptFieldSet & carried.RptFieldSet) | (kept[0] & ~carried.RptFieldSet);
  profile.RptOptions1 = (profile.RptOptions1 & carried.RptOptions1) | (kept[1] & ~carried.RptOptions1);
  profile.RptOptions2 = (profile.RptOptions2 & carried.RptOptions2) | (kept[2] & ~carried.RptOptions2);
}

}  // namespace qv
