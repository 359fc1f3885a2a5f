// TCP client of the telematic server: one socket, one connection thread that
// receives, reassembles and sends, and the incoming and outgoing queues.
#pragma once
#include <atomic>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "link/client_socket.h"
#include "link/local_server_message.h"
#include "link/locked_vector.h"

namespace qv {

// What the connection thread reports, each call made on that thread and
// returning before it goes on. None may call Disconnect.
struct ClientEvents {
  // A line for the log window.
  std::function<void(const std::string& line)> logText;
  // A status answer that carries data, before it is queued in incoming.
  std::function<void(const LocalServerMessage& answer)> statusReceived;
  // The connection thread ends (stop signal, server closed, socket error).
  std::function<void()> connectionEnded;
};

struct ClientTiming {
  std::chrono::milliseconds turnPause{500};     // stop wait at the end of every turn
  std::chrono::milliseconds turnLimit{300000};  // a longer turn ends the thread
  std::chrono::milliseconds connectTimeout = kConnectTimeout;
};

class LocalServerClientManager {
 public:
  LocalServerClientManager(std::string host, int port, ClientEvents events = {}, ClientTiming timing = {});
  // Disconnects first when still running.
  ~LocalServerClientManager();
  LocalServerClientManager(const LocalServerClientManager&) = delete;
  LocalServerClientManager& operator=(const LocalServerClientManager&) = delete;

  // Opens the socket and starts the connection thread. A new connection
  // starts with empty queues: nothing posted for an earlier one is sent on
  // it. False, and no thread, when the connection fails or a thread runs.
  bool Connect();
  // Starts the connection thread unless one was started and not yet joined.
  void StartThread();
  // A thread was started and not yet joined (also when it ended by itself).
  bool IsRunning() const { return running_; }
  // The connection thread runs and has not ended by itself.
  bool IsConnected() const { return running_ && !ended_; }
  // The server has answered the Hello of the current connection, so that
  // the connection index is the one it gave.
  bool IsGreeted() const { return greeted_; }
  // Stop signal, join, close. Safe to call when not running.
  void Disconnect();

  // Stamps the message with connectionIndex and queues it for sending.
  void Post(MessagePtr message);
  MessagePtr TakeMessage(int32_t id, int64_t devId, int32_t devProtocol, int32_t type, int32_t msgType);
  void PurgeDevice(int32_t id, int64_t devId);
  // Header, then data. Nothing is sent when the header does not fit 32768
  // bytes or dataSize does not match the data held.
  void WriteMessage(const LocalServerMessage& message);

  int32_t GetConnectionIndex() const { return connectionIndex_; }
  const std::string& GetHost() const { return host_; }

 private:
  void ConnectionThread();
  void RunTurns();
  void Deliver(MessagePtr message);
  void SendNext();
  bool WaitForStop(std::chrono::milliseconds timeout);
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  ClientEvents events_;
  ClientTiming timing_;
  std::atomic<int32_t> connectionIndex_{-1};
  std::string host_;
  int port_;
  CLockedVector<MessagePtr> incoming_;
  CLockedVector<MessagePtr> outgoing_;
  ClientSocket socket_;
  boost::thread connectionThread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> greeted_{false};
  boost::mutex stopMutex_;
  boost::condition_variable stopSignal_;
  bool stopGiven_ = false;
};

}  // namespace qv
