// Where the program keeps its files: the program folder (beside the
// executable, or QV_PROGRAM_DIR) and the common application-data folder
// (QV_DATA_DIR, else $XDG_DATA_HOME, else ~/.local/share). Both without a
// trailing '/'.
#pragma once
#include <string>

namespace platform {

inline constexpr char kProgramDirVariable[] = "QV_PROGRAM_DIR";
inline constexpr char kDataDirVariable[] = "QV_DATA_DIR";

std::string GetProgramFolder();
// The folder of the executable itself (the current folder when unknown).
std::string GetExecutableFolder();
// Created when missing.
std::string GetCommonAppDataFolder();

}  // namespace platform
