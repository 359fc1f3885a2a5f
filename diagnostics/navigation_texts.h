// The navigation cells that the GSM and the oldest model's diagnostics
// dialogs share under the same ids: position, speed, course, the fix's age
// and mode, the receiver's time and date, the altitude and the time source.
#pragma once
#include <cstdint>

#include "diagnostics/hw_view.h"

namespace qv {

class DisplayBatch;

// What the colours of these cells follow.
struct NavigationColours {
  int32_t navColour;   // 0 stale, 1 fresh, 2 fresh without a 3D fix
  int32_t timeSource;  // 1: the time came from the receiver
};

// A 3D fix with the differential bit: "DGPS" on the newer models, "3D" on the oldest.
enum class DifferentialFix { kShown, kAs3D };

NavigationColours ShowNavigationTexts(DisplayBatch& batch, const HwView& v, DifferentialFix differential);

}  // namespace qv
