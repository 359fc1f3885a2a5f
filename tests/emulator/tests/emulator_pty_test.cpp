// The engine and the emulated controller on a pseudo-terminal: in process,
// and as the qv-emulator program.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "host_link.h"

// POSIX leaves it to the program to declare this; posix_spawn needs it to pass the environment on.
extern char** environ;

namespace qv::emu {
namespace {

EmulatorConfig Controller(uint8_t devType, uint32_t fw, uint32_t id) {
  EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.id = id;
  config.key = "7777777777777777";
  return config;
}

struct EmulatorPty : ::testing::Test {
  void SetUp() override { testing::internal::CaptureStdout(); }  // the engine's packet log
  // Ends the capture and drops the text; a capture left open would make the next test's
  // CaptureStdout fail.
  void TearDown() override { testing::internal::GetCapturedStdout(); }
};

TEST_F(EmulatorPty, HandshakeAndExchangeForBothFrameKinds) {
  const struct {
    const char* name;
    EmulatorConfig config;
  } cases[] = {
      {"hex frames, short request", Controller(3, 110, 1234)},
      {"base-64 frames, wide request", Controller(5, 104, 0x12345)},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh controller. The host is declared after it and so is destroyed first,
    // while the terminal is still being served.
    PtyEmulator pty(c.config);
    std::string error;
    ASSERT_TRUE(pty.Open(error)) << error;
    pty.Start();
    test::HostLink host;
    ASSERT_TRUE(host.Open(pty.Path())) << c.name;
    // The session state is asked of the emulator itself, under its lock, while its thread goes on
    // serving.
    EXPECT_EQ(host.Authorise([&] { return pty.InSession(); }), kAuthDefaultKey) << c.name;
    EXPECT_EQ(host.Context().DeviceId, c.config.id) << c.name;
    const std::vector<uint8_t> packet = host.Ask(0x2000000);  // Qry
    ASSERT_EQ(packet.size(), 14u) << c.name;
    EXPECT_EQ(packet[2], 0x9C) << c.name;
    // Just the one query is expected in this count, so the frames of the handshake must not add to
    // it.
    EXPECT_EQ(pty.Stats().commandFrames, 1) << c.name;
  }
}

TEST_F(EmulatorPty, SplitWritesAndGarbageArriveAsSeparateReads) {
  EmulatorConfig config = Controller(5, 208, 77);
  config.faults.splitWrites = 4;
  config.faults.garbage = true;
  // Pauses of 15 ms instead of the default 10 keep the pieces of an answer apart on the line. The
  // expected packet is the same as without the faults.
  PtyEmulator pty(config, 15);
  std::string error;
  ASSERT_TRUE(pty.Open(error)) << error;
  pty.Start();
  test::HostLink host;
  ASSERT_TRUE(host.Open(pty.Path()));
  EXPECT_EQ(host.Authorise([&] { return pty.InSession(); }), kAuthDefaultKey);
  const std::vector<uint8_t> packet = host.Ask(0x2000000);
  ASSERT_EQ(packet.size(), 14u);
  EXPECT_EQ(packet[2], 0x9C);
}

// Starts the program with its stdout on a pipe; stops it by its id.
class EmulatorProcess {
 public:
  explicit EmulatorProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end, the read end is closed and stderr is
    // discarded.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QV_EMULATOR_PROGRAM));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns its error and need not leave a usable id on failure, so the id is reset
    // for the destructor.
    if (posix_spawn(&pid_, QV_EMULATOR_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent has closed its own write end by now; otherwise FirstLine would wait forever on a
    // program that exits without printing.
    output_ = ::fdopen(fds[0], "r");
  }
  ~EmulatorProcess() {
    // The id is -1 after Stop or a failed start, and then there is no child to signal or reap.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_) std::fclose(output_);
  }
  // Blocks until a line or end-of-file comes. No output gives an empty string, and a line is cut
  // at 255 characters.
  std::string FirstLine() {
    char line[256] = {};
    if (!output_ || !std::fgets(line, sizeof line, output_)) return {};
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // Stops the program; its exit status.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = -1;
    ::waitpid(pid_, &status, 0);
    // The child is reaped, so its id may be given to another process and must not be signalled
    // again by the destructor.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

TEST_F(EmulatorPty, ProgramPrintsThePathAndServesUntilStopped) {
  EmulatorProcess program({"--type", "5", "--fw", "104", "--id", "1234", "--key", "7777777777777777"});
  const std::string path = program.FirstLine();
  // A match at position 0 means that the line starts with this prefix.
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
  test::HostLink host;
  ASSERT_TRUE(host.Open(path));
  // The handshake is done step by step here, because the emulator lives in another process and
  // InSession cannot be asked.
  ASSERT_TRUE(host.Send(0x80));
  ASSERT_TRUE(host.ReadUntil([&] { return (host.Context().Device.AnsweredMask & kAuthRequestMark) != 0; }, 3000));
  EXPECT_EQ(GetAuthState(host.Context()), kAuthDefaultKey);
  EXPECT_EQ(host.Context().DeviceId, 1234u);
  EXPECT_EQ(host.Context().DevType, 5);
  ASSERT_TRUE(host.Send(-1));
  // The controller is in session once a command under the session key gets its answer.
  const std::vector<uint8_t> packet = host.Ask(0x2000000);
  ASSERT_EQ(packet.size(), 14u);
  EXPECT_EQ(packet[2], 0x9C);
  const int status = program.Stop();
  // The program has to catch SIGTERM and exit with 0; death by the signal itself would make
  // WIFEXITED false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(EmulatorPty, ProgramRefusesAMissingKey) {
  EmulatorProcess program({"--type", "5"});
  // Nothing on stdout: the empty string comes from end-of-file. The status below must then be the
  // program's own 2, not a death by signal.
  EXPECT_EQ(program.FirstLine(), "");
  const int status = program.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

}  // namespace
}  // namespace qv::emu
