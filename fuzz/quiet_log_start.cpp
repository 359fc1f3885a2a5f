// The start of the engine targets: the engine's log of every packet goes
// nowhere.
#include "fuzz_context.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::QuietLog();
  return 0;
}
