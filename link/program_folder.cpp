/*
 * Finds the program's folder from an environment variable or from the running executable's link.
 */
#include "link/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv {

std::string LinkProgramFolder() {
  if (const char* dir = std::getenv("QV_PROGRAM_DIR"); dir && *dir) {
    // "/opt/qv//" becomes "/opt/qv", while a lone "/" is kept.
    std::string folder(dir);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return ".";
  return exe.parent_path().string();
}

}  // namespace qv
