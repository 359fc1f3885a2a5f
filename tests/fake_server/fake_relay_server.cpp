/*
 * Runs a loopback TCP server on one thread, which alone touches the client socket, the reader and
 * the queue of timed writes. Calls from test threads either use state guarded by mutex_ or queue a
 * command and wake the poll loop through an eventfd. Incoming bytes are cut into messages,
 * recorded, then offered to the scripts; the chosen reaction becomes one or more writes that the
 * loop sends when due. Waiting calls block on changed_, which is notified after a message is
 * recorded and when a client comes or goes.
 */
#include "fake_server/fake_relay_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace qv::fake {

FakeRelayServer::FakeRelayServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("fake server: socket");
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left zero, so bind picks a free one and getsockname reads it back into address.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 8) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("fake server: listen");
  }
  port_ = ntohs(address.sin_port);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, because Run uses both descriptors from its first pass.
  thread_ = std::thread(&FakeRelayServer::Run, this);
}

FakeRelayServer::~FakeRelayServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set before the wake below, so that the loop finds it when poll returns.
    stop_ = true;
  }
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
  // The thread polls both descriptors until it ends, so they are closed only after the join.
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
}

void FakeRelayServer::SetHelloIndex(int32_t index) {
  std::lock_guard<std::mutex> lock(mutex_);
  helloIndex_ = index;
}

void FakeRelayServer::AddScript(Script script) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_.push_back(std::move(script));
}

// Wraps the pair as a script. A request that does not match yields nullopt, which leaves it to
// older scripts and the built-in answers.
void FakeRelayServer::On(std::function<bool(const WireMessage&)> match,
                         std::function<Reaction(const WireMessage&)> reaction) {
  AddScript(
      [match = std::move(match), reaction = std::move(reaction)](const WireMessage& m) -> std::optional<Reaction> {
        if (!match(m)) return std::nullopt;
        return reaction(m);
      });
}

void FakeRelayServer::ClearScripts() {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_.clear();
}

void FakeRelayServer::Send(Reaction reaction) {
  // writes_ has no lock, so scheduling is handed to the server thread. The reaction's delay
  // therefore counts from when the command runs there.
  Command([this, reaction = std::move(reaction)] { Schedule(reaction); });
}

void FakeRelayServer::DropConnection() {
  Command([this] { CloseClient(); });
}

void FakeRelayServer::SetReading(bool reading) {
  Command([this, reading] {
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ = reading;
  });
}

std::vector<WireMessage> FakeRelayServer::Received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

bool FakeRelayServer::WaitForReceived(size_t count, milliseconds timeout) const {
  return WaitUntil([count](const std::vector<WireMessage>& r) { return r.size() >= count; }, timeout);
}

bool FakeRelayServer::WaitUntil(const std::function<bool(const std::vector<WireMessage>&)>& done,
                                milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // done runs with mutex_ held, so it must judge by its argument and not call back into locking
  // methods such as Received(). The result is false if the condition still fails at the timeout.
  return changed_.wait_for(lock, timeout, [&] { return done(received_); });
}

int FakeRelayServer::Connections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_;
}

bool FakeRelayServer::WaitForConnections(int count, milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return connections_ >= count; });
}

bool FakeRelayServer::ClientConnected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connected_;
}

bool FakeRelayServer::WaitForClientGone(milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // connected_ starts false, so this returns true at once if no client has been accepted yet.
  return changed_.wait_for(lock, timeout, [&] { return !connected_; });
}

void FakeRelayServer::Command(std::function<void()> command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(std::move(command));
  }
  const uint64_t one = 1;
  // The eventfd stays readable until it is read, so a wake written before the loop reaches poll is
  // not lost.
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void FakeRelayServer::Run() {
  for (;;) {
    // Runs before reading_ is copied, so a queued SetReading takes effect in this same pass.
    RunCommands();
    bool reading;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      reading = reading_;
    }
    RunDueWrites();
    int timeout = -1;
    if (!writes_.empty()) {
      // Rounding up keeps the loop from spinning: 0.4 ms left becomes a timeout of 1, not 0. An
      // overdue write gives a negative wait, which the next line raises to 0.
      const auto wait = std::chrono::ceil<milliseconds>(writes_.begin()->first - Clock::now());
      timeout = int(std::max<int64_t>(0, wait.count()));
    }
    pollfd fds[3] = {{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}, {clientFd_, POLLIN, 0}};
    // With reading off, the client is left out of the poll; otherwise its unread data would end
    // every wait at once.
    const nfds_t count = clientFd_ >= 0 && reading ? 3 : 2;
    if (::poll(fds, count, timeout) < 0 && errno != EINTR) break;
    if (fds[0].revents) {
      uint64_t value;
      [[maybe_unused]] ssize_t n = ::read(wakeFd_, &value, sizeof value);
    }
    if (fds[1].revents & POLLIN) Accept();
    if (count == 3 && fds[2].revents) ReadClient();
  }
  CloseClient();
}

