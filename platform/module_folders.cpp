#include "platform/module_folders.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::vector<std::string> ModuleFolders(const std::string& executableFolder) {
  namespace fs = std::filesystem;
  const fs::path folder(executableFolder);
  std::vector<std::string> folders{folder.string(), (folder / QV_MODULES_INSTALLED_DIR).lexically_normal().string()};
  // A program of a build tree: every folder of the tree holds CMake's
  // cmake_install.cmake, an installed prefix none; the modules are at the top.
  std::error_code ec;
  for (fs::path dir = folder; fs::is_regular_file(dir / kBuildFolderMark, ec); dir = dir.parent_path()) {
    if (dir != folder) folders.push_back(dir.string());
    if (dir == dir.parent_path()) break;
  }
  return folders;
}

}  // namespace platform
