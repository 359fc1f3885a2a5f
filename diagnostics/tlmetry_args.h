// The SetTlmetry arguments of the diagnostics dialogs' output commands and
// counter resets, set in a copy of the current command parameters: every
// output field not addressed is "unchanged" (2), no other counter reset.
#pragma once
#include "engine/cmd_params.h"

namespace qv {

// Output field 0..4 (0..7 with eight outputs) to value (0 off, 1 on, 2
// unchanged), no counter reset. With eight outputs fields 5..7 sit in TlmB
// bits 6..5, 4..3, 2..1; TlmB bits 0 and 7 are kept.
void SetOutputArgs(QVDRV_CmdParams_t& params, int field, int value, bool eightOutputs = false);
// The counter reset of input 1..3, every output unchanged.
void SetCounterResetArgs(QVDRV_CmdParams_t& params, int input, bool eightOutputs = false);

}  // namespace qv