void FakeRelayServer::RunCommands() {
  std::deque<std::function<void()>> commands;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole queue lets the commands run unlocked, as they lock mutex_ themselves. A
    // command queued meanwhile waits for the next pass.
    commands.swap(commands_);
  }
  for (auto& command : commands) command();
}

void FakeRelayServer::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  CloseClient();
  clientFd_ = fd;
  // A fresh reader drops any half message of the old connection, which would otherwise be joined
  // to the first bytes of the new one.
  reader_ = WireReader();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++connections_;
    connected_ = true;
  }
  changed_.notify_all();
}

void FakeRelayServer::ReadClient() {
  uint8_t block[65536];
  const ssize_t n = ::recv(clientFd_, block, sizeof block, 0);
  // Zero means the client closed its side; an error is treated the same way.
  if (n <= 0) {
    CloseClient();
    return;
  }
  for (WireMessage& m : reader_.Feed(block, size_t(n))) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      m.connection = connections_;
      // Recorded before React, so a test can see the request even if no script answers it.
      received_.push_back(m);
    }
    changed_.notify_all();
    React(m);
  }
}

void FakeRelayServer::React(const WireMessage& request) {
  std::vector<Script> scripts;
  int32_t helloIndex;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The scripts run on a copy without the lock, so a script may itself call locking methods such
    // as Received() or AddScript().
    scripts = scripts_;
    helloIndex = helloIndex_;
  }
  for (auto it = scripts.rbegin(); it != scripts.rend(); ++it) {
    // An empty Reaction is still a decision: Silence() ends the search and also suppresses the
    // built-in Hello and Bye answers.
    if (std::optional<Reaction> reaction = (*it)(request)) {
      Schedule(*reaction);
      return;
    }
  }
  if (request.Is(32, "Type_Quary", 1))
    Schedule(Reaction::Reply(HelloAnswer(helloIndex)));
  else if (request.Is(32, "Type_Quary", 2))
    Schedule(Reaction::Reply(ByeAnswer(request.id)));
}

void FakeRelayServer::Schedule(const Reaction& reaction) {
  std::vector<uint8_t> bytes = Encode(reaction.replies);
  bytes.insert(bytes.end(), reaction.raw.begin(), reaction.raw.end());
  // A reaction that only drops passes on and gets a write without bytes below.
  if (bytes.empty() && !reaction.drop) return;
  int connection;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connection = connections_;
  }
  Clock::time_point due = Clock::now() + reaction.delay;
  size_t offset = 0;
  std::vector<std::pair<Clock::time_point, Write>> parts;
  for (size_t size : reaction.chunks) {
    if (offset >= bytes.size()) break;
    // A chunk size of 0 counts as 1 so that the loop advances, and the last chunk is cut to what
    // remains. Ten bytes with chunks {4, 3} go out as 4, 3 and 3, each a chunkGap after the one
    // before.
    const size_t take = std::min(std::max<size_t>(size, 1), bytes.size() - offset);
    parts.push_back(
        {due, Write{connection, {bytes.begin() + long(offset), bytes.begin() + long(offset + take)}, false}});
    offset += take;
    due += reaction.chunkGap;
  }
  if (offset < bytes.size() || parts.empty()) {
    parts.push_back({due, Write{connection, {bytes.begin() + long(offset), bytes.end()}, false}});
  }
  // Only the last part carries the drop, so the bytes ahead of it are sent first.
  parts.back().second.drop = reaction.drop;
  // The multimap keeps insertion order among equal times, so parts stay in order even with a
  // chunkGap of zero.
  for (auto& part : parts) writes_.emplace(part.first, std::move(part.second));
}

void FakeRelayServer::RunDueWrites() {
  int connection;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connection = connections_;
  }
  while (!writes_.empty() && writes_.begin()->first <= Clock::now()) {
    Write write = std::move(writes_.begin()->second);
    writes_.erase(writes_.begin());
    // A write belongs to the connection that was current when it was scheduled; after a reconnect
    // it is discarded, not sent to the new client.
    if (write.connection != connection || clientFd_ < 0) continue;
    size_t sent = 0;
    while (sent < write.bytes.size()) {
      // MSG_NOSIGNAL turns a write to a vanished client into an error return; SIGPIPE would by
      // default end the test process.
      const ssize_t n = ::send(clientFd_, write.bytes.data() + sent, write.bytes.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      sent += size_t(n);
    }
    if (sent < write.bytes.size() || write.drop) CloseClient();
  }
}

void FakeRelayServer::CloseClient() {
  if (clientFd_ < 0) return;
  ::close(clientFd_);
  clientFd_ = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connected_ = false;
  }
  changed_.notify_all();
}

}  // namespace qv::fake
