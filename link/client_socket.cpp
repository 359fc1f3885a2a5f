/*
 * Connects an IPv4 stream socket within a time limit, then moves bytes over it with blocking
 * calls. Connect turns its timeout into one deadline shared by Resolve and WaitConnected, so time
 * spent on the name is taken from the time left for the connection. Both wait in short slices and
 * check between them for the deadline and a Boost interruption request. The new descriptor belongs
 * to FdGuard until every step has succeeded, then moves to handle_, which is -1 while nothing is
 * open.
 */
#include "link/client_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/thread/thread.hpp>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;
// The waits do not wake on an interruption request, so this slice bounds how long one goes
// unnoticed.
constexpr std::chrono::milliseconds kWaitSlice{20};

bool GivenUp(Clock::time_point deadline) {
  return Clock::now() >= deadline || boost::this_thread::interruption_requested();
}

// With 300 ms left this gives 20, with 7.4 ms it gives 7. With 0.4 ms the cast gives 0, raised to
// 1 so that the loops do not spin on zero waits.
std::chrono::milliseconds NextSlice(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return std::clamp(left, std::chrono::milliseconds(1), kWaitSlice);
}

// A host lookup that may outlive a caller that gave up on it.
struct HostLookup {
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  bool found = false;
  in_addr address{};
};

void RunLookup(const std::shared_ptr<HostLookup>& lookup, const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  const bool found = ::getaddrinfo(host.c_str(), nullptr, &hints, &result) == 0 && result;
  in_addr address{};
  if (found) address = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
  if (result) ::freeaddrinfo(result);
  std::lock_guard<std::mutex> lock(lookup->mutex);
  lookup->done = true;
  lookup->found = found;
  lookup->address = address;
  lookup->done_cv.notify_all();
}

// The host's first IPv4 address. A name is looked up on a helper thread, so
// a slow resolver cannot hold the caller beyond its deadline.
bool Resolve(const std::string& host, Clock::time_point deadline, in_addr& address) {
  if (host.empty()) return false;
  if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return true;
  // Both threads own the record, so a lookup that ends after the caller gave up still writes to
  // live memory.
  auto lookup = std::make_shared<HostLookup>();
  try {
    std::thread(RunLookup, lookup, host).detach();
  } catch (const std::exception&) {
    return false;
  }
  std::unique_lock<std::mutex> lock(lookup->mutex);
  // The flag is tested under the lock before each wait, so a lookup that finished earlier is not
  // missed.
  while (!lookup->done) {
    if (GivenUp(deadline)) return false;
    lookup->done_cv.wait_for(lock, NextSlice(deadline));
  }
  address = lookup->address;
  return lookup->found;
}

struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

bool WaitConnected(int fd, Clock::time_point deadline) {
  for (;;) {
    if (GivenUp(deadline)) return false;
    pollfd entry{fd, POLLOUT, 0};
    const int rc = ::poll(&entry, 1, int(NextSlice(deadline).count()));
    if (rc < 0 && errno != EINTR) return false;
    if (rc > 0) break;
  }
  // A refused connection also wakes the poll; SO_ERROR tells whether the attempt succeeded.
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

bool ClientSocket::Connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
  // The old connection goes first, so any failure below leaves the object closed.
  Close();
  if (port < 1 || port > 65535) return false;
  const Clock::time_point deadline = Clock::now() + timeout;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (!Resolve(host, deadline, address.sin_addr)) return false;

  FdGuard socket{::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (socket.fd < 0) return false;
  if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // An interrupted connect goes on in the background, so it is waited for like one in progress.
    if (errno != EINPROGRESS && errno != EINTR) return false;
    if (!WaitConnected(socket.fd, deadline)) return false;
  }
  // Non-blocking mode serves the timed connect alone; SendAll and Receive rely on a blocking
  // socket.
  const int flags = ::fcntl(socket.fd, F_GETFL);
  if (flags < 0 || ::fcntl(socket.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  handle_ = socket.Release();
  return true;
}

int ClientSocket::SendAll(const uint8_t* bytes, size_t count) {
  if (handle_ < 0) return -1;
  size_t sent = 0;
  while (sent < count) {
    const ssize_t n = ::send(handle_, bytes + sent, count - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    sent += size_t(n);
  }
  // A count above INT_MAX is sent in full but reported as INT_MAX, so the result cannot turn
  // negative.
  return int(std::min<size_t>(count, INT_MAX));
}

int ClientSocket::Receive(uint8_t* buffer, size_t capacity) {
  if (handle_ < 0) return -1;
  ssize_t n;
  do {
    n = ::recv(handle_, buffer, std::min(capacity, kReceiveBlockSize), 0);
  } while (n < 0 && errno == EINTR);
  return int(n);
}

void ClientSocket::Shutdown() {
  if (handle_ >= 0) ::shutdown(handle_, SHUT_RDWR);
}

void ClientSocket::Close() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
}

int PollSocket(const ClientSocket& socket, bool alsoWrite) {
  if (!socket.IsOpen()) return -1;
  pollfd entry{socket.Handle(), short(POLLIN | (alsoWrite ? POLLOUT : 0)), 0};
  const timespec wait{0, 500000};
  const int rc = ::ppoll(&entry, 1, &wait, nullptr);
  if (rc < 0) return errno == EINTR ? 0 : -1;
  if (rc == 0) return 0;
  if (entry.revents & (POLLERR | POLLNVAL)) return -1;
  int result = 0;
  // A hang-up counts as readable, so the caller goes on to Receive, which hands over what is left
  // and then reports the close.
  if (entry.revents & (POLLIN | POLLHUP)) result |= 1;
  if (entry.revents & POLLOUT) result |= 2;
  return result;
}

}  // namespace qv
