// A profile's input words and flags, which the input and recording pages
// read and write together.
#pragma once
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"

namespace qv {

struct InputRecords {
  QVDRV_InputCfg_t cfg;
  QVDRV_Flags_t flags;
};

InputRecords InputRecordsOf(const QVDRV_Profile_t& profile);
// The input words, then the flags.
void StoreInputRecords(const QVDRV_InputCfg_t& cfg, const QVDRV_Flags_t& flags, QVDRV_Profile_t& profile);

}  // namespace qv
