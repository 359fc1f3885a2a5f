/*
 * Shows eight CAN values as scaled text, all in one colour that tells whether the controller marks
 * them as not valid.
 */
#include "diagnostics/can_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "diagnostics/status_colours.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

CQV3TestCanDlg::CQV3TestCanDlg() : CValueFieldsPage(kCanPage, kCanValues, kCanLabels) {}

void CQV3TestCanDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  canStale = (v.canFlags & 1) != 0;
  const platform::COLORREF colour = canStale ? kPageGrey : kBlack;
  // The order must match kCanValues. The divisors are floating point, so the fraction survives: a
  // canFuelUsed of 1234 reads 123.4, and a canMileage of 1234567 reads 1234.567.
  const std::string texts[8] = {
      FormatStdString("%.02f", v.canEngineTime / 100.0), FormatStdString("%.01f", v.canFuelUsed / 10.0),
      FormatStdString("%.01f", v.canFuelLevel / 10.0),   FormatStdString("%d", int(v.canTemperature)),
      FormatStdString("%.03f", v.canMileage / 1000.0),   FormatStdString("%.01f", v.canAxleLoad[0] / 10.0),
      FormatStdString("%.01f", v.canAxleLoad[1] / 10.0), FormatStdString("%.01f", v.canAxleLoad[2] / 10.0),
  };
  std::vector<Field> fields;
  // Black is passed explicitly too, since a field without a colour would stay grey after the flag
  // has cleared.
  for (int i = 0; i < 8; ++i) fields.push_back({kCanValues[i], texts[i], colour});
  Apply(fields);
}

}  // namespace qv
