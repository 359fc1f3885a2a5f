/*
 * Runs CSerialPort against a pseudo-terminal: the port opens the slave through a path set in the
 * environment, while the test writes and reads on the master as the controller would. The hooks
 * handed to the port collect its log lines, error boxes and received bytes, and a per-test
 * callback sets bits in the shared context's AnsweredMask, which decide how ReadAnswer ends. A
 * test has to open the port before it exchanges anything, and the port has to go before the
 * descriptors and the context it points to. The line settings, the errno mapping and WriteFully
 * are also tested directly, without a port object.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "link/line_settings.h"
#include "link/port_error.h"
#include "link/port_write.h"
#include "link/serial_port.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::ScopedEnv;
using test::TempFolder;

// Has to agree with the QV_COM5 variable set in SetUp and with the "COM5 (" prefix the log checks
// look for.
constexpr uint32_t kPtyCom = 5;

// Looks for a substring, so a check can name just the reason and leave out the port and path in
// front of it.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

// Cuts down to whole milliseconds, so a wait of 149.9 ms counts as 149 and fails a lower bound of
// 150. The steady clock keeps changes of the system time out of the measurement.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A raw pseudo-terminal whose slave is COM5; the test plays the controller on the master.
class SerialPortTest : public ::testing::Test {
 protected:
  // The test keeps its own slave descriptor open beside the port's. It lets the tests read the
  // line settings back, and it keeps the terminal alive when the port closes: with no slave open,
  // reads on the master would fail.
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0) << std::strerror(errno);
    // Raw mode is set before any port opens the line, because some tests write through slave_
    // without a port. In the default mode the terminal would echo input back to the master, hold
    // it until a line end and translate line ends.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    slaveName_ = name;
    comEnv_ = std::make_unique<ScopedEnv>("QV_COM5", slaveName_);
    // Created before the port, which gets a plain pointer to it and does not own it.
    context_ = std::make_unique<QVDRV_Context_t>();
    port_ = MakePort();
  }

  // The port goes first, while its context and terminal still exist. A test that closes the master
  // itself sets master_ to -1, so that the same number is not closed twice.
  void TearDown() override {
    port_.reset();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  // Makes a closed port. Its hooks capture the fixture, so a second port made in the same test
  // shares the context and adds to the same logs, boxes and received bytes.
  std::unique_ptr<CSerialPort> MakePort() {
    SerialPortHooks hooks;
    // The bytes are stored before the callback runs, so onReceive_ can judge everything received
    // so far and not just the latest block.
    hooks.receive = [this](const uint8_t* bytes, size_t count) {
      received_.append(reinterpret_cast<const char*>(bytes), count);
      if (onReceive_) onReceive_(context_->Device);
    };
    hooks.controllerAnswered = [this] { ++answeredCalls_; };
    hooks.showError = [this](const char* text) { boxes_.emplace_back(text); };
    hooks.log = [this](const std::string& line) { logs_.push_back(line); };
    return std::make_unique<CSerialPort>(context_.get(), std::move(hooks));
  }

  void OpenPort() { ASSERT_EQ(port_->Reopen(kPtyCom, 1), 1); }

  // Expects one write to take everything, which holds for the short texts sent here but would not
  // for more than the terminal can buffer.
  void ToPort(const std::string& bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads what the port wrote, up to count bytes or until a second passes without any.
  std::string FromPort(size_t count) const {
    std::string out;
    while (out.size() < count) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) break;
      char buf[4096];
      // Never asks for more than is still wanted, so bytes beyond count stay in the terminal for
      // the next call. With 18 wanted and 10 already read, at most 8 are taken.
      const ssize_t n = ::read(master_, buf, std::min(sizeof buf, count - out.size()));
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

  // Splits the bytes as the context stores them: "$1\r" becomes FrameKind '$', FrameText "1\r" and
  // FrameLength 3, the length counting the kind byte too. The argument must not be empty, since
  // size() - 1 would wrap around, and the text after the first byte must fit FrameText.
  void SetFrame(const std::string& bytes) {
    context_->FrameKind = static_cast<uint8_t>(bytes[0]);
    std::memcpy(context_->FrameText, bytes.data() + 1, bytes.size() - 1);
    context_->FrameLength = static_cast<uint16_t>(bytes.size());
  }

  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
  // Kept for the whole test, because the path is looked up when a port opens and not when it is
  // constructed; tests set further variables after the port exists.
  std::unique_ptr<ScopedEnv> comEnv_;
  std::unique_ptr<QVDRV_Context_t> context_;
  std::unique_ptr<CSerialPort> port_;
  std::string received_;
  // Stands in for the decoder of the answers. While it is empty, received bytes are recorded but
  // set no bit, so nothing ever counts as an answer.
  std::function<void(QVDRV_Device_t&)> onReceive_;
  int answeredCalls_ = 0;
  std::vector<std::string> boxes_;
  std::vector<std::string> logs_;
};

// Index 1 gives 115200 baud and 0 gives 57600; 7 shows that another index also falls back to
// 57600. The settings belong to the terminal and not to a descriptor, so what the port set can be
// read through slave_.
TEST_F(SerialPortTest, OpensRaw8N1WithoutFlowControlAtEitherBaudRate) {
  const struct {
    int32_t baudIndex;
    speed_t speed;
  } cases[] = {{1, B115200}, {0, B57600}, {7, B57600}};
  for (const auto& c : cases) {
    ASSERT_EQ(port_->Reopen(kPtyCom, c.baudIndex), 1);
    EXPECT_TRUE(port_->IsOpen());
    EXPECT_EQ(port_->DevicePath(), slaveName_);
    termios tio{};
    ASSERT_EQ(::tcgetattr(slave_, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), c.speed);
    EXPECT_EQ(::cfgetispeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
  }
  EXPECT_TRUE(Contains(logs_, "COM5 (" + slaveName_ + "): opened at 115200 baud"));
  port_->Close();
  EXPECT_FALSE(port_->IsOpen());
  // Closing a closed port has to be harmless.
  port_->Close();
  EXPECT_FALSE(port_->IsOpen());
}

// Mark and space parity are both PARENB with CMSPAR, and PARODD tells them apart: 'M' has it, 'S'
// does not. The parity letter is also taken in lower case.
TEST(SerialPortLine, SettingsMapToTermios) {
  const struct {
    LineSettings settings;
    speed_t speed;
    tcflag_t size, parity, stop;
  } cases[] = {
      {{115200, 'N', 8, 1}, B115200, CS8, 0, 0},
      {{57600, 'n', 8, 1}, B57600, CS8, 0, 0},
      {{9600, 'E', 7, 2}, B9600, CS7, PARENB, CSTOPB},
      {{19200, 'O', 5, 1}, B19200, CS5, PARENB | PARODD, 0},
      {{1200, 'M', 6, 1}, B1200, CS6, PARENB | PARODD | CMSPAR, 0},
      {{2400, 'S', 8, 1}, B2400, CS8, PARENB | CMSPAR, 0},
  };
  for (const auto& c : cases) {
    termios tio{};
    // Starts from flags that the result must not have, so the test shows that old flow control,
    // parity, size and line editing are cleared and not just added to.
    tio.c_iflag = IXON | IXOFF | ICRNL;
    tio.c_cflag = CRTSCTS | PARENB | CS5;
    tio.c_lflag = ICANON | ECHO;
    ASSERT_TRUE(BuildLineSettings(c.settings, tio)) << c.settings.baud;
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    EXPECT_EQ(cfgetispeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
    EXPECT_EQ(tio.c_cflag & CSTOPB, c.stop);
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
    // With VMIN 1 and VTIME 0 a blocking read waits for at least one byte and has no timer of its
    // own.
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
  }
  // Each entry has one bad field: the rate, the parity letter, the data bits or the stop bits. A
  // refusal must leave the caller's flags untouched, which the CS7 put in beforehand shows.
  const LineSettings refused[] = {{12345, 'N', 8, 1}, {57600, 'X', 8, 1}, {57600, 'N', 9, 1}, {57600, 'N', 8, 3}};
  for (const auto& settings : refused) {
    termios tio{};
    tio.c_cflag = CS7;
    EXPECT_FALSE(BuildLineSettings(settings, tio));
    EXPECT_EQ(tio.c_cflag, static_cast<tcflag_t>(CS7));
  }
}

// The second open asks for a rate that is refused, yet it returns 1. The line keeps the 9600 baud
// and two stop bits of the first open, since the terminal stays alive through slave_ while the
// port reopens.
TEST_F(SerialPortTest, RefusedLineSettingsLeaveTheLineAsItWasAndStillOpen) {
  ASSERT_EQ(port_->Open(kPtyCom, 9600, 'N', 8, 2), 1);
  ASSERT_EQ(port_->Open(kPtyCom, 12345, 'N', 8, 1), 1);
  termios tio{};
  ASSERT_EQ(::tcgetattr(slave_, &tio), 0);
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));
  EXPECT_EQ(tio.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
  EXPECT_TRUE(Contains(logs_, "line settings not applied"));
}

// What makes the device busy is the other CSerialPort, not just any open descriptor: the fixture's
// slave_ is open all the time and does not hinder the first open. Closing the first port frees the
// device at once.
TEST_F(SerialPortTest, SecondOpenOfAnOpenDeviceIsRefusedAsBusy) {
  OpenPort();
  auto other = MakePort();
  EXPECT_EQ(other->Reopen(kPtyCom, 1), 0);
  EXPECT_FALSE(other->IsOpen());
  EXPECT_EQ(other->LastError(), PortError::Busy);
  EXPECT_TRUE(Contains(logs_, "cannot open: busy"));
  EXPECT_TRUE(port_->IsOpen());
  port_->Close();
  EXPECT_EQ(other->Reopen(kPtyCom, 1), 1);
}

// Asking for no port is refused before the current one is touched, unlike a request for a missing
// device, which closes it.
TEST_F(SerialPortTest, NoPortNumberKeepsAnOpenPortOpen) {
  OpenPort();
  EXPECT_EQ(port_->Open(kNoComPort, 115200, 'N', 8, 1), 0);
  EXPECT_TRUE(port_->IsOpen());
}

TEST_F(SerialPortTest, MissingDeviceClosesThePortAndSaysNoSuchDevice) {
  OpenPort();
  ScopedEnv com6("QV_COM6", "/dev/no-such-tty");
  EXPECT_EQ(port_->Reopen(6, 1), 0);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(port_->LastError(), PortError::NoSuchDevice);
  EXPECT_TRUE(Contains(logs_, "COM6 (/dev/no-such-tty): cannot open: no such device"));
  // A number for which the test sets no variable ends like a path that does not exist. Failed
  // opens are told through the result, LastError and the log, never with a box.
  EXPECT_EQ(port_->Reopen(33, 1), 0);
  EXPECT_EQ(port_->LastError(), PortError::NoSuchDevice);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SerialPortTest, DeviceThatRefusesLineSettingsStillOpens) {
  // A terminal asked for a rate it has no setting for.
  EXPECT_EQ(port_->Open(kPtyCom, 12345, 'N', 8, 1), 1);
  EXPECT_TRUE(port_->IsOpen());
  EXPECT_TRUE(Contains(logs_, "COM5 (" + slaveName_ + "): line settings not applied, used as they are"));
}

TEST_F(SerialPortTest, DeviceTheUserMayNotOpenSaysPermission) {
  TempFolder folder;
  ASSERT_EQ(::chmod(slaveName_.c_str(), 0), 0);
  {
    // File modes do not stop root, so the open is tried without privileges. Only the open is
    // inside the block; the mode is restored after it ends.
    test::ScopedUnprivileged unprivileged(folder.path());
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_EQ(port_->Reopen(kPtyCom, 1), 0);
  }
  ::chmod(slaveName_.c_str(), 0620);
  EXPECT_EQ(port_->LastError(), PortError::PermissionDenied);
  EXPECT_TRUE(Contains(logs_, "cannot open: permission denied"));
}

// Only terminals are ports: a profile, a FIFO, a folder, a character device
// without line settings (/dev/null, /dev/zero) or a link to one of them named
// as one is neither written nor waited on, and the log says why.
TEST_F(SerialPortTest, AnythingButATerminalFailsLikeAMissingPortAndIsLeftAlone) {
  TempFolder folder;
  // Known content that is compared after the loop, to prove that neither the opens nor the
  // attempted writes changed the file.
  const std::string profile(1024, '\x5A');
  folder.Write("saved.qvp", profile);
  // Nothing holds the other end of this FIFO, so a plain blocking open for reading or writing
  // alone would hang on it.
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(folder.File("folder").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(folder.File("saved.qvp").c_str(), folder.File("link").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", folder.File("null-link").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", folder.File("zero-link").c_str()), 0);
  for (const std::string& path :
       {folder.File("saved.qvp"), folder.File("fifo"), folder.File("folder"), folder.File("link"),
        std::string("/dev/null"), std::string("/dev/zero"), folder.File("null-link"), folder.File("zero-link")}) {
    SCOPED_TRACE(path);
    // Every round begins with a working port, so the closed state afterwards comes from the failed
    // reopen. The success also makes the next failure count as new, so that it is logged again.
    OpenPort();
    ScopedEnv com7("QV_COM7", path);
    logs_.clear();
    EXPECT_EQ(port_->Reopen(7, 1), 0);
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_EQ(port_->LastError(), PortError::NotADevice);
    EXPECT_TRUE(Contains(logs_, "COM7 (" + path + "): cannot open: not a serial device (only terminals are opened)"));
    SetFrame(std::string("!0123456789\n"));
    EXPECT_FALSE(port_->WriteToPortFromComObj());
  }
  std::ifstream in(folder.File("saved.qvp"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), profile);
  EXPECT_TRUE(boxes_.empty());
}

// While a port keeps failing, every exchange reopens it; the log gets the
// failure once, and again after the port opened or failed otherwise.
TEST_F(SerialPortTest, ARepeatedOpenFailureIsLoggedOnce) {
  ScopedEnv com6("QV_COM6", "/dev/no-such-tty");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(port_->Reopen(6, 1), 0);
  EXPECT_EQ(logs_.size(), 1u);
  OpenPort();
  EXPECT_EQ(port_->Reopen(6, 1), 0);
  // The three lines are the first failure, the successful open and the failure after it; the two
  // repeats in the loop added none.
  ASSERT_EQ(logs_.size(), 3u);
  EXPECT_NE(logs_[1].find("opened at 115200 baud"), std::string::npos);
  EXPECT_EQ(logs_[2], logs_[0]);
}

// EWOULDBLOCK counts as busy because a lock that is asked for without waiting fails with it when
// somebody else holds it. ENOTTY is what terminal calls give on something that is no terminal.
TEST(SerialPortErrors, ErrnoGivesTheReason) {
  const struct {
    int error;
    PortError reason;
  } cases[] = {
      {ENOENT, PortError::NoSuchDevice},
      {ENXIO, PortError::NoSuchDevice},
      {ENODEV, PortError::NoSuchDevice},
      {EACCES, PortError::PermissionDenied},
      {EPERM, PortError::PermissionDenied},
      {EBUSY, PortError::Busy},
      {EWOULDBLOCK, PortError::Busy},
      {EIO, PortError::Other},
      {ENOTTY, PortError::NotADevice},
      {EISDIR, PortError::NotADevice},
      {0, PortError::None},
  };
  for (const auto& c : cases) EXPECT_EQ(PortErrorFromErrno(c.error), c.reason) << c.error;
  EXPECT_STREQ(PortErrorText(PortError::NoSuchDevice), "no such device");
  // On many Linux systems dialout is the group that may open serial ports, so the text must name
  // it to be of use to the user.
  EXPECT_NE(std::string(PortErrorText(PortError::PermissionDenied)).find("dialout"), std::string::npos);
}

TEST_F(SerialPortTest, WritesTheContextFrameAndClearsTheAnsweredMask) {
  OpenPort();
  // Bits left from an earlier exchange. The write has to clear them, or the next ReadAnswer could
  // take an old answer for the answer to this frame.
  context_->Device.AnsweredMask = 0x40000030;
  SetFrame("$0123456789ABCDEF\r");
  EXPECT_TRUE(port_->WriteToPortFromComObj());
  EXPECT_EQ(FromPort(18), "$0123456789ABCDEF\r");
  EXPECT_EQ(context_->Device.AnsweredMask, 0u);

  // The longest frame the context can hold: one kind byte and a full FrameText.
  std::string longest(1 + kFrameTextRoom, 'x');
  longest[0] = '#';
  SetFrame(longest);
  EXPECT_TRUE(port_->WriteToPortFromComObj());
  EXPECT_EQ(FromPort(longest.size()), longest);
  EXPECT_TRUE(boxes_.empty());
}

// Fills the line from the slave towards the master until it takes no more,
// also after the kernel has moved what it could on to the master's side.
size_t FillLine(int fd) {
  size_t filled = 0;
  const std::string chunk(1024, 'f');
  for (;;) {
    const ssize_t n = ::write(fd, chunk.data(), chunk.size());
    if (n > 0) {
      filled += static_cast<size_t>(n);
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 100) <= 0) return filled;
  }
}

TEST_F(SerialPortTest, WriteOnAFullLineWaitsForRoomAndWritesEverything) {
  ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
  const size_t filled = FillLine(slave_);
  ASSERT_GT(filled, 0u);
  // 12288 bytes written to a line that is already full, so the write cannot finish before the
  // reader starts draining 200 ms later. The reader first gets the filling and then the frame,
  // which must arrive whole and in order.
  const std::string frame(3 * 4096, 'w');
  std::string drained;
  std::thread reader([&] {
    std::this_thread::sleep_for(200ms);
    drained = FromPort(filled + frame.size());
  });
  int error = 0;
  EXPECT_TRUE(WriteFully(slave_, reinterpret_cast<const uint8_t*>(frame.data()), frame.size(), 5000, error))
      << std::strerror(error);
  reader.join();
  ASSERT_EQ(drained.size(), filled + frame.size());
  EXPECT_EQ(drained.substr(filled), frame);
}

TEST_F(SerialPortTest, WriteThatMakesNoProgressFails) {
  ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
  // Nobody reads the master here, so no room appears and the 100 ms limit has to end the write
  // with ETIMEDOUT.
  FillLine(slave_);
  const std::string block(4096, 'x');
  int error = 0;
  EXPECT_FALSE(WriteFully(slave_, reinterpret_cast<const uint8_t*>(block.data()), block.size(), 100, error));
  EXPECT_EQ(error, ETIMEDOUT);
}

TEST_F(SerialPortTest, WriteOnAClosedPortFailsWithoutABox) {
  SetFrame("$1\r");
  EXPECT_FALSE(port_->WriteToPortFromComObj());
  EXPECT_TRUE(boxes_.empty());
}

// Closing the master hangs up the slave, as when an adapter is unplugged. The first write fails on
// the open port, closes it and shows the box; the second finds the port closed and fails quietly,
// so the user sees one box and not one for each attempt.
TEST_F(SerialPortTest, VanishedPortFailsTheWriteClosesThePortAndSaysSo) {
  OpenPort();
  ::close(master_);
  master_ = -1;
  SetFrame("$1\r");
  EXPECT_FALSE(port_->WriteToPortFromComObj());
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(port_->LastError(), PortError::WriteFailed);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Выбранный COM-порт не найден или занят.");
  EXPECT_TRUE(Contains(logs_, "write failed"));
  EXPECT_FALSE(port_->WriteToPortFromComObj());
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SerialPortTest, VanishedPortEndsAReadAtOnce) {
  OpenPort();
  ::close(master_);
  master_ = -1;
  const uint32_t expected[] = {0x30};
  const auto start = Clock::now();
  EXPECT_EQ(port_->ReadAnswer(20000, expected, 1, true), 0);
  // The limit is half of the idle time: far above what a slow machine needs, yet low enough to
  // show that the idle time was not waited out.
  EXPECT_LT(MsSince(start), 10000);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Контроллер не отвечает."});
  uint8_t buf[16];
  EXPECT_EQ(port_->ReadRaw(20000, buf, sizeof buf), 0u);
  EXPECT_LT(MsSince(start), 10000);
}

// The result is the position in the list counted from 1, so 0x20 gives 2, and 0x30, which
// satisfies both entries, gives 1. A found answer clears the whole mask, the 0x40000000 bit
// included. A result of -1 leaves the mask as it is, for the caller to look at, and does not call
// controllerAnswered.
TEST_F(SerialPortTest, ReadAnswerGivesThePositionOfTheFirstAnsweredMask) {
  const uint32_t expected[] = {0x10, 0x20};
  const struct {
    uint32_t answered;
    int32_t result;
    uint32_t maskAfter;
  } cases[] = {
      {0x10, 1, 0},
      {0x30, 1, 0},
      {0x20, 2, 0},
      {0x40000020, 2, 0},  // an expected answer beats the authorisation request
      {0x40000000, -1, 0x40000000},
      {0x40000004, -1, 0x40000004},
  };
  OpenPort();
  for (const auto& c : cases) {
    answeredCalls_ = 0;
    onReceive_ = [&](QVDRV_Device_t& d) { d.AnsweredMask |= c.answered; };
    // The byte itself means nothing; its arrival makes the port call the receiver, which then sets
    // the bits of the case.
    ToPort("a");
    EXPECT_EQ(port_->ReadAnswer(2000, expected, 2, true), c.result) << std::hex << c.answered;
    EXPECT_EQ(context_->Device.AnsweredMask, c.maskAfter);
    EXPECT_EQ(answeredCalls_, c.result > 0 ? 1 : 0);
    context_->Device.AnsweredMask = 0;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SerialPortTest, ReadAnswerFeedsEveryBlockUntilTheAnswerIsComplete) {
  OpenPort();
  // The answer counts as complete once the end mark is somewhere in the collected text, so the
  // first two blocks set no bit and the read has to go on.
  onReceive_ = [&](QVDRV_Device_t& d) {
    if (received_.find('\r') != std::string::npos) d.AnsweredMask |= 0x20;
  };
  // Taken before the controller starts: its last block comes 450 ms later at
  // the earliest.
  const auto start = Clock::now();
  std::thread controller([&] {
    for (const char* part : {"#12", "34", "56\r"}) {
      std::this_thread::sleep_for(150ms);
      ToPort(part);
    }
  });
  const uint32_t expected[] = {0x20};
  // Three blocks 150 ms apart with a 400 ms idle time-out: each block
  // restarts it (a loaded machine may sleep a gap long, never the 400 ms).
  EXPECT_EQ(port_->ReadAnswer(400, expected, 1, true), 1);
  EXPECT_GE(MsSince(start), 450);
  controller.join();
  EXPECT_EQ(received_, "#123456\r");
  EXPECT_EQ(answeredCalls_, 1);
}

// A mask is answered only when every one of its commands was, whatever the
// number of blocks it took; a part at the idle time-out is no answer.
TEST_F(SerialPortTest, ReadAnswerWaitsForEveryCommandOfTheMask) {
  const struct {
    uint32_t expected;
    std::vector<uint32_t> blocks;  // the bits each block answers
    int32_t result;
    size_t blocksRead;
  } cases[] = {
      {0x30, {0x10, 0x20}, 1, 2},
      {0x80B0, {0x80, 0x10, 0x8000, 0x20, 0x4}, 1, 4},
      {0x80B0, {0x80B0}, 1, 1},
      {0x30, {0x10}, 0, 1},
      {0x80B0, {0x80, 0x8000, 0x30 | 0x40000000}, 1, 3},
      {0x30, {0x10, 0x40000000}, -1, 2},  // an authorisation request behind a partial answer
      {0, {0x80}, 0, 1},                  // an empty mask is never answered
  };
  OpenPort();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    answeredCalls_ = 0;
    boxes_.clear();
    // Counted by the receiver and watched by the controller thread, hence atomic.
    std::atomic<size_t> fed{0};
    onReceive_ = [&](QVDRV_Device_t& d) {
      if (fed < c.blocks.size()) d.AnsweredMask |= c.blocks[fed];
      ++fed;
    };
    std::thread controller([&] {  // each block once the one before was read, so that none merge
      for (size_t i = 0; i < c.blocks.size(); ++i) {
        // The time limit lets the thread finish even when the read ended early and fed no longer
        // grows; otherwise join would hang.
        const auto until = Clock::now() + 2s;
        while (fed < i && Clock::now() < until) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);
        ToPort("b");
      }
    });
    const uint32_t expected[] = {c.expected};
    EXPECT_EQ(port_->ReadAnswer(200, expected, 1, true), c.result);
    controller.join();
    EXPECT_EQ(fed, c.blocksRead);
    EXPECT_EQ(answeredCalls_, c.result > 0 ? 1 : 0);
    EXPECT_EQ(boxes_, c.result == 0 ? std::vector<std::string>{kNoAnswerText} : std::vector<std::string>{});
    context_->Device.AnsweredMask = 0;
    // Asking for 0 bytes returns at once. The flush after it drops a byte sent after the read had
    // ended, such as the fifth block of the second case, which would otherwise count as the first
    // block of the next one.
    FromPort(0);
    ::tcflush(slave_, TCIFLUSH);
  }
}

// A receiver that throws ends the read as no answer; the developer trace
// names what it threw and where.
TEST_F(SerialPortTest, ReceiverThatThrowsEndsTheReadUnansweredAndIsTraced) {
  OpenPort();
  const ScopedEnv trace("QV_DEBUG_TRACE", "1");
  // The exception must not leave ReadAnswer: the caller gets 0 and the same box as for a silent
  // controller.
  onReceive_ = [](QVDRV_Device_t&) { throw std::runtime_error("receiver broke"); };
  ToPort("!");
  const uint32_t expected[] = {0x80};
  ::testing::internal::CaptureStderr();
  const int32_t result = port_->ReadAnswer(1000, expected, 1, true);
  const std::string traced = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answeredCalls_, 0);
  EXPECT_EQ(boxes_, std::vector<std::string>{kNoAnswerText});
  EXPECT_NE(traced.find("CSerialPort::ReadAnswer: receiver broke\n"), std::string::npos) << traced;
}

// The answer comes after about 50 ms against an idle time of 20 seconds, so a read that waited out
// its time would miss the limit by far.
TEST_F(SerialPortTest, ReadAnswerTakesTheAnswerWhenItArrivesNotAtTheTimeOut) {
  OpenPort();
  onReceive_ = [](QVDRV_Device_t& d) { d.AnsweredMask |= 0x80; };
  std::thread controller([&] {
    std::this_thread::sleep_for(50ms);
    ToPort("x");
  });
  const uint32_t expected[] = {0x80};
  const auto start = Clock::now();
  EXPECT_EQ(port_->ReadAnswer(20000, expected, 1, false), 1);
  EXPECT_LT(MsSince(start), 10000);
  controller.join();
}

TEST_F(SerialPortTest, SilentLineGivesNoAnswerAfterTheIdleTime) {
  OpenPort();
  const uint32_t expected[] = {0x30};
  auto start = Clock::now();
  EXPECT_EQ(port_->ReadAnswer(150, expected, 1, false), 0);
  EXPECT_GE(MsSince(start), 150);
  EXPECT_TRUE(boxes_.empty());
  // An idle time of 0 is allowed and gives no answer on a silent line. The last argument alone
  // decides about the box here: false above showed none, true shows it.
  EXPECT_EQ(port_->ReadAnswer(0, expected, 1, true), 0);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Контроллер не отвечает."});
  // A null list must give no answer even though the count says 3, so it may not be read.
  EXPECT_EQ(port_->ReadAnswer(100, nullptr, 3, false), 0);
}

TEST_F(SerialPortTest, BytesThatAnswerNothingKeepTheReadWaiting) {
  OpenPort();
  const uint32_t expected[] = {0x30};
  // Taken before the controller starts: its last byte comes 400 ms later at
  // the earliest.
  const auto start = Clock::now();
  std::thread controller([&] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(80ms);
      ToPort("?");
    }
  });
  EXPECT_EQ(port_->ReadAnswer(200, expected, 1, false), 0);
  // The fifth byte comes at 400 ms at the earliest and restarts the 200 ms idle time, so the read
  // lasts at least 600 ms. The gaps of 80 ms are too short to end it before.
  EXPECT_GE(MsSince(start), 400 + 200);
  controller.join();
  EXPECT_EQ(received_, "?????");
}

// The idle time-out restarts with every block, so a line that never pauses
// is ended by the answer cap: idle time-out plus the cap in all.
TEST_F(SerialPortTest, LineThatNeverPausesEndsAtTheAnswerCap) {
  EXPECT_EQ(kAnswerStreamCap, 8000ms);
  OpenPort();
  // Shortens the cap so that the test need not run for the usual 8 seconds. With the idle time of
  // 100 ms the read ends after 500 ms, the number the log line must show.
  port_->SetAnswerStreamCap(400ms);
  std::atomic<bool> stop{false};
  std::thread controller([&] {
    while (!stop) {
      ToPort("noise ");
      std::this_thread::sleep_for(5ms);
    }
  });
  const uint32_t expected[] = {0x30};
  const auto start = Clock::now();
  EXPECT_EQ(port_->ReadAnswer(100, expected, 1, true), 0);
  // Taken before the controller is stopped and joined, so that its last pause is not measured.
  const long long took = MsSince(start);
  stop = true;
  controller.join();
  EXPECT_GE(took, 100 + 400);
  EXPECT_LT(took, 5000);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Контроллер не отвечает."});
  EXPECT_TRUE(Contains(logs_, "bytes kept coming for 500 ms without an answer"));
  EXPECT_FALSE(received_.empty());
}

// The box is asked for but must not appear: it reports a controller that stays silent, and on a
// closed port none was asked.
TEST_F(SerialPortTest, ReadOnAClosedPortGivesNothing) {
  const uint32_t expected[] = {0x30};
  EXPECT_EQ(port_->ReadAnswer(100, expected, 1, true), 0);
  EXPECT_TRUE(boxes_.empty());
  uint8_t buf[4];
  EXPECT_EQ(port_->ReadRaw(100, buf, sizeof buf), 0u);
}

TEST_F(SerialPortTest, ReadRawStopsAtItsCapacity) {
  OpenPort();
  std::string text;
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('A' + i % 26));
  ToPort(text);
  // The filling shows up any byte written past the capacity given: after the first read, positions
  // 40 to 63 must still hold it.
  std::vector<uint8_t> buf(64, 0xEE);
  ASSERT_EQ(port_->ReadRaw(300, buf.data(), 40), 40u);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 40), text.substr(0, 40));
  for (size_t i = 40; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xEE) << i;
  // The first call left 60 of the 100 bytes in the terminal. They do not fill the buffer of 64, so
  // this call ends by the idle time and returns what it has.
  ASSERT_EQ(port_->ReadRaw(300, buf.data(), buf.size()), 60u);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 60), text.substr(40));
  EXPECT_EQ(port_->ReadRaw(100, buf.data(), 0), 0u);
}

TEST_F(SerialPortTest, ReadRawOnASilentLineReturnsAfterTheIdleTime) {
  OpenPort();
  uint8_t buf[16];
  const auto start = Clock::now();
  EXPECT_EQ(port_->ReadRaw(100, buf, sizeof buf), 0u);
  EXPECT_GE(MsSince(start), 100);
}

TEST_F(SerialPortTest, ReadRawOnALineThatNeverPausesReturnsWhenFull) {
  OpenPort();
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  std::atomic<bool> stop{false};
  // The master is non-blocking because nobody drains the line once ReadRaw has returned; a
  // blocking write could then hang and never see stop.
  std::thread controller([&] {
    const std::string chunk(256, 'z');
    while (!stop) {
      pollfd p{master_, POLLOUT, 0};
      if (::poll(&p, 1, 50) > 0 && ::write(master_, chunk.data(), chunk.size()) < 0) {
        std::this_thread::sleep_for(1ms);
      }
    }
  });
  // 100000 is no multiple of the 256-byte chunks, so the read has to stop in the middle of one.
  // The stream never pauses for the 500 ms idle time, which leaves the full buffer as the reason
  // to return.
  std::vector<uint8_t> buf(100000);
  EXPECT_EQ(port_->ReadRaw(500, buf.data(), buf.size()), buf.size());
  stop = true;
  controller.join();
}

}  // namespace
}  // namespace qv
