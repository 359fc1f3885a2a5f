// "STEventsName.dat" in the program folder: created empty after every store
// of ST names and read (and not used) at start. It holds no names; they live
// in StNamesTable for the run only.
#pragma once
#include <string>

namespace qv {

inline constexpr char kStNamesFileName[] = "STEventsName.dat";

// Replaces the file by an empty one; false when that failed.
bool WriteStNamesFile(const std::string& folder);

// Reads at most 1024 bytes and drops them; false when the file is missing
// or unreadable, which is no error for the caller.
bool ReadStNamesFile(const std::string& folder);

}  // namespace qv
