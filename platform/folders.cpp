/*
 * Finds the program and data folders, environment variables first and fallbacks after. An unset
 * variable and an empty one count the same, so either leads on to the next choice.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The size check keeps the root: "/data//" becomes "/data", but "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? WithoutTrailingSlash(value) : std::string();
}

}  // namespace

std::string GetProgramFolder() {
  std::string folder = FromEnvironment(kProgramDirVariable);
  return folder.empty() ? GetExecutableFolder() : folder;
}

std::string GetExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running executable; when it cannot be read, the current folder
  // stands in.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return WithoutTrailingSlash(std::filesystem::current_path(ec).string());
  return WithoutTrailingSlash(exe.parent_path().string());
}

std::string GetCommonAppDataFolder() {
  std::string folder = FromEnvironment(kDataDirVariable);
  if (folder.empty()) folder = FromEnvironment("XDG_DATA_HOME");
  if (folder.empty()) {
    std::string home = FromEnvironment("HOME");
    // Without HOME the result is /tmp/.local/share.
    folder = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows when files are written
  return folder;
}

}  // namespace platform
