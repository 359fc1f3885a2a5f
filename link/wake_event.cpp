/*
 * Counts signals in a non-blocking eventfd, whose counter keeps the descriptor readable while it
 * is above zero.
 */
#include "link/wake_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace qv {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent() {
  if (fd_ >= 0) ::close(fd_);
}

void WakeEvent::Signal() const {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);  // full only after 2^64 - 1 signals
}

void WakeEvent::Drain() const {
  if (fd_ < 0) return;
  uint64_t count = 0;
  // One read takes the whole count: three signals need one Drain.
  [[maybe_unused]] const ssize_t n = ::read(fd_, &count, sizeof count);
}

}  // namespace qv
