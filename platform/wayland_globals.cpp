/*
 * Speaks just enough of the Wayland wire protocol to list a compositor's globals without
 * libwayland. WaylandGlobals connects, sends two requests and collects bytes until the sync
 * callback answers. TakeMessages cuts those bytes into messages and GlobalName reads the interface
 * names from them. Any failure discards the names gathered so far, so a caller never gets a
 * partial list.
 */
#include "platform/wayland_globals.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Object ids of the connection: the display is 1, ours follow.
constexpr uint32_t kDisplay = 1, kRegistry = 2, kSyncCallback = 3;
// Requests and events are numbered separately, which is why the error event and the sync request
// can both be 0.
constexpr uint32_t kDisplayError = 0, kDisplaySync = 0, kDisplayGetRegistry = 1;
constexpr uint32_t kRegistryGlobal = 0, kCallbackDone = 0;
constexpr size_t kHeaderBytes = 8, kMaxMessageBytes = 4096, kMaxAnswerBytes = 1 << 20;

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// Copies instead of casting, since the bytes need not be aligned. The wire uses the host's byte
// order, so nothing is swapped; the caller must make sure four bytes are there.
uint32_t WordAt(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return word;
}

void PutWords(std::string& out, std::initializer_list<uint32_t> words) {
  for (uint32_t w : words) out.append(reinterpret_cast<const char*>(&w), sizeof w);
}

// The interface name of a registry global's arguments; false when they are
// not a well-formed global.
bool GlobalName(const std::string& args, std::string& name) {
  // The least there can be: numeric name, string length and version, four bytes each.
  if (args.size() < 12) return false;
  const uint32_t length = WordAt(args, 4);  // with its terminating zero
  // Strings are padded to whole words: "wl_shm" has length 7 with its zero and takes 8 bytes, so
  // the arguments need 8 + 8 + 4 = 20. Widening first keeps a huge length from wrapping round to a
  // small one.
  const size_t padded = (static_cast<size_t>(length) + 3) / 4 * 4;
  if (length == 0 || 8 + padded + 4 > args.size() || args[8 + length - 1] != '\0') return false;
  name.assign(args, 8, length - 1);
  return true;
}

enum class Parsed { kMore, kDone, kBroken };

// Takes the whole messages at the front of buffer.
Parsed TakeMessages(std::string& buffer, std::vector<std::string>& names) {
  while (buffer.size() >= kHeaderBytes) {
    const uint32_t sender = WordAt(buffer, 0), sizeAndOpcode = WordAt(buffer, 4);
    const size_t size = sizeAndOpcode >> 16;
    const uint32_t opcode = sizeAndOpcode & 0xffff;
    // A size below the header's would never use up the buffer properly, so it is refused before
    // anything is erased.
    if (size < kHeaderBytes || size % 4 != 0 || size > kMaxMessageBytes) return Parsed::kBroken;
    // An incomplete message stays in the buffer until the next read completes it.
    if (buffer.size() < size) return Parsed::kMore;
    const std::string args = buffer.substr(kHeaderBytes, size - kHeaderBytes);
    buffer.erase(0, size);
    if (sender == kDisplay && opcode == kDisplayError) return Parsed::kBroken;
    if (sender == kSyncCallback && opcode == kCallbackDone) return Parsed::kDone;
    if (sender == kRegistry && opcode == kRegistryGlobal) {
      std::string name;
      if (!GlobalName(args, name)) return Parsed::kBroken;
      names.push_back(std::move(name));
    }
  }
  return Parsed::kMore;
}

}  // namespace

std::string WaylandSocketPath() {
  if (std::getenv("WAYLAND_SOCKET")) return {};
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const std::string name = display && *display ? display : "wayland-0";
  if (name.front() == '/') return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  return std::string(runtime) + "/" + name;
}

std::vector<std::string> WaylandGlobals(const std::string& socketPath, int timeoutMs) {
  sockaddr_un address{};
  // Strictly shorter than sun_path, so the zeroed address keeps a terminating zero.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  // Non-blocking, so connect and send cannot hang outside the timeout; a connect that cannot
  // finish at once counts as a failure.
  const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.Fd() < 0 || connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return {};
  // get_registry, then sync: the callback's "done" follows every global.
  std::string request;
  PutWords(request, {kDisplay, (12u << 16) | kDisplayGetRegistry, kRegistry});
  PutWords(request, {kDisplay, (12u << 16) | kDisplaySync, kSyncCallback});
  if (send(socket.Fd(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
    return {};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<std::string> names;
  std::string buffer;
  size_t received = 0;
  for (;;) {
    // Worked out anew on each pass, so interrupted polls and small pieces of an answer do not
    // extend the total wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd fd{socket.Fd(), POLLIN, 0};
    if (left <= 0) return {};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char chunk[4096];
    const ssize_t got = recv(socket.Fd(), chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A closed connection (0 bytes) before the "done" counts as failure, as does an answer above 1
    // MiB in total.
    if (got <= 0 || (received += static_cast<size_t>(got)) > kMaxAnswerBytes) return {};
    buffer.append(chunk, static_cast<size_t>(got));
    switch (TakeMessages(buffer, names)) {
      case Parsed::kDone: return names;
      case Parsed::kBroken: return {};
      case Parsed::kMore: break;
    }
  }
}

}  // namespace platform
