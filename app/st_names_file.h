// "STEventsName.dat" in the program folder: created empty after every store
// of ST names and read (and not used) at start. It holds no names; they live
// in StNamesTable for the run only.
#pragma once
#include <cstddef>
#include <string>

#include "common/file_io.h"

namespace qv {

inline constexpr char kStNamesFileName[] = "STEventsName.dat";
// A larger file is not read, and so never replaced.
inline constexpr size_t kStNamesFileLimit = 1u << 20;

// Replaces the file by an empty one; false when that failed, or when a file
// is there that cannot be read (it stays; `problem` then says why).
bool WriteStNamesFile(const std::string& folder, std::string* problem = nullptr);

// Reads the file as text and drops it; a missing file is no error for the
// caller. Not kRead: `problem` holds a line for the log, empty when missing.
FileReadResult ReadStNamesFile(const std::string& folder, std::string* problem = nullptr);

}  // namespace qv
