#include "link/port_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

PortHandle& PortHandle::operator=(PortHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

namespace {

bool IsCharacterDevice(const struct stat& st) { return S_ISCHR(st.st_mode); }

// Only a terminal has line settings; /dev/null, /dev/zero and the like have none.
bool IsTerminal(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0;
}

}  // namespace

int PortHandle::Open(const std::string& path, PortHandle& out) {
  out.Close();
  if (path.empty()) return ENOENT;
  // A regular file or a FIFO under a port's name is never opened for writing.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0 && !IsCharacterDevice(named)) return ENOTTY;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !IsCharacterDevice(opened) || !IsTerminal(fd)) {
    ::close(fd);
    return ENOTTY;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  ::ioctl(fd, TIOCEXCL);  // pseudo-terminals and ttys know it; plain files do not
  out.fd_ = fd;
  return 0;
}

void PortHandle::Close() {
  if (fd_ < 0) return;
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);  // also releases the flock
  fd_ = -1;
}

}  // namespace qv
