// Where the application log goes: <application data>/Tervak/KDVServer/QS_Log/.
#pragma once
#include <string>

namespace qv {

// The log base folder under the common application-data folder, ending with
// '/'; its two folders are created when missing (errors ignored).
std::string BuildLogFolderPath();

// BuildLogFolderPath() + "QS_Log/": the folder LogFileEx creates and writes.
std::string DefaultLogFolder();

inline constexpr int kLogKeepDays = 30;

}  // namespace qv
