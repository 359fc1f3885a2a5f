// A stand-in for the telematic server in tests: listens on 127.0.0.1 on an
// ephemeral port, reassembles what the client sends, records it and answers
// by script. One connection at a time; a new one replaces the old.
//
// Without scripts it answers Hello with the chosen index and Bye with an
// answer, and keeps silent on everything else. Scripts are tried newest
// first; the first that returns a Reaction decides the answer.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "fake_server/wire_message.h"

namespace qv::fake {

using std::chrono::milliseconds;

// What the server writes in answer to one request or unprompted.
struct Reaction {
  std::vector<WireMessage> replies;  // back to back, as one write unless split
  std::vector<uint8_t> raw;          // bytes written behind the replies
  milliseconds delay{0};             // before the first byte
  std::vector<size_t> chunks;        // sizes of the first writes; the rest goes in one
  milliseconds chunkGap{10};         // between two writes
  bool drop = false;                 // close the connection after the writes

  static Reaction Silence() { return {}; }
  static Reaction Reply(WireMessage m) {
    Reaction r;
    r.replies.push_back(std::move(m));
    return r;
  }
};

using Script = std::function<std::optional<Reaction>(const WireMessage& request)>;

class FakeRelayServer {
 public:
  FakeRelayServer();
  ~FakeRelayServer();
  FakeRelayServer(const FakeRelayServer&) = delete;
  FakeRelayServer& operator=(const FakeRelayServer&) = delete;

  uint16_t Port() const { return port_; }

  void SetHelloIndex(int32_t index);
  void AddScript(Script script);
  // Answers every request for which match holds with reaction(request).
  void On(std::function<bool(const WireMessage&)> match, std::function<Reaction(const WireMessage&)> reaction);
  void ClearScripts();

  // Writes to the current connection without a request.
  void Send(Reaction reaction);
  void DropConnection();
  // false: stop reading the connection, so that the client's sends back up.
  void SetReading(bool reading);

  std::vector<WireMessage> Received() const;
  bool WaitForReceived(size_t count, milliseconds timeout) const;
  bool WaitUntil(const std::function<bool(const std::vector<WireMessage>&)>& done, milliseconds timeout) const;
  // Connections accepted so far.
  int Connections() const;
  bool WaitForConnections(int count, milliseconds timeout) const;
  bool ClientConnected() const;
  bool WaitForClientGone(milliseconds timeout) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Write {
    int connection;
    std::vector<uint8_t> bytes;
    bool drop;
  };

  void Run();
  void RunCommands();
  void Accept();
  void ReadClient();
  void React(const WireMessage& request);
  void Schedule(const Reaction& reaction);
  void RunDueWrites();
  void CloseClient();
  void Command(std::function<void()> command);

  uint16_t port_ = 0;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  int clientFd_ = -1;                               // server thread only
  WireReader reader_;                               // server thread only
  std::multimap<Clock::time_point, Write> writes_;  // server thread only

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Script> scripts_;
  std::deque<std::function<void()>> commands_;
  std::vector<WireMessage> received_;
  int32_t helloIndex_ = 0;
  int connections_ = 0;
  bool connected_ = false;
  bool reading_ = true;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace qv::fake
