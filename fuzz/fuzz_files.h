// A folder of the fuzz run's own for the readers of the program's files,
// inside QV_FUZZ_FOLDER when set (fuzz/run gives one on a memory file
// system), removed when the run ends.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::fuzz {

inline const std::string& RunFolder() {
  // Never destroyed: the removal at exit runs after the static destructors.
  static const std::string* folder = [] {
    const char* base = std::getenv("QV_FUZZ_FOLDER");
    auto* path = new std::string(std::string(base && *base ? base : "/tmp") + "/qv-fuzz-XXXXXX");
    if (!::mkdtemp(path->data())) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(RunFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

// Replaces the file of the run folder by the bytes; its path.
inline std::string PutFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = RunFolder() + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  for (size_t at = 0; at < size;) {
    const ssize_t n = ::write(fd, data + at, size - at);
    if (n <= 0) std::abort();
    at += size_t(n);
  }
  ::close(fd);
  return path;
}

}  // namespace qv::fuzz
