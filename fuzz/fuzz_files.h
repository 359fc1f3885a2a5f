// A folder of the fuzz run's own for the readers of the program's files,
// inside QV_FUZZ_FOLDER when set (fuzz/run gives one on a memory file
// system), removed when the run ends.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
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

inline void WriteAll(int fd, const uint8_t* data, size_t size) {
  for (size_t at = 0; at < size;) {
    const ssize_t n = ::write(fd, data + at, size - at);
    if (n <= 0) std::abort();
    at += size_t(n);
  }
}

// Replaces the file of the run folder by the bytes; its path.
inline std::string PutFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = RunFolder() + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  WriteAll(fd, data, size);
  ::close(fd);
  return path;
}

// Identity and change time of a file, to tell that it was left alone.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
inline struct stat StatOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) info.st_ino = 0;
  return info;
}

}  // namespace qv::fuzz
