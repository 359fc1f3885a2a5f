// A fresh folder under the temporary folder, removed with everything in it.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace qv::test {

// Creates a uniquely named directory on construction and deletes its whole tree on destruction, so
// the object's scope bounds the life of every file a test puts there. The free helpers below read,
// write and probe files by path, and Eventually polls for results that another thread or process
// produces.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qv-test-XXXXXX";
    // mkdtemp overwrites the six X's in pattern itself, so pattern then holds the real name; an
    // empty path means creation failed.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    // A folder left without write or search permission could not be emptied. Errors land in ec, so
    // the destructor does not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling symlink counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

// Waits until the condition holds, at most a few seconds.
inline bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the clock, so one that already holds returns without sleeping.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace qv::test
