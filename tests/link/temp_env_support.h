// Scoped environment variables (support/scoped_env.h) and temporary folders
// for the link tests.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/scoped_env.h"

namespace qv::test {

// Gives a test a uniquely named folder under the system's temporary directory and removes it with
// its contents when the object goes; copying is off, since two owners would delete the same
// folder.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-link-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so the name is kept only after it succeeds.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace qv::test
