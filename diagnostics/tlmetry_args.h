// The SetTlmetry arguments of the diagnostics dialogs' output commands and
// counter resets, set in a copy of the current command parameters: every
// output field not addressed is "unchanged" (2), no other counter reset.
#pragma once
#include "engine/cmd_params.h"

namespace qv {

// Output field 0..4 to value (0 off, 1 on, 2 unchanged), no counter reset.
void SetOutputArgs(QVDRV_CmdParams_t& params, int field, int value);
// The counter reset of input 1..3, every output unchanged.
void SetCounterResetArgs(QVDRV_CmdParams_t& params, int input);

}  // namespace qv
