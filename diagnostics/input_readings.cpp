/*
 * Formats an analog input's raw byte as volts or as a fuel sensor verdict, and picks a discrete
 * input's lamp icon from its mode and level.
 */
#include "diagnostics/input_readings.h"

#include "common/format_std_string.h"
#include "resources/main_resources.h"

namespace qv {

namespace {

// Volts per count: a raw 255 shows as 2.51.
constexpr double kAnVolts = 0.009765625 * 121 / 120;

}  // namespace

std::string AnalogText(uint8_t raw, bool fuelSensor, bool sensorAnswers) {
  if (fuelSensor) return FormatStdString(sensorAnswers ? "%i (Ок)" : "%i (Ошибка)", raw);
  return FormatStdString("%i (%0.2f В)", raw, raw * kAnVolts);
}

int InputLampIcon(bool pulse, bool on) {
  using namespace resources;
  return pulse ? (on ? kIconLampPulseOn : kIconLampPulseOff) : (on ? kIconLampSwitchOn : kIconLampSwitchOff);
}

}  // namespace qv
