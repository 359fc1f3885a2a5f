/*
 * Two input dialogs, one for a calibration point and one for a new table's id and channel. Each
 * shows its constructor's values in OnInitDialog and takes the edited ones into its members in
 * OnOK, before EndDialog lets the caller read them.
 */
#include "tools/calibration_point_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/combo.h"
#include "platform/controls.h"
#include "resources/calibration_dialogs.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;
namespace res = resources;

CTraceAddDlg::CTraceAddDlg(int reading, double litres, HWND parent)
    : CDialog(res::DialogTemplateOf(res::kTraceAddDialog), parent), reading_(reading), litres_(litres) {
  OnCommand(res::kPointReadingEdit, EN_CHANGE, &CTraceAddDlg::OnReadingChange);
  OnCommand(res::kPointReadingEdit2, EN_CHANGE, &CTraceAddDlg::OnSecondReadingChange);
}

BOOL CTraceAddDlg::OnInitDialog() {
  char text[400];
  std::snprintf(text, sizeof text, "%i", reading_);
  SetDlgItemText(res::kPointReadingEdit, text);
  std::snprintf(text, sizeof text, "%.01f", litres_);
  SetDlgItemText(res::kPointLitresEdit, text);
  return TRUE;
}

void CTraceAddDlg::OnReadingChange() {
  // Setting an edit's text raises EN_CHANGE at once, so the two handlers would call each other.
  // Typing 12 in the second edit writes 12 to the first, and without the guard that change would
  // clear the second.
  if (guard_) return;
  guard_ = true;
  SetDlgItemText(res::kPointReadingEdit2, "");
  guard_ = false;
}

void CTraceAddDlg::OnSecondReadingChange() {
  if (guard_) return;
  guard_ = true;
  SetDlgItemText(res::kPointReadingEdit, std::to_string(std::atoi(GetDlgItemText(res::kPointReadingEdit2).c_str())));
  guard_ = false;
}

void CTraceAddDlg::OnOK() {
  litres_ = std::atof(GetDlgItemText(res::kPointLitresEdit).c_str());
  reading_ = std::atoi(GetDlgItemText(res::kPointReadingEdit).c_str());
  EndDialog(IDOK);
}

CTraceAddIDDlg::CTraceAddIDDlg(int32_t objectId, int channel, HWND parent)
    : CDialog(res::DialogTemplateOf(res::kTraceAddIdDialog), parent), objectId_(objectId), channel_(channel) {}

BOOL CTraceAddIDDlg::OnInitDialog() {
  // The channel serves as the list index here and in OnOK, so the entries must stand in channel
  // order.
  ComboSetCurSel(GetSafeHwnd(), res::kNewTableChannelList, channel_);
  char text[32];
  std::snprintf(text, sizeof text, "%04i", int(objectId_));
  SetDlgItemText(res::kNewTableIdEdit, text);
  return TRUE;
}

void CTraceAddIDDlg::OnOK() {
  channel_ = ComboGetCurSel(GetSafeHwnd(), res::kNewTableChannelList);
  objectId_ = std::atoi(GetDlgItemText(res::kNewTableIdEdit).c_str());
  EndDialog(IDOK);
}

}  // namespace qv
