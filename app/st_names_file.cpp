/*
 * Reads the ST names file and empties it. The write first reads what is there and goes on only if
 * that worked, so a file that is unreadable or over the limit stays untouched.
 */
#include "app/st_names_file.h"

namespace qv {

FileReadResult ReadStNamesFile(const std::string& folder, std::string* problem) {
  const std::string path = JoinPath(folder, kStNamesFileName);
  std::string discarded;
  const FileReadResult read = ReadFileWithLimit(path, kStNamesFileLimit, FileContent::kText, discarded);
  if (problem) *problem = read.Unreadable() ? path + ": ST names file not read: " + read.reason : std::string();
  return read;
}

bool WriteStNamesFile(const std::string& folder, std::string* problem) {
  const std::string path = JoinPath(folder, kStNamesFileName);
  std::string bytes;
  if (const FileReadResult read = ReadFileWithLimit(path, kStNamesFileLimit, FileContent::kText, bytes);
      read.Unreadable()) {
    if (problem) *problem = path + ": ST names file not replaced, it could not be read: " + read.reason;
    return false;
  }
  // Cleared before the write, so false with an empty problem means the write itself failed.
  if (problem) problem->clear();
  return static_cast<bool>(WriteFileAtomically(path, {}, FileAccess::Shared));
}

}  // namespace qv
