#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// EISDIR for a folder, EINVAL for any other kind that is not a regular file.
int KindError(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // Devices are not even opened: opening one can change its line state.
  struct stat named {};
  if (stat(path.c_str(), &named) == 0 && KindError(named) != 0) {
    errno = KindError(named);
    return -1;
  }
  // O_NONBLOCK: a FIFO put there meanwhile would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else {
    error = KindError(st);
  }
  if (error != 0) {
    close(fd);
    errno = error;
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

long ReadFully(int fd, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, static_cast<char*>(buffer) + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return errno;
  bytes.resize(limit);
  const long n = ReadFully(fd, bytes.data(), limit);
  const int error = n < 0 ? errno : 0;
  close(fd);
  bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return error;
}

std::string FileErrorText(const std::string& path, int error) {
  struct stat st {};
  if ((error == EINVAL || error == EISDIR) && stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "not a regular file (a device)";
    if (S_ISSOCK(st.st_mode)) return "not a regular file (a socket)";
  }
  return std::strerror(error);
}

}  // namespace platform
