/*
 * Splits a profile into its two input records and puts them back through the engine's converters,
 * keeping no state itself.
 */
#include "pages/input_records.h"

namespace qv {

InputRecords InputRecordsOf(const QVDRV_Profile_t& profile) {
  InputRecords r{};
  ProfileToInputCfg(r.cfg, profile);
  ProfileToFlags(r.flags, profile);
  return r;
}

void StoreInputRecords(const QVDRV_InputCfg_t& cfg, const QVDRV_Flags_t& flags, QVDRV_Profile_t& profile) {
  InputCfgToProfile(cfg, profile);
  FlagsToProfile(flags, profile);
}

}  // namespace qv
