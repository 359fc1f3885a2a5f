// Runs a scope without root's rights, so that permission checks bite.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace qv::test {

inline constexpr uid_t kNobody = 65534;

class ScopedUnprivileged {
 public:
  // Opens folder to other users (read and search only, unless folderMode
  // says more), then drops the effective ids to nobody when running as root.
  explicit ScopedUnprivileged(const std::string& folder, mode_t folderMode = 0555) {
    ::chmod(folder.c_str(), folderMode);
    if (::geteuid() != 0) return;
    dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  ~ScopedUnprivileged() {
    if (dropped_) {
      (void)::seteuid(0);
      (void)::setegid(0);
    }
  }
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

  // True when the scope runs without the rights to write the folder.
  bool Active() const { return ::geteuid() != 0; }

 private:
  bool dropped_ = false;
};

}  // namespace qv::test
