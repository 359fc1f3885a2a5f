// "STEventsName.dat" as the program reads it at start, from any bytes; a file
// it could not read is left as it was by the next store.
#include <cstdint>
#include <string>

#include "app/st_names_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qv::fuzz::PutFile(qv::kStNamesFileName, data, size);
  if (qv::ReadStNamesFile(qv::fuzz::RunFolder())) return 0;
  const struct stat before = qv::fuzz::StatOf(path);
  qv::WriteStNamesFile(qv::fuzz::RunFolder());
  if (!qv::fuzz::SameFile(before, qv::fuzz::StatOf(path))) __builtin_trap();
  return 0;
}
