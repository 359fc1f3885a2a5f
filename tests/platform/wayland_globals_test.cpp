// The registry read against a compositor played by the test on a socket of
// its own: the answer bytes are written out here by hand.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland_globals.h"
#include "support/scoped_env.h"

namespace {

using qv::test::ScopedEnv;

using platform::WaylandGlobals;
using platform::WaylandSocketPath;

// Plays the server side of the Wayland wire protocol, so that WaylandGlobals can be tried with
// good, broken and unfinished answers. Messages are put together from 32-bit words in the
// machine's byte order, and FakeCompositor sends them from its own thread to the one client it
// accepts. The client's request is stored on that thread without a lock, so a test compares it
// after WaylandGlobals has returned. The last test needs no socket: it sets environment variables
// and checks the path made from them.
void Word(std::string& out, uint32_t w) { out.append(reinterpret_cast<const char*>(&w), 4); }

// One message: sender, then size and opcode, then the arguments.
std::string Message(uint32_t sender, uint32_t opcode, const std::string& args) {
  std::string out;
  Word(out, sender);
  // The size counts the 8 header bytes and sits in the upper 16 bits, the opcode in the lower: one
  // argument word gives 12 << 16 | opcode.
  Word(out, static_cast<uint32_t>((8 + args.size()) << 16 | opcode));
  return out + args;
}

std::string Global(uint32_t name, const std::string& interface, uint32_t version) {
  std::string args;
  Word(args, name);
  // The length counts the closing zero, but not the padding to a multiple of four. "wl_compositor"
  // has 13 characters: length 14, then 4 - 1 = 3 zeros to fill 16 bytes. A name of 8 gets 4 zeros,
  // so a closing zero is there for every length.
  Word(args, static_cast<uint32_t>(interface.size() + 1));
  args += interface;
  args.append(4 - interface.size() % 4, '\0');
  Word(args, version);
  return Message(2, 0, args);
}

// Comes from object 3, the callback the client made with sync. The server answers requests in
// order, so it marks the end of the announced names.
std::string Done() {
  std::string serial;
  Word(serial, 7);
  return Message(3, 0, serial);
}

// What a client must send: get_registry (new id 2) and sync (new id 3).
std::string ExpectedRequest() {
  std::string out;
  for (uint32_t w : {1u, (12u << 16) | 1, 2u, 1u, (12u << 16) | 0, 3u}) Word(out, w);
  return out;
}

// A compositor that takes one client, reads its request, writes the answer
// in pieces of piece bytes and keeps the connection until it is destroyed.
class FakeCompositor {
 public:
  FakeCompositor(std::string answer, size_t piece) {
    // The process id keeps test processes running side by side apart. Within one process the path
    // is the same each time, so only one compositor may live at once.
    path_ = (std::filesystem::temp_directory_path() / ("qv-wl-" + std::to_string(getpid()))).string();
    // A socket file left at this path would make bind fail.
    std::filesystem::remove(path_);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.data(), path_.size());
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    // Started after listen, so a client may connect as soon as the constructor returns, even
    // before accept runs.
    thread_ = std::thread([this, answer = std::move(answer), piece] {
      const int client = accept(listener_, nullptr, nullptr);
      // Reached when the destructor shuts the listener down and no client came.
      if (client < 0) return;
      char bytes[64];
      // A stream may deliver the two 12-byte requests in parts, so reading goes on to 24 bytes or
      // until the client closes.
      while (request_.size() < 24) {
        const ssize_t got = read(client, bytes, sizeof bytes);
        if (got <= 0) break;
        request_.append(bytes, static_cast<size_t>(got));
      }
      // With pieces of 5, 12 bytes go out as 5, 5 and 2. The client may hang up early;
      // MSG_NOSIGNAL turns that into an error that ends the loop instead of a signal that ends the
      // process.
      for (size_t at = 0; at < answer.size(); at += piece)
        if (send(client, answer.data() + at, std::min(piece, answer.size() - at), MSG_NOSIGNAL) < 0) break;
      // Keeping the connection open makes the client stop by itself: it sees silence, not an end
      // of file.
      closeAsked_.get_future().wait();
      close(client);
    });
  }
  ~FakeCompositor() {
    // The thread may be waiting for this promise or in accept, so both are released before the
    // join; joining first would hang.
    closeAsked_.set_value();
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
    std::filesystem::remove(path_);
  }

  const std::string& Path() const { return path_; }
  // What the client sent (read it once the client is done).
  const std::string& Request() const { return request_; }

 private:
  std::string path_;
  int listener_ = -1;
  std::string request_;
  std::promise<void> closeAsked_;
  std::thread thread_;
};

