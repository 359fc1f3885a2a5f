/*
 * Writes eight sensor readings with one decimal into their fields, sensor i into
 * kTemperatureValues[i], all through one Apply.
 */
#include "diagnostics/temperature_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

namespace {

constexpr float kNoSensor = -100.0f;  // and below

}  // namespace

CQV3TestTemperatureDlg::CQV3TestTemperatureDlg()
    : CValueFieldsPage(kTemperaturePage, kTemperatureValues, kTemperatureLabels) {}

void CQV3TestTemperatureDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  std::vector<Field> fields;
  for (int i = 0; i < 8; ++i) {
    const float t = v.tempSensors[i];
    // The comparison is strict, so exactly -100 counts as missing, as does NaN: 21.46 shows
    // "21.5", -100 shows "-".
    fields.push_back({kTemperatureValues[i], t > kNoSensor ? FormatStdString("%.01f", double(t)) : std::string("-")});
  }
  Apply(fields);
}

}  // namespace qv
