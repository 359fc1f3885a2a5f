/*
 * Builds the log path parent first, because mkdir makes one level per call; QS_Log/ is only named
 * here, not created.
 */
#include "app/log_folder.h"

#include <sys/stat.h>

#include "platform/folders.h"

namespace qv {

std::string BuildLogFolderPath() {
  std::string path = platform::GetCommonAppDataFolder();
  if (path.empty() || path.back() != '/') path += '/';
  for (const char* level : {"Tervak/", "KDVServer/"}) {
    path += level;
    mkdir(path.c_str(), 0777);
  }
  return path;
}

std::string DefaultLogFolder() { return BuildLogFolderPath() + "QS_" + "Log/"; }

}  // namespace qv
