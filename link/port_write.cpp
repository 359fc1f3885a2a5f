/*
 * Alternates write and poll until the block is out. stallMs limits each single wait, so a slow
 * line that keeps taking bytes may need longer in total.
 */
#include "link/port_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

bool WriteFully(int fd, const uint8_t* bytes, size_t count, int stallMs, int& error) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) {
      error = n == 0 ? EIO : errno;
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, stallMs);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      error = r == 0 ? ETIMEDOUT : errno;
      return false;
    }
    // An error or hang-up without room to write ends the loop.
    if (!(p.revents & POLLOUT)) {
      error = EIO;
      return false;
    }
  }
  return true;
}

}  // namespace qv
