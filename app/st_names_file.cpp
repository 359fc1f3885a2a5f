#include "app/st_names_file.h"

#include "common/file_io.h"

namespace qv {

bool WriteStNamesFile(const std::string& folder) {
  return static_cast<bool>(WriteFileAtomically(JoinPath(folder, kStNamesFileName), {}, FileAccess::Shared));
}

bool ReadStNamesFile(const std::string& folder) {
  const UniqueFd fd = OpenRegularFileForReading(JoinPath(folder, kStNamesFileName));
  if (!fd) return false;
  char discarded[1024];
  return ReadFully(fd.Get(), discarded, sizeof discarded) >= 0;
}

}  // namespace qv
