// The colours of the diagnostics dialogs' status texts and indicators, and
// the rules that choose a text's colour from the text itself (compared
// whole) or from a colour state the display keeps.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win_types.h"

namespace qv {

inline constexpr platform::COLORREF kRed = platform::RGB(220, 0, 0);
inline constexpr platform::COLORREF kGreen = platform::RGB(0, 160, 0);
inline constexpr platform::COLORREF kAmber = platform::RGB(180, 120, 40);
inline constexpr platform::COLORREF kGrey = platform::RGB(150, 150, 150);
inline constexpr platform::COLORREF kLightGrey = platform::RGB(220, 220, 220);
inline constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0);
// Missing or stale values of the peripheral pages.
inline constexpr platform::COLORREF kPageGrey = platform::RGB(160, 160, 160);

// What the colour of some texts depends on besides the text.
struct ColourState {
  uint8_t model = 0;       // DevType: the battery's scale
  int32_t timeSource = 0;  // 1: the time came from the receiver
  int32_t navColour = 0;   // 0 stale, 1 fresh, 2 fresh without a 3D fix
};

// The colour of the GSM dialog's control id showing text; none for a
// control without a colour rule.
std::optional<platform::COLORREF> StatusTextColour(int id, const std::string& text, const ColourState& state);
// The same for the WiFi dialog: no colours for the GSM/GPRS fields (their ids
// are network cells there), the single-cell battery limits also for model 6.
std::optional<platform::COLORREF> WifiStatusTextColour(int id, const std::string& text, const ColourState& state);
using StatusColourRule = std::optional<platform::COLORREF> (*)(int id, const std::string& text,
                                                               const ColourState& state);

// Battery limits t0 < t1 < t2 < t3 of the gauge: the single-cell scale of
// models 4 and 5, the two-cell scale of the others.
struct BatteryScale {
  float limits[4];
};
BatteryScale BatteryScaleOf(uint8_t model);
BatteryScale SingleCellBatteryScale();

}  // namespace qv
