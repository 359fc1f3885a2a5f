// The edge icons of the recording and SMS pages: one per edge (rising or
// falling), recorded or not, for a discrete input or a pulse input.
#pragma once
#include "resources/main_resources.h"

namespace qv {

// The icon of one edge row. pulse: the input's mode is not 0 (a pulse input).
constexpr int EdgeIcon(bool rising, bool pulse, bool recorded) {
  using namespace resources;
  if (rising) {
    if (pulse) return recorded ? kIconPulseRisingOn : kIconPulseRisingOff;
    return recorded ? kIconRisingOn : kIconRisingOff;
  }
  if (pulse) return recorded ? kIconPulseFallingOn : kIconPulseFallingOff;
  return recorded ? kIconFallingOn : kIconFallingOff;
}

}  // namespace qv
