/*
 * Keeps one server connection and moves messages over it on a thread of its own. Connect opens the
 * socket, empties both queues and starts the thread, whose turns each read one block or send at
 * most one message and then pause. Other threads meet it at the queues: Post fills outgoing_,
 * TakeMessage picks from incoming_. The event callbacks run on the connection thread, so a slow
 * one holds up the traffic.
 */
#include "link/local_server_client.h"

#include <boost/chrono/duration.hpp>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "link/caught_exception.h"
#include "link/link_trace.h"

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// POSIX sockets need no library start-up; SIGPIPE is avoided per send.
LocalServerClientManager::LocalServerClientManager(std::string host, int port, ClientEvents events, ClientTiming timing)
    : events_(std::move(events)), timing_(timing), host_(std::move(host)), port_(port) {}

// Joins the thread, which works on this object's members and must not outlive them.
LocalServerClientManager::~LocalServerClientManager() { Disconnect(); }

bool LocalServerClientManager::Connect() {
  if (IsRunning()) return false;
  if (!socket_.Connect(host_, port_, timing_.connectTimeout)) return false;
  incoming_.Clear();
  outgoing_.Clear();
  greeted_ = false;
  StartThread();
  if (IsRunning()) return true;
  socket_.Close();
  return false;
}

void LocalServerClientManager::StartThread() {
  if (IsRunning()) return;
  {
    boost::lock_guard<boost::mutex> lock(stopMutex_);
    // Cleared before the thread starts; a stop left from an earlier Disconnect would end the new
    // connection after its first turn.
    stopGiven_ = false;
  }
  ended_ = false;
  try {
    connectionThread_ = boost::thread(&LocalServerClientManager::ConnectionThread, this);
    running_ = true;
  } catch (const boost::thread_resource_error& e) {
    LinkTrace("LocalServerClientManager::StartThread: %s", e.what());  // Connect then gives up
  }
}

void LocalServerClientManager::Disconnect() {
  {
    // Setting the flag under the mutex keeps the notification from falling between the thread's
    // test of the flag and its wait.
    boost::lock_guard<boost::mutex> lock(stopMutex_);
    stopGiven_ = true;
  }
  stopSignal_.notify_all();
  socket_.Shutdown();  // a send blocked on a server that does not read returns
  // The socket is closed only after the join, as the thread may still be polling or sending on it.
  if (connectionThread_.joinable()) connectionThread_.join();
  running_ = false;
  socket_.Close();
}

void LocalServerClientManager::Post(MessagePtr message) {
  if (!message) return;
  // The index current at posting; SendNext passes the index current at sending to the queue.
  message->id = connectionIndex_;
  outgoing_.Push(std::move(message));
}

MessagePtr LocalServerClientManager::TakeMessage(int32_t id, int64_t devId, int32_t devProtocol, int32_t type,
                                                 int32_t msgType) {
  return incoming_.TakeMatching(id, devId, devProtocol, type, msgType);
}

void LocalServerClientManager::PurgeDevice(int32_t id, int64_t devId) { incoming_.PurgeDevice(id, devId); }

void LocalServerClientManager::WriteMessage(const LocalServerMessage& message) {
  // The sign is tested first because the cast would turn -1 into a huge size. A mismatched message
  // is dropped before any byte goes out.
  if (message.dataSize < 0 || static_cast<size_t>(message.dataSize) != message.data.size()) {
    LinkTrace("Write skipped: dataSize %i, %zu data bytes", message.dataSize, message.data.size());
    return;
  }
  std::vector<uint8_t> header(kHeaderBufferSize);
  size_t size = header.size();
  if (!message.SerializeHeader(header.data(), size)) return;
  socket_.SendAll(header.data(), size);
  if (message.HasData()) socket_.SendAll(message.data.data(), message.data.size());
}

void LocalServerClientManager::ConnectionThread() {
  try {
    Log("Connected to server...");
    RunTurns();
  } catch (...) {
    // a failing receiver of the events ends the connection like a socket error
    LinkTrace("LocalServerClientManager::ConnectionThread: %s", CaughtExceptionText());
  }
  // Set before the event, so that its receiver already finds the connection marked as ended.
  ended_ = true;
  // A second try, because an exception leaving the thread function would terminate the program.
  try {
    if (events_.connectionEnded) events_.connectionEnded();
    Log("Waiting connection thread ended.");
  } catch (...) {
    LinkTrace("LocalServerClientManager::ConnectionThread, at its end: %s", CaughtExceptionText());
  }
}

void LocalServerClientManager::RunTurns() {
  // Lives as long as the connection, so a message split over two blocks can be completed by the
  // later one.
  auto stream = std::make_unique<ReassemblyBuffer>();
  std::vector<uint8_t> block(kReceiveBlockSize);
  for (;;) {
    Clock::time_point turnStart = Clock::now();
    const int ready = PollSocket(socket_, true);
    if (ready < 0) return;
    // Reading goes first: a message is sent only in a turn with nothing to read.
    if (ready & 1) {
      // Restarted so that the wait in PollSocket does not count towards turnLimit when data
      // arrives.
      turnStart = Clock::now();
      const int received = socket_.Receive(block.data(), block.size());
      if (received < 1) return;
      // Only the count: the bytes may carry controller passwords.
      LinkTrace("%i bytes received", received);
      for (MessagePtr& message : ReassembleStream(*stream, block.data(), size_t(received))) {
        Deliver(std::move(message));
      }
    } else if (ready & 2) {
      SendNext();
    }
    // A turn that takes too long, for instance in a status callback, ends the connection.
    if (Clock::now() - turnStart > timing_.turnLimit) return;
    if (WaitForStop(timing_.turnPause)) return;
  }
}

void LocalServerClientManager::Deliver(MessagePtr message) {
  Log("Read: %i %" PRId64 " %i %i %i", message->id, message->devId, message->devProtocol, message->type,
      message->msgType);
  if (message->type == Type_Answer && message->devProtocol == kProtocolControl) {
    if (message->msgType == kControlStatus && message->HasData() && events_.statusReceived) {
      events_.statusReceived(*message);
    }
    if (message->msgType == kControlHello) {
      // The index must be saved before the id is overwritten below.
      connectionIndex_ = message->id;
      greeted_ = true;
      message->id = -1;  // the Hello waiter waits with id -1
    }
  }
  incoming_.Push(std::move(message));
}

void LocalServerClientManager::SendNext() {
  const int32_t index = connectionIndex_;
  MessagePtr message = outgoing_.TakeFirstOfType(index, Type_Quary);
  // Type_Message goes out only when no Type_Quary was found.
  if (!message) message = outgoing_.TakeFirstOfType(index, Type_Message);
  if (!message) return;
  LinkTrace("Write: %i %" PRId64 " %i %i %i", message->id, message->devId, message->devProtocol, message->type,
            message->msgType);
  WriteMessage(*message);
}

bool LocalServerClientManager::WaitForStop(std::chrono::milliseconds timeout) {
  boost::unique_lock<boost::mutex> lock(stopMutex_);
  // The predicate is tested before waiting too, so an earlier stop returns true at once; false
  // means the pause ran out.
  return stopSignal_.wait_for(lock, boost::chrono::milliseconds(timeout.count()), [this] { return stopGiven_; });
}

void LocalServerClientManager::Log(const char* format, ...) {
  if (!events_.logText) return;
  char line[256];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 255 characters and the terminator.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  events_.logText(line);
}

}  // namespace qv
