// A folder of the fuzz run's own for the readers of the program's files,
// inside QV_FUZZ_FOLDER when set (fuzz/run gives one on a memory file
// system), removed when the run ends.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Files larger than an input can be, to reach past the readers' limits: an
// input that starts with kLargeFileMark stands for a file of size
// byte1 x 8 KiB + (signed) byte2 bytes (up to 2 MiB, so a limit of 1 MiB
// is met at byte1 0x80 and byte2 -1, 0, 1), the rest of the input
// repeated to that size (zeros when there is no rest). Byte1 0xFF: the rest
// once, then zeros to 1 GiB (a sparse file).
inline constexpr uint8_t kLargeFileMark = 0xFE;
inline constexpr size_t kLargeFileStep = 8 * 1024;
inline constexpr off_t kSparseFileSize = off_t(1) << 30;

struct PutResult {
  std::string path;
  size_t size = 0;     // of the file
  bool zeros = false;  // it holds a zero byte
};

// Writes the file the input stands for: the input itself, or the large file.
inline PutResult PutFileOrLarge(const char* name, const uint8_t* data, size_t size) {
  PutResult result;
  if (size < 3 || data[0] != kLargeFileMark) {
    result.path = PutFile(name, data, size);
    result.size = size;
    result.zeros = size && std::memchr(data, 0, size);
    return result;
  }
  const uint8_t* pattern = data + 3;
  const size_t patternSize = size - 3;
  result.path = RunFolder() + "/" + name;
  const int fd = ::open(result.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  if (data[1] == 0xFF) {
    WriteAll(fd, pattern, patternSize);
    if (::ftruncate(fd, kSparseFileSize) != 0) std::abort();
    result.size = size_t(kSparseFileSize);
    result.zeros = true;
  } else {
    const long wanted = long(data[1]) * long(kLargeFileStep) + int8_t(data[2]);
    result.size = size_t(std::max(0L, wanted));
    if (patternSize == 0) {
      if (::ftruncate(fd, off_t(result.size)) != 0) std::abort();
      result.zeros = result.size > 0;
    } else {
      // A block of whole patterns (at least one), written until the size.
      std::string block;
      while (block.size() < 65536) block.append(reinterpret_cast<const char*>(pattern), patternSize);
      for (size_t at = 0; at < result.size;) {
        const size_t n = std::min(block.size(), result.size - at);
        WriteAll(fd, reinterpret_cast<const uint8_t*>(block.data()), n);
        at += n;
      }
      result.zeros = result.size && std::memchr(pattern, 0, std::min(patternSize, result.size));
    }
  }
  ::close(fd);
  return result;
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
