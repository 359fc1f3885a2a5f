// "STEventsName.dat" as the program reads it at start, from any bytes.
#include <cstdint>

#include "app/st_names_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::fuzz::PutFile(qv::kStNamesFileName, data, size);
  if (!qv::ReadStNamesFile(qv::fuzz::RunFolder())) __builtin_trap();
  return 0;
}
