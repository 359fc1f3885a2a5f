/*
 * Finds a map file by trying the program's folders in order; the first hit wins.
 */
#include "tools/map_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"

#ifndef QV_INSTALLED_DATA_FROM_EXE
#define QV_INSTALLED_DATA_FROM_EXE "../share/quorvel-setup"
#endif

namespace qv {

std::vector<std::string> MapFolders() {
  const std::string exe = platform::GetExecutableFolder();
  // With the default suffix, /opt/q/bin leads to /opt/q/share/quorvel-setup once normalised below.
  const std::filesystem::path data = std::filesystem::path(exe) / QV_INSTALLED_DATA_FROM_EXE;
  std::vector<std::string> folders;
  for (std::string folder : {platform::GetProgramFolder(), exe, data.lexically_normal().string()}) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now, so /opt/q/ and /opt/q count as one folder.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  return folders;
}

std::string FindFileIn(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + name;
    std::error_code ec;
    // With ec, an unreadable folder counts as a miss instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  // Nothing found: the returned path names a file that was not there.
  return (folders.empty() ? std::string(".") : folders.front()) + "/" + name;
}

std::string MapFilePath(const std::string& name) { return FindFileIn(MapFolders(), name); }

}  // namespace qv
