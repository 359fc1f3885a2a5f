/*
 * Chooses a status text's colour by control id, from the number in the text, its exact wording, or
 * the state kept by the display. The WiFi rule handles the battery and the GSM fields itself and
 * leaves the rest to the GSM rule. Wordings are compared whole, so a text changed where it is
 * written must be changed here too, or its colour falls to the default of its case.
 */
#include "diagnostics/status_colours.h"

#include <cstdlib>

#include "engine/model_kind.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;
using platform::COLORREF;

namespace {

bool IsSingleCell(uint8_t model) {
  const ModelKind kind = ModelKindOf(model);
  return kind == ModelKind::kGsm4 || kind == ModelKind::kGsm5;
}

// Limits belong to the better colour: with 3.75 and 3.825, a value of 3.75 is already amber and
// 3.825 green.
COLORREF ByLevel(double value, double red, double amber) {
  if (value < red) return kRed;
  if (value < amber) return kAmber;
  return kGreen;
}

COLORREF NavColour(int32_t state) {
  if (state == 1) return kGreen;
  if (state == 2) return kAmber;
  // State 0 and any unknown state are red.
  return kRed;
}

}  // namespace

BatteryScale SingleCellBatteryScale() { return {{3.675f, 3.75f, 3.825f, 3.9f}}; }

BatteryScale BatteryScaleOf(uint8_t model) {
  if (IsSingleCell(model)) return SingleCellBatteryScale();
  // Twice the single-cell limits, for two cells in series.
  return {{7.35f, 7.5f, 7.65f, 7.8f}};
}

std::optional<COLORREF> StatusTextColour(int id, const std::string& text, const ColourState& state) {
  switch (id) {
    case kBatteryText: {
      // atof gives 0 for a text that does not start with a number, so an empty text is red.
      const double value = std::atof(text.c_str());
      // The same values as limits[1] and limits[2] of the gauge scale; change both together to
      // keep text and gauge in step.
      return IsSingleCell(state.model) ? ByLevel(value, 3.75, 3.825) : ByLevel(value, 7.5, 7.65);
    }
    case kSupplyText: return ByLevel(std::atof(text.c_str()), 8.9, 10.5);
    case kTimeSourceText:
    case kTimeText:
    case kDateText: return state.timeSource == 1 ? kGreen : kRed;
    case kFixModeText:
    case kFixAgeText:
    case kLatitudeText:
    case kLongitudeText:
    case kAltitudeText:
    case kSatellitesText:
    case kSpeedText:
    case kCourseText: return NavColour(state.navColour);
    case kReceiverPowerText: return text == "включено" ? kGreen : kRed;
    case kReceiverConfigText: return text == "ОК" ? kGreen : kRed;
    case kAntennaText:
      if (text == "ОК") return kGreen;
      return text == "КЗ" ? kAmber : kRed;
    case kRegistrationText: return text == "Зарегистрирован" ? kGreen : kRed;
    case kSimStateText:
      // Only these failures are red and a missing card amber; any other text is green.
      if (text == "Неверный PIN код" || text == "Невозможно ввести PIN код" || text == "Требуется PUK код") return kRed;
      return text == "Не установлена" ? kAmber : kGreen;
    case kTcpText:
      if (text == "Ошибка GPRS соединения" || text == "Ошибка TCP соединения") return kRed;
      return text == "Не установлено" ? kAmber : kGreen;
    case kFlashText: return text == "не обнаружена" ? kRed : kGreen;
    case kFramText: return text == "ошибка" ? kRed : kGreen;
    case kSdText:
      if (text == "ERR") return kRed;
      // Any other text, the empty one too, stays black.
      return text == "OK" ? kGreen : kBlack;
    default: return std::nullopt;
  }
}

std::optional<COLORREF> WifiStatusTextColour(int id, const std::string& text, const ColourState& state) {
  switch (id) {
    case kBatteryText: {
      const double value = std::atof(text.c_str());
      // IsSingleCell does not cover the WiFi model, so it is added here; 3.8 is then amber instead
      // of red on the two-cell limits.
      const bool singleCell = IsSingleCell(state.model) || ModelKindOf(state.model) == ModelKind::kWifi;
      return singleCell ? ByLevel(value, 3.75, 3.825) : ByLevel(value, 7.5, 7.65);
    }
    // Must come before the fallback, which would colour these ids by GSM wordings.
    case kRegistrationText:
    case kSimStateText:
    case kTcpText: return std::nullopt;
    default: return StatusTextColour(id, text, state);
  }
}

}  // namespace qv
