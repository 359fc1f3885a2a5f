// The number edits the internet pages share: ports, the traffic economy and
// the switch to the auxiliary server. A typed number that does not fit its
// field is refused (false, the flag record then partly written), never cut.
#pragma once
#include <cstdint>

#include "engine/profile_flags.h"
#include "pages/page_types.h"

namespace qv {

// A port edit of 0..65535.
bool TypedPort(HWND page, int id, uint16_t& port);

struct EconomyEdits {
  int batch;          // reports per packet, 0..63
  int minutes;        // at least every, 0..15 minutes
  int switchCount;    // after this many reports, 1..256 (stored minus 1)
  int switchMinutes;  // at least every, 1..256 minutes (stored minus 1)
};
// refused: the edit whose number does not fit, on false.
bool TypedEconomy(HWND page, const EconomyEdits& edits, QVDRV_Flags_t& flags, int& refused);

}  // namespace qv
