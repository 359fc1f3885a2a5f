// "STEventsName.dat" as the program reads it at start, from any bytes and
// from files past the reader's limit (fuzz_files.h); a file it could not
// read is left as it was by the next store.
#include <cstdint>

#include "app/st_names_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::fuzz::PutResult file = qv::fuzz::PutFileOrLarge(qv::kStNamesFileName, data, size);
  if (qv::ReadStNamesFile(qv::fuzz::RunFolder())) return 0;
  const struct stat before = qv::fuzz::StatOf(file.path);
  qv::WriteStNamesFile(qv::fuzz::RunFolder());
  if (!qv::fuzz::SameFile(before, qv::fuzz::StatOf(file.path))) __builtin_trap();
  return 0;
}