const std::vector<std::string> kOffered = {"wl_compositor", "xdg_wm_base", "zxdg_decoration_manager_v1"};

std::string Announcing(const std::vector<std::string>& names) {
  std::string answer;
  uint32_t name = 1;
  for (const std::string& n : names) answer += Global(name++, n, 1);
  return answer;
}

TEST(WaylandGlobals, ReadsEveryAnnouncedInterfaceWhateverPiecesTheAnswerComesIn) {
  // One byte splits every word, five cuts across word borders, and 4096 holds the whole answer in
  // one send.
  for (size_t piece : {size_t{1}, size_t{5}, size_t{4096}}) {
    SCOPED_TRACE(piece);
    // The callback's delete_id after "done" is never waited for.
    std::string deleteId;
    Word(deleteId, 3);
    FakeCompositor compositor(Announcing(kOffered) + Done() + Message(1, 1, deleteId), piece);
    EXPECT_EQ(WaylandGlobals(compositor.Path(), 5000), kOffered);
    EXPECT_EQ(compositor.Request(), ExpectedRequest());
  }
}

TEST(WaylandGlobals, AnAnswerThatBreaksTheProtocolGivesNothing) {
  std::string tooLong;  // a string length past its message
  Word(tooLong, 1);
  Word(tooLong, 40);
  tooLong += "wl_shm\0\0";
  Word(tooLong, 1);
  std::string unterminated;
  Word(unterminated, 1);
  // The length fits the bytes, but the last one counted is "d" and not zero.
  Word(unterminated, 4);
  unterminated += "abcd";
  Word(unterminated, 1);
  std::string oddSize;
  Word(oddSize, 2);
  // Written by hand, since Message would work out a correct size.
  Word(oddSize, (10u << 16) | 0);
  oddSize += std::string(8, 'x');
  std::string underHeader;
  Word(underHeader, 2);
  // A size of 4 is less than the header's own 8 bytes.
  Word(underHeader, (4u << 16) | 0);
  std::string displayError;
  Word(displayError, 1);
  Word(displayError, 0);
  Word(displayError, 0);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"string past its message", Announcing({"wl_compositor"}) + Message(2, 0, tooLong) + Done()},
      {"string without its zero", Message(2, 0, unterminated) + Done()},
      {"size not a multiple of four", oddSize + Done()},
      {"size under a header", underHeader + Done()},
      {"display error", Announcing(kOffered) + Message(1, 0, displayError + std::string(4, '\0'))},
  };
  for (const auto& [what, answer] : cases) {
    SCOPED_TRACE(what);
    FakeCompositor compositor(answer, 4096);
    // Names read before the breach are dropped too: the first case announces a well-formed
    // wl_compositor and still gives an empty list.
    EXPECT_TRUE(WaylandGlobals(compositor.Path(), 5000).empty());
  }
}

TEST(WaylandGlobals, NoCompositorOrNoAnswerGivesNothing) {
  {
    FakeCompositor silent(Announcing(kOffered), 4096);  // never says "done"
    EXPECT_TRUE(WaylandGlobals(silent.Path(), 100).empty());
  }
  EXPECT_TRUE(WaylandGlobals("/nonexistent/qv-wayland-0", 100).empty());
  // Longer than a Unix socket address can hold, which is 108 bytes on Linux.
  EXPECT_TRUE(WaylandGlobals(std::string(200, 'x'), 100).empty());
  // WaylandSocketPath returns an empty path when it finds no socket, so that result can be passed
  // straight on.
  EXPECT_TRUE(WaylandGlobals("", 100).empty());
}

TEST(WaylandGlobals, TheSocketIsFoundAsLibwaylandFindsIt) {
  struct Case {
    const char* display;
    const char* runtime;
    const char* handedOver;
    std::string path;
  };
  // An absolute display name stands alone, while a relative one needs the runtime directory.
  // WAYLAND_SOCKET hands over an open descriptor, so there is no path to give even with the other
  // two set.
  const std::vector<Case> cases = {
      {"wayland-1", "/run/user/1000", nullptr, "/run/user/1000/wayland-1"},
      {nullptr, "/run/user/1000", nullptr, "/run/user/1000/wayland-0"},
      {"", "/run/user/1000", nullptr, "/run/user/1000/wayland-0"},
      {"/tmp/other/wl", nullptr, nullptr, "/tmp/other/wl"},
      {"wayland-1", nullptr, nullptr, ""},
      {"wayland-1", "/run/user/1000", "5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedEnv display("WAYLAND_DISPLAY", c.display), runtime("XDG_RUNTIME_DIR", c.runtime),
        socket("WAYLAND_SOCKET", c.handedOver);
    EXPECT_EQ(WaylandSocketPath(), c.path);
  }
}

}  // namespace
