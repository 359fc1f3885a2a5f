// Files held mapped, every page of them, for a whole benchmark run.
// A machine may page out the file pages no process maps (proactive
// reclaim), however lately they were read: a library page a program needs
// then comes from the disk, at a time no benchmark chose. A file held here
// stays in the file cache, so a figure holds no disk read; the programs'
// own page faults still count.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

namespace qv::bench {

class ResidentFiles {
 public:
  ResidentFiles() = default;
  ResidentFiles(const ResidentFiles&) = delete;
  ResidentFiles& operator=(const ResidentFiles&) = delete;
  ~ResidentFiles() {
    for (auto& [path, map] : held_)
      if (map.first) ::munmap(map.first, map.second);
  }

  // Every regular file pid maps; false when its maps could not be read.
  bool HoldMappedBy(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
      const size_t slash = line.find(" /");
      if (slash != std::string::npos) Hold(line.substr(slash + 1));
    }
    return true;
  }

  // A file once; one that cannot be mapped is tried no more.
  void Hold(const std::string& path) {
    if (held_.count(path)) return;
    std::pair<void*, size_t>& map = held_[path];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) {
        ::madvise(at, size_t(st.st_size), MADV_POPULATE_READ);
        map = {at, size_t(st.st_size)};
      }
    }
    ::close(fd);
  }

 private:
  std::map<std::string, std::pair<void*, size_t>> held_;  // null when not held
};

}  // namespace qv::bench
