// Where the program's loadable modules (the web view, its Qt plugins) are
// looked for, in this order: beside the executable, in the installed
// library folder beside it and, for a program of a build tree (each folder
// holds kBuildFolderMark), in the folders above it up to the top of the
// tree. Never a place compiled in.
#pragma once

#include <string>
#include <vector>

namespace platform {

inline constexpr char kBuildFolderMark[] = "cmake_install.cmake";
std::vector<std::string> ModuleFolders(const std::string& executableFolder);

}  // namespace platform
