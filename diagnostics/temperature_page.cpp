#include "diagnostics/temperature_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

namespace {

constexpr float kNoSensor = -100.0f;  // and below

}  // namespace

CQV3TestTemperatureDlg::CQV3TestTemperatureDlg() : CDiagnosticsPage(kTemperaturePage) {}

platform::BOOL CQV3TestTemperatureDlg::OnInitDialog() {
  SetValueFont(kTemperatureValues);
  return platform::TRUE;
}

void CQV3TestTemperatureDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  std::vector<Field> fields;
  for (int i = 0; i < 8; ++i) {
    const float t = v.tempSensors[i];
    fields.push_back({kTemperatureValues[i], t > kNoSensor ? FormatStdString("%.01f", double(t)) : std::string("-")});
  }
  Apply(fields);
}

void CQV3TestTemperatureDlg::ShowNoConnection() {
  std::vector<Field> fields;
  for (int id : kTemperatureValues) fields.push_back({id, ""});
  Apply(fields);
}

void CQV3TestTemperatureDlg::HideFields(bool hide) { ShowControls({kTemperatureLabels, kTemperatureValues}, 8, !hide); }

}  // namespace qv
