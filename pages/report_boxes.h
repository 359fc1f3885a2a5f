// The report-composition boxes of the server pages: a box is checked while
// its field is sent (its bit of QVDRV_RptFields_t clear). A box the page
// toggles flips between checked and unchecked; an indeterminate box stays so
// and counts as checked.
#pragma once
#include <cstdint>

#include "engine/profile_rpt_fields.h"
#include "pages/page_types.h"

namespace qv {

// A box and the bit of the record it owns: byte 0..6, bit 0..7.
struct ReportBox {
  int id;
  int byte;
  int bit;
};

bool RptFieldBit(const QVDRV_RptFields_t& rpt, int byte, int bit);
void SetRptFieldBit(QVDRV_RptFields_t& rpt, int byte, int bit, bool set);

// Checked when the box's bit is clear.
void LoadReportBox(HWND page, const ReportBox& box, const QVDRV_RptFields_t& rpt);
// Sets the bit when the box is unchecked, clears it otherwise.
void StoreReportBox(HWND page, const ReportBox& box, QVDRV_RptFields_t& rpt);
// RptFieldsToProfile, but the bits of RptFieldSet, RptOptions1 and
// RptOptions2 that no field of the record carries keep their values.
void StoreReportWords(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile);
// Checked <-> unchecked; indeterminate stays.
void ToggleReportBox(HWND page, int id);

}  // namespace qv
