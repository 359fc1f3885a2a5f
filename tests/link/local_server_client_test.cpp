/*
 * Runs LocalServerClientManager over a loopback connection against a fake relay server in the same
 * process. Requests go in through Post and are written by the client's connection thread, which
 * also queues what the server sends until TakeMessage asks for it. That thread reports to the
 * Recorder, whose log lines serve the tests as synchronisation points: an action tied to a line
 * runs on the connection thread and holds its turn there. A test first makes the client and greets
 * the server, because the connection index from the hello answer marks the messages that follow.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_server/fake_relay_server.h"
#include "link/local_server_client.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using fake::FakeRelayServer;
using fake::Reaction;
using fake::WireMessage;
using Clock = std::chrono::steady_clock;

// Compared byte for byte with what the client sends, tabs, line breaks and the spelling Type_Quary
// included. Both ids are -1 because no index has been given yet and no controller is addressed.
const std::string kHelloHeader =
    "<LocalServerMessage>\n\t<id>-1</id>\n\t<devId>-1</devId>\n\t<devProtocol>32</devProtocol>\n"
    "\t<programName>KDVServer</programName>\n\t<type>Type_Quary</type>\n\t<msgType>1</msgType>\n"
    "\t<dataSize>0</dataSize>\n</LocalServerMessage>\n<data>";

// Collects what the connection thread reports; one-shot actions can be run
// on that thread when a given log line appears.
class Recorder {
 public:
  // The callbacks hold a bare pointer to this Recorder, so it has to outlive the client that gets
  // them.
  ClientEvents Events() {
    return ClientEvents{[this](const std::string& line) {
                          std::function<void()> action;
                          {
                            // The lock is dropped before the action runs. Actions may block for
                            // seconds, and the test thread needs the same mutex for its waits; an
                            // action calling back into the Recorder would deadlock on it.
                            std::lock_guard<std::mutex> lock(mutex_);
                            auto it = actions_.find(line);
                            if (it != actions_.end()) {
                              // Moved out and erased before it runs, so the action fires once even
                              // if the same line is logged again.
                              action = std::move(it->second);
                              actions_.erase(it);
                            }
                          }
                          if (action) action();  // before the line shows, so a waiter sees its effect
                          {
                            std::lock_guard<std::mutex> lock(mutex_);
                            lines_.push_back(line);
                          }
                          changed_.notify_all();
                        },
                        [this](const LocalServerMessage& answer) {
                          std::lock_guard<std::mutex> lock(mutex_);
                          statusData_.emplace_back(answer.data.begin(), answer.data.end());
                          changed_.notify_all();
                        },
                        [this] {
                          std::lock_guard<std::mutex> lock(mutex_);
                          // Counted rather than flagged, so that an end announced twice shows up
                          // as 2.
                          ++ended_;
                          changed_.notify_all();
                        }};
  }
  void OnLine(const std::string& line, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A line holds one action; setting another before the line appears replaces the first.
    actions_[line] = std::move(action);
  }
  bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout = 5s) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Searches all lines so far, so a line logged before the call counts and no wake-up can be
    // missed. It cannot tell a second occurrence from the first.
    return changed_.wait_for(lock, timeout,
                             [&] { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); });
  }
  bool WaitForEnded(int count = 1, std::chrono::milliseconds timeout = 5s) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return ended_ >= count; });
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, since the connection thread may append while the caller reads.
    return lines_;
  }
  std::vector<std::string> StatusData() {
    std::lock_guard<std::mutex> lock(mutex_);
    return statusData_;
  }
  int Ended() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::map<std::string, std::function<void()>> actions_;
  std::vector<std::string> statusData_;
  int ended_ = 0;
};

MessagePtr Request(int64_t devId, int32_t protocol, int32_t type, int32_t msgType) {
  // The id is left at -1; a posted request goes out with the index of the connection, as the
  // 64-bit id test sees in the header.
  return std::make_unique<LocalServerMessage>(-1, devId, protocol, type, msgType);
}

// A message the server sends without being asked. The id must be the connection index the test
// greeted with, as the client logs and queues it under that number.
WireMessage Unprompted(int32_t id, int32_t msgType, const std::string& data = "") {
  WireMessage m;
  m.id = id;
  m.msgType = msgType;
  m.data = fake::Bytes(data);
  return m;
}

bool HasMessage(const std::vector<WireMessage>& received, int32_t msgType) {
  return std::any_of(received.begin(), received.end(), [&](const WireMessage& m) { return m.msgType == msgType; });
}

// The client's end of its connection: the socket whose peer is the server's port.
int ClientEnd(uint16_t serverPort) {
  // Tries the descriptors one after another, because the client does not give out its socket. The
  // server's accepted socket lives in this process too, but its peer is the client's own port, so
  // only the client's end matches.
  for (int fd = 0; fd < 4096; ++fd) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
        ntohs(peer.sin_port) == serverPort)
      return fd;
  }
  return -1;
}

// Waits until what holds of the socket; false after 10 s.
bool WaitForSocket(int fd, const std::function<bool(int fd)>& what) {
  const Clock::time_point end = Clock::now() + 10s;
  // The condition is tested before the clock, so one that already holds succeeds at once. Yielding
  // instead of sleeping keeps the delay small while the connection thread is held up by an action.
  while (!what(fd)) {
    if (Clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// At least count bytes wait in the socket's receive queue.
auto Holds(size_t count) {
  return [count](int fd) {
    int n = 0;
    // FIONREAD gives the number of unread bytes without taking them, so the client still receives
    // the whole message afterwards.
    return ::ioctl(fd, FIONREAD, &n) == 0 && size_t(n) >= count;
  };
}

// The socket was shut down (the client's Disconnect has begun).
bool ShutDown(int fd) {
  // POLLRDHUP is reported only when asked for, POLLHUP in any case. The zero timeout makes this a
  // plain look at the state; the waiting is done by WaitForSocket.
  pollfd entry{fd, POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLHUP | POLLRDHUP));
}

// The socket's send buffer is full: a blocking send waits in the kernel.
bool SendsBackedUp(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  // A result of 0 means not writable and also no error or hang-up, as those would make poll return
  // 1. A broken connection is therefore not mistaken for a full buffer.
  return ::poll(&entry, 1, 0) == 0;
}

// The order of the members matters: they are destroyed from last to first, so the client stops its
// thread while the recorder and the server it uses still exist.
struct LocalServerClientTest : ::testing::Test {
  static constexpr ClientTiming kFast{20ms};

  FakeRelayServer server;
  Recorder recorder;
  std::unique_ptr<LocalServerClientManager> client;

  void Make(ClientTiming timing = kFast) {
    client = std::make_unique<LocalServerClientManager>("127.0.0.1", server.Port(), recorder.Events(), timing);
  }

  MessagePtr WaitTake(int32_t id, int64_t devId, int32_t protocol, int32_t type, int32_t msgType,
                      std::chrono::milliseconds timeout = 5s) {
    const Clock::time_point end = Clock::now() + timeout;
    // TakeMessage gives null while nothing matches, so it is polled. The loop tries at least once,
    // whatever the timeout.
    do {
      if (MessagePtr m = client->TakeMessage(id, devId, protocol, type, msgType)) return m;
      std::this_thread::sleep_for(5ms);
    } while (Clock::now() < end);
    return nullptr;
  }

  // Connects and greets the server, which gives the connection index.
  void Greet(int32_t index) {
    // Set before connecting, so that the hello answer already carries the wanted index.
    server.SetHelloIndex(index);
    ASSERT_TRUE(client->Connect());
    client->Post(Request(-1, kProtocolControl, Type_Quary, kControlHello));
    // The hello answer is taken under id -1, the id its request was made with, although it brings
    // the new index.
    ASSERT_NE(WaitTake(-1, -1, kProtocolControl, Type_Answer, kControlHello), nullptr);
    ASSERT_EQ(client->GetConnectionIndex(), index);
  }

  // Runs action on the connection thread while it handles an unprompted
  // message from the server (msgType 99), when the index is already set.
  void DuringTurn(int32_t index, std::function<void()> action) {
    // The action is registered before the message is sent, or the line could pass without it.
    // Because the Recorder shows the line only after the action, it has finished once the wait
    // succeeds and may use the test's locals by reference.
    recorder.OnLine("Read: " + std::to_string(index) + " -1 32 3 99", std::move(action));
    server.Send(Reaction::Reply(Unprompted(index, 99)));
    ASSERT_TRUE(recorder.WaitForLine("Read: " + std::to_string(index) + " -1 32 3 99"));
  }
};

TEST_F(LocalServerClientTest, HelloAnswerSetsTheIndexAndIsQueuedForTheHelloWaiter) {
  Make();
  Greet(7);
  const std::vector<WireMessage> received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].header, kHelloHeader);
  EXPECT_TRUE(recorder.WaitForLine("Read: 7 -1 32 3 1"));
  EXPECT_TRUE(client->IsRunning());

  client->Disconnect();
  EXPECT_FALSE(client->IsRunning());
  // Read without waiting: Disconnect returns only after the thread has announced its end.
  EXPECT_EQ(recorder.Ended(), 1);
  const std::vector<std::string> lines = recorder.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "Connected to server...");
  EXPECT_EQ(lines.back(), "Waiting connection thread ended.");
}

TEST_F(LocalServerClientTest, StatusAnswerIsAnnouncedAndQueuedAndNeverTraced) {
  const std::string document =
      "<serverStatus><object><id>12</id><protocol>Drovik</protocol><pass>s3cret-key</pass>"
      "<localTime>45000.5</localTime><gpsTime>45000.5</gpsTime><state>2</state></object></serverStatus>";
  server.On([](const WireMessage& m) { return m.Is(32, "Type_Quary", 3); },
            [&](const WireMessage& m) { return Reaction::Reply(fake::AnswerTo(m, fake::Bytes(document))); });
  // Set before the client is made, and removed again before the first ASSERT below, which could
  // leave the test and let the variable reach later ones.
  setenv("QV_DEBUG_TRACE", "1", 1);
  testing::internal::CaptureStderr();
  Make();
  Greet(3);
  client->Post(Request(-1, kProtocolControl, Type_Quary, kControlStatus));
  MessagePtr answer = WaitTake(3, -1, kProtocolControl, Type_Answer, kControlStatus);
  // Disconnecting first ends the connection thread, so nothing is written to stderr after the
  // capture is closed.
  client->Disconnect();
  const std::string trace = testing::internal::GetCapturedStderr();
  unsetenv("QV_DEBUG_TRACE");

  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(std::string(answer->data.begin(), answer->data.end()), document);
  EXPECT_EQ(recorder.StatusData(), std::vector<std::string>{document});
  // Proves that tracing was on; otherwise the missing password below would prove nothing.
  EXPECT_NE(trace.find("bytes received"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("s3cret"), std::string::npos) << trace;
  for (const std::string& line : recorder.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(LocalServerClientTest, SixtyFourBitControllerIdsTravelBothWays) {
  // Needs more than 32 bits: cut to its low half it would be 0x55667788. In the header it must
  // appear whole, as decimal 1234605616436508552.
  const int64_t devId = 0x1122334455667788LL;
  server.On([](const WireMessage& m) { return m.devProtocol == 8; },
            [](const WireMessage& m) { return Reaction::Reply(fake::AnswerTo(m, std::vector<uint8_t>(8312, 0x5A))); });
  Make();
  Greet(2);
  MessagePtr request = Request(devId, kProtocolDrovik, Type_Quary, 0x30);
  request->SetData(std::vector<uint8_t>(1180, 0xA5));
  client->Post(std::move(request));

  MessagePtr answer = WaitTake(2, devId, kProtocolDrovik, Type_Answer, 0x30);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->dataSize, 8312);
  EXPECT_EQ(answer->data, std::vector<uint8_t>(8312, 0x5A));
  const std::vector<WireMessage> received = server.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_NE(received[1].header.find("\t<devId>1234605616436508552</devId>\n"), std::string::npos);
  // The request was made with id -1, so the 2 shows that the client put in the index from the
  // greeting.
  EXPECT_NE(received[1].header.find("\t<id>2</id>\n"), std::string::npos);
  EXPECT_EQ(received[1].data, std::vector<uint8_t>(1180, 0xA5));
}

TEST_F(LocalServerClientTest, SplitAndMergedServerWritesArriveWholeAndInOrder) {
  Make();
  Greet(1);
  Reaction burst;
  // A short message, one of 70000 bytes and one without data, sent back to back in uneven pieces.
  // The client has to join the pieces and find each boundary from the message itself, not from how
  // the bytes arrive.
  burst.replies = {Unprompted(1, 40, "first"), Unprompted(1, 41, std::string(70000, 'x')), Unprompted(1, 42)};
  burst.chunks = {1, 1, 1, 7, 150, 3};
  burst.chunkGap = 15ms;
  burst.delay = 30ms;
  server.Send(burst);
  ASSERT_TRUE(recorder.WaitForLine("Read: 1 -1 32 3 42"));
  std::vector<std::string> reads;
  for (const std::string& line : recorder.Lines()) {
    // Keeps the lines that begin with this prefix, thus types 40 to 42. The hello answer ends in 1
    // and falls out.
    if (line.rfind("Read: 1 -1 32 3 4", 0) == 0) reads.push_back(line);
  }
  EXPECT_EQ(reads, (std::vector<std::string>{"Read: 1 -1 32 3 40", "Read: 1 -1 32 3 41", "Read: 1 -1 32 3 42"}));
  EXPECT_EQ(WaitTake(1, -1, 32, Type_Answer, 41)->data.size(), 70000u);
}

TEST_F(LocalServerClientTest, ReceivingComesFirstAndRequestsGoOutInALaterTurn) {
  Make(ClientTiming{});  // the real pacing: 500 ms per turn
  Greet(7);
  // Starts as true, so the final check also fails if the action never ran.
  bool requestOutAtRead = true;
  // Runs on the connection thread as message 50 is handled, the moment at which request 60 must
  // not have reached the server yet.
  recorder.OnLine("Read: 7 -1 32 3 50", [&] { requestOutAtRead = HasMessage(server.Received(), 60); });
  const int end = ClientEnd(server.Port());
  ASSERT_GE(end, 0);
  DuringTurn(7, [&] {
    client->Post(Request(-1, kProtocolControl, Type_Quary, 60));
    server.Send(Reaction::Reply(Unprompted(7, 50)));
    // Both pending when the next turn starts: the whole message has arrived.
    EXPECT_TRUE(WaitForSocket(end, Holds(fake::Encode(Unprompted(7, 50)).size())));
  });
  ASSERT_TRUE(recorder.WaitForLine("Read: 7 -1 32 3 50"));
  EXPECT_TRUE(server.WaitUntil([](const auto& r) { return HasMessage(r, 60); }, 3s));
  EXPECT_FALSE(requestOutAtRead);
}

TEST_F(LocalServerClientTest, QueriesGoBeforeMessagesAndOnlyWithTheCurrentIndex) {
  Make();
  recorder.OnLine("Read: 7 -1 32 3 1", [&] {
    // Still stamped with index -1: the answer is handled after this line.
    client->Post(Request(-1, kProtocolControl, Type_Quary, 70));
  });
  Greet(7);
  DuringTurn(7, [&] {
    // Posted in the wrong order on purpose: 71 goes into the queue first, yet 72 must reach the
    // server before it because it is a query. Holding the turn makes sure both are waiting when
    // the client chooses.
    client->Post(Request(-1, kProtocolControl, Type_Message, 71));
    client->Post(Request(-1, kProtocolControl, Type_Quary, 72));
  });
  // Three are the hello, 72 and 71; waiting for them empties the queue of sendable messages before
  // 73 is posted.
  ASSERT_TRUE(server.WaitForReceived(3, 3s));
  // A later message goes out only when no query of the current index waits.
  client->Post(Request(-1, kProtocolControl, Type_Message, 73));
  ASSERT_TRUE(server.WaitUntil([](const auto& r) { return HasMessage(r, 73); }, 3s));
  const std::vector<WireMessage> received = server.Received();
  // Hello, 72, 71 and 73. Request 70 was stamped with -1 before the index became 7, so it is never
  // sent.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[1].msgType, 72);
  EXPECT_EQ(received[2].msgType, 71);
  EXPECT_EQ(received[2].type, "Type_Message");
  EXPECT_EQ(received[3].msgType, 73);
}

TEST_F(LocalServerClientTest, NothingQueuedBeforeADisconnectIsSentOrTakenAfterAReconnect) {
  Make(ClientTiming{});
  Greet(7);
  const int end = ClientEnd(server.Port());
  ASSERT_GE(end, 0);
  // Declared outside the action because the future of std::async waits in its destructor.
  // Destroyed inside the action, it would hold the connection thread while Disconnect waits for
  // that thread.
  std::future<void> disconnected;
  DuringTurn(7, [&] {
    client->Post(Request(-1, kProtocolControl, Type_Quary, 80));
    // Disconnect waits for the connection thread, and this action runs on that thread, so the call
    // needs a thread of its own.
    disconnected = std::async(std::launch::async, [&] { client->Disconnect(); });
    // The stop is given before the socket is shut down: this turn ends the thread.
    EXPECT_TRUE(WaitForSocket(end, ShutDown));
  });
  ASSERT_TRUE(disconnected.valid());
  disconnected.get();
  ASSERT_FALSE(HasMessage(server.Received(), 80));
  client->Post(Request(-1, kProtocolControl, Type_Quary, 81));  // while disconnected

  // Using 7 again is the hard case: a leftover message would carry the valid index, so it must be
  // gone from the queue and cannot be sorted out by its number.
  Greet(7);  // the server hands out the same index again
  // A request posted now goes out after anything still queued for index 7.
  client->Post(Request(-1, kProtocolControl, Type_Quary, 82));
  ASSERT_TRUE(server.WaitUntil([](const auto& r) { return HasMessage(r, 82); }, 5s));
  const std::vector<WireMessage> received = server.Received();
  EXPECT_FALSE(HasMessage(received, 80));
  EXPECT_FALSE(HasMessage(received, 81));
  EXPECT_EQ(received.size(), 3u);  // one Hello per connection, then the request
  // The unprompted message of the first connection is gone as well.
  EXPECT_EQ(client->TakeMessage(7, -1, 32, Type_Answer, 99), nullptr);
}

TEST_F(LocalServerClientTest, ServerByeAndDropEndTheThreadAndTheClientCanConnectAgain) {
  Make();
  Greet(4);
  Reaction byeAndDrop = Reaction::Reply(fake::ByeAnswer(4));
  byeAndDrop.drop = true;
  server.Send(byeAndDrop);
  ASSERT_TRUE(recorder.WaitForEnded());
  // A message received before the end stays available after the thread has finished.
  EXPECT_NE(WaitTake(4, -1, kProtocolControl, Type_Answer, kControlBye), nullptr);
  EXPECT_TRUE(client->IsRunning());  // until disconnected
  // The end is announced before its log line is written.
  for (int i = 0; i < 500 && recorder.Lines().back() != "Waiting connection thread ended."; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(recorder.Lines().back(), "Waiting connection thread ended.");

  // A dropped connection still counts as running, and Connect refuses a running client, so
  // Disconnect has to come first.
  client->Disconnect();
  EXPECT_FALSE(client->IsRunning());
  Greet(5);
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_EQ(client->GetConnectionIndex(), 5);
}

TEST_F(LocalServerClientTest, ConnectFailsQuietlyWithoutAServer) {
  int freePort;
  {
    // The server lives just long enough to be given a port; once it is destroyed, nothing listens
    // there and connecting is refused.
    FakeRelayServer gone;
    freePort = gone.Port();
  }
  LocalServerClientManager lonely("127.0.0.1", freePort, recorder.Events(), kFast);
  EXPECT_FALSE(lonely.Connect());
  EXPECT_FALSE(lonely.IsRunning());
  // Disconnect on a client that never connected does nothing: it logs no line and announces no
  // end.
  lonely.Disconnect();
  EXPECT_TRUE(recorder.Lines().empty());
  EXPECT_EQ(recorder.Ended(), 0);

  Make();
  Greet(1);
  EXPECT_FALSE(client->Connect());  // already connected: nothing changes
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(LocalServerClientTest, InconsistentOrOversizedMessagesAreNotWritten) {
  Make();
  Greet(1);
  LocalServerMessage claimsData(1, -1, kProtocolControl, Type_Quary, 90);
  // If written, this header would make the receiver take the first five bytes of the next message
  // as data, and the stream would lose its boundaries from there on.
  claimsData.dataSize = 5;  // and holds none
  // Called directly, past the queue, so the id is given as 1 by hand.
  client->WriteMessage(claimsData);
  LocalServerMessage negative(1, -1, kProtocolControl, Type_Quary, 91);
  negative.dataSize = -1;
  client->WriteMessage(negative);
  LocalServerMessage huge(1, -1, kProtocolControl, Type_Quary, 92);
  // There is no data here; the 40000 characters of the name alone make the header too large.
  huge.programName.assign(40000, 'n');
  client->WriteMessage(huge);
  MessagePtr good = Request(-1, kProtocolControl, Type_Quary, 93);
  good->SetData("abc", 3);
  client->Post(std::move(good));

  ASSERT_TRUE(server.WaitForReceived(2, 3s));
  // The stream goes on whole: a later message arrives as the next one.
  client->Post(Request(-1, kProtocolControl, Type_Quary, 94));
  ASSERT_TRUE(server.WaitForReceived(3, 3s));
  const std::vector<WireMessage> received = server.Received();
  // Only the hello, 93 and 94 arrived: 90 to 92 were dropped whole, without leaving part of a
  // header in the stream.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[1].msgType, 93);
  EXPECT_EQ(received[1].DataText(), "abc");
  EXPECT_EQ(received[2].msgType, 94);
}

// Under the thread sanitizer every step takes several times as long.
#if defined(__SANITIZE_THREAD__)
constexpr int kPromptDisconnectMs = 2000;
#else
constexpr int kPromptDisconnectMs = 1000;
#endif

TEST_F(LocalServerClientTest, DisconnectIsPromptWhileASendIsBlocked) {
  Make(ClientTiming{1ms});
  Greet(1);
  // Only after the greeting, whose request the server still had to read.
  server.SetReading(false);
  MessagePtr bulk = Request(-1, kProtocolControl, Type_Quary, kControlFirmware);
  // 64 << 20 is 67108864 bytes, or 64 MiB.
  bulk->SetData(std::vector<uint8_t>(64 << 20, 0x11));  // more than the socket buffers hold
  client->Post(std::move(bulk));
  const int end = ClientEnd(server.Port());
  ASSERT_GE(end, 0);
  // The buffers are full and the rest of the bulk is not sent yet: the
  // connection thread waits inside its send.
  ASSERT_TRUE(WaitForSocket(end, SendsBackedUp));

  const Clock::time_point start = Clock::now();
  std::future<void> done = std::async(std::launch::async, [&] { client->Disconnect(); });
  // If Disconnect hangs, the test notes the failure and drops the connection, so that done.get()
  // below returns and the run goes on instead of standing still.
  if (done.wait_for(2s) != std::future_status::ready) {
    ADD_FAILURE() << "Disconnect waits for the blocked send";
    server.DropConnection();  // unblocks it
  }
  done.get();
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), kPromptDisconnectMs);
  EXPECT_EQ(recorder.Ended(), 1);
}

TEST_F(LocalServerClientTest, DestroyingARunningClientStopsItsThread) {
  Make();
  Greet(1);
  // No Disconnect before it: the destructor alone must stop the thread. The end is already counted
  // on the next line, so the thread has reported before reset returns.
  client.reset();
  EXPECT_EQ(recorder.Ended(), 1);
  EXPECT_TRUE(server.WaitForClientGone(2s));
}

}  // namespace
}  // namespace qv
