// One IPv4 stream socket to the telematic server.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kReceiveBlockSize = 32768;
inline constexpr std::chrono::milliseconds kConnectTimeout{3000};

class ClientSocket {
 public:
  ClientSocket() = default;
  ~ClientSocket() { Close(); }
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  // Resolves the host (a dotted address resolves to itself) and connects to
  // its first IPv4 address. Lookup and connection together take at most
  // timeout; the attempt also gives up when the calling Boost thread has an
  // interruption request (nothing is thrown). Closes a previous connection.
  bool Connect(const std::string& host, int port, std::chrono::milliseconds timeout = kConnectTimeout);
  // Sends until all bytes are taken: count, or -1 when sending fails.
  int SendAll(const uint8_t* bytes, size_t count);
  // Receives at most kReceiveBlockSize bytes: the count, 0 when the server
  // closed the connection, negative on error.
  int Receive(uint8_t* buffer, size_t capacity);
  // Ends both directions at once, so that a thread blocked in a send or a
  // receive on this socket returns; the handle stays open until Close.
  void Shutdown();
  void Close();

  bool IsOpen() const { return handle_ >= 0; }
  int Handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// Waits at most 500 microseconds for the socket to become readable (and, with
// alsoWrite, writable): -1 on a socket error, else bit 0 readable, bit 1 writable.
int PollSocket(const ClientSocket& socket, bool alsoWrite);

}  // namespace qv
