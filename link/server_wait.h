// Waiting for one message of the telematic server in the client's incoming
// queue, with the goodbye and error answers that end every wait.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "link/local_server_client.h"

namespace qv {

inline constexpr std::chrono::milliseconds kWaitPollInterval{100};
// Most bytes of a server error text that are shown.
inline constexpr size_t kServerErrorTextLimit = 1024;

struct MessageKeys {
  int32_t id;
  int64_t devId;
  int32_t devProtocol;
  int32_t type;
  int32_t msgType;
};

struct WaitHooks {
  std::function<void(const std::string& line)> log;
  // Set when the wait checks the current device: false ends the wait.
  std::function<bool()> deviceStillCurrent;
  // The server said goodbye on this connection.
  std::function<void()> byeAnswered;
  // The server answered with an error; text: its data, cut to the limit.
  std::function<void(const std::string& text)> serverError;
  // True once the client is being closed: the wait ends at its next poll.
  std::function<bool()> abandoned;
  // The pause between two polls; empty: a sleep that ends early when the
  // thread's interruption is requested.
  std::function<void(std::chrono::milliseconds)> pause;
};

// Polls every interval until the awaited message arrives (returned, owned by
// the caller) or the time-out passes, the current device changes, the server
// says goodbye, answers with an error, the wait is abandoned or the thread's
// interruption is requested (none; nothing is thrown, link/exchange_interrupt.h).
MessagePtr WaitForServerMessage(LocalServerClientManager& client, std::chrono::milliseconds timeout,
                                const MessageKeys& keys, const WaitHooks& hooks,
                                std::chrono::milliseconds interval = kWaitPollInterval);

// "%i %I64d %i %i %i" of the keys, the tail of every log line of a wait.
std::string KeysText(const MessageKeys& keys);

}  // namespace qv
