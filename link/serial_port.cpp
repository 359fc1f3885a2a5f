/*
 * Runs the exchange with the controller over one serial descriptor. Threads that open or close the
 * port go through TakePort, which raises a counter and a wake event so that a read in progress
 * gives up the lock. A write sends the frame held in the engine context; ReadAnswer then passes
 * received blocks to the receive hook and compares the answered mask with the expected ones. The
 * log and error box hooks are called after the lock is released, so text that needs guarded fields
 * is built beforehand.
 */
#include "link/serial_port.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "engine/engine_log.h"
#include "link/caught_exception.h"
#include "link/com_port_table.h"
#include "link/exchange_interrupt.h"
#include "link/line_settings.h"
#include "link/link_trace.h"
#include "link/port_write.h"

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left of an idle time-out that started at last; 0 when over.
int RemainingMs(Clock::time_point last, uint32_t idleMs) {
  // Elapsed time is cut to whole milliseconds, so the rest rounds up: with idleMs 500 and 499.6 ms
  // gone the result is 1, and poll waits instead of spinning on 0.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last);
  const long long left = static_cast<long long>(idleMs) - elapsed.count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// A wait that was merely woken also returns Idle; this check tells it from a real time-out.
bool IdleOver(Clock::time_point last, uint32_t idleMs) {
  return Clock::now() - last >= std::chrono::milliseconds(idleMs);
}

// Without a wake event a wait looks at takers and interruptions this often.
constexpr int kNoWakeLookMs = static_cast<int>(kInterruptCheck.count());

}  // namespace

// block_ gets its full size once and is reused by each ReadAnswer. The context is kept as a plain
// pointer, so it must outlive the port.
CSerialPort::CSerialPort(QVDRV_Context_t* context, SerialPortHooks hooks)
    : context_(context), hooks_(std::move(hooks)), block_(kReadBlock) {}

CSerialPort::~CSerialPort() = default;

// The count drops only once the lock is held. Until then Wanted() stays true, so a read that wakes
// for another reason leaves as well.
std::unique_lock<std::mutex> CSerialPort::TakePort() {
  takers_.fetch_add(1, std::memory_order_acq_rel);
  wake_.Signal();  // after the count: a woken read sees the taker
  std::unique_lock lock(lock_);
  takers_.fetch_sub(1, std::memory_order_acq_rel);
  return lock;
}

// The caller holds lock_. portNumber_ and devicePath_ keep their values, so FailWrite can still
// name the port after closing it.
void CSerialPort::CloseLocked() {
  handle_.Close();
  open_.store(false, std::memory_order_release);
}

void CSerialPort::Close() {
  const auto lock = TakePort();
  CloseLocked();
}

// Unlike TakePort this wakes no reader, so a call during ReadAnswer waits until that read ends.
std::string CSerialPort::DevicePath() const {
  const std::lock_guard lock(lock_);
  return devicePath_;
}

int CSerialPort::Open(uint32_t portNumber, int32_t baud, char parity, int dataBits, int stopBits) {
  if (portNumber == kNoComPort) return 0;
  std::vector<std::string> lines;
  int opened = 0;
  {
    // The inner scope releases the port before Log runs, so a slow log hook holds up no other
    // thread.
    auto lock = TakePort();
    opened = OpenLocked(portNumber, LineSettings{baud, parity, dataBits, stopBits}, lines);
  }
  Log(lines);
  return opened;
}

int CSerialPort::OpenLocked(uint32_t portNumber, const LineSettings& line, std::vector<std::string>& lines) {
  // The old device is given up before the new path is looked up, so both failure returns below
  // leave the port closed.
  CloseLocked();
  portNumber_ = portNumber;
  const std::string name = "COM" + std::to_string(portNumber);
  std::vector<std::string> report;
  std::string tableProblem;
  devicePath_ = ComDevicePath(portNumber, &tableProblem);
  if (!tableProblem.empty()) report.push_back(tableProblem);
  if (devicePath_.empty()) {
    lastError_ = PortError::NoSuchDevice;
    report.push_back(name + ": no device path for this number");
    lines = ReportOpen(report, false);
    return 0;
  }
  const std::string where = name + " (" + devicePath_ + ")";
  if (const int error = PortHandle::Open(devicePath_, handle_); error != 0) {
    lastError_ = PortErrorFromErrno(error);
    report.push_back(where + ": cannot open: " + PortErrorText(lastError_) + " [" + std::strerror(error) + "]");
    lines = ReportOpen(report, false);
    return 0;
  }
  open_.store(true, std::memory_order_release);
  lastError_ = PortError::None;
  baud_ = line.baud;
  if (!ApplyLineSettings(handle_.fd(), line)) {
    report.push_back(where + ": line settings not applied, used as they are");
  }
  report.push_back(where + ": opened at " + std::to_string(line.baud) + " baud");
  lines = ReportOpen(report, true);
  return 1;
}

// The port is reopened at every exchange while it fails: the same failure
// is logged once, until the port opens or fails otherwise. Gives the lines
// to log.
std::vector<std::string> CSerialPort::ReportOpen(const std::vector<std::string>& lines, bool opened) {
  // Whole lists are compared, so another port, path or error text counts as a new failure. A
  // repeat gives an empty list, for which Log does nothing.
  if (!opened && lines == lastOpenFailure_) return {};
  lastOpenFailure_ = opened ? std::vector<std::string>() : lines;
  return lines;
}

int CSerialPort::Reopen(uint32_t portNumber, int32_t baudIndex) {
  return Open(portNumber, baudIndex == 1 ? 115200 : 57600, 'N', 8, 1);
}

bool CSerialPort::WriteToPortFromComObj() {
  std::string failure;
  {
    const std::lock_guard lock(lock_);
    if (!handle_.IsOpen()) return false;
    try {
      // The mask and the queues are cleared before the frame goes out; bits or bytes left from an
      // earlier exchange could otherwise pass for its answer.
      context_->Device.AnsweredMask = 0;
      tcflush(handle_.fd(), TCIOFLUSH);
      uint8_t frame[1 + kFrameTextRoom];
      // FrameLength includes the kind byte: 5 sends FrameKind and 4 bytes of text. The limit keeps
      // the copy inside frame, and 0 must skip the copy because length - 1 would wrap.
      const size_t length = std::min<size_t>(context_->FrameLength, sizeof frame);
      if (length > 0) {
        frame[0] = context_->FrameKind;
        std::memcpy(frame + 1, context_->FrameText, length - 1);
      }
      int error = 0;
      if (WriteFully(handle_.fd(), frame, length, kWriteStallMs, error)) return true;
      failure = FailWrite(error);
    } catch (...) {
      EngineLog("WriteToPortFromComObj Error: %i\n", errno);
      CloseLocked();
      return false;
    }
  }
  Log(failure);
  if (hooks_.showError) hooks_.showError(kPortNotFoundText);
  return false;
}

// Closes the port after a failed write; gives the line to log.
std::string CSerialPort::FailWrite(int error) {
  lastError_ = PortError::WriteFailed;
  CloseLocked();
  // ETIMEDOUT is how WriteFully reports a stall, so it is worded with the time limit instead of
  // the system's text.
  return "COM" + std::to_string(portNumber_) + " (" + devicePath_ + "): write failed: " +
         (error == ETIMEDOUT ? std::string("no progress for ") + std::to_string(kWriteStallMs) + " ms"
                             : std::string(std::strerror(error)));
}

CSerialPort::Wait CSerialPort::WaitReadable(int timeoutMs) {
  // Without a wake descriptor only the port is polled, and the wait is cut short so that the
  // caller still looks at takers and interruptions.
  pollfd p[2] = {{handle_.fd(), POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
  const int r = ::poll(p, wake_.fd() >= 0 ? 2 : 1, wake_.fd() >= 0 ? timeoutMs : std::min(timeoutMs, kNoWakeLookMs));
  if (r < 0) return errno == EINTR ? Wait::Idle : Wait::Failed;
  // Data is tested first: a device that hangs up with bytes still queued can report both, and
  // those bytes are read before the failure counts.
  if (p[0].revents & POLLIN) return Wait::Ready;
  if (p[0].revents) return Wait::Failed;  // hang-up or error without data
  if (p[1].revents) wake_.Drain();
  return Wait::Idle;
}

void CSerialPort::SleepWhileCarried(Clock::time_point until) {
  const bool interruptible = ExchangesInterruptible();
  pollfd p{wake_.fd(), POLLIN, 0};
  for (;;) {
    // The state is tested before every sleep; the wake event is only a hint, so a signal that an
    // earlier wait drained is not missed.
    if ((interruptible && ExchangeInterrupted()) || Wanted()) return;
    const auto now = Clock::now();
    if (now >= until) return;
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
    if (wake_.fd() < 0) left = std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(kNoWakeLookMs));
    const timespec timeout{static_cast<time_t>(left.count() / 1000000000),
                           static_cast<long>(left.count() % 1000000000)};
    // The port is not polled here, so arriving bytes collect in the device's queue without ending
    // the sleep. With a negative wake descriptor, which ppoll ignores, this is a plain timed
    // sleep.
    if (::ppoll(&p, 1, &timeout, nullptr) > 0) wake_.Drain();
  }
}

// A mask counts when every one of its commands was answered, over however
// many frames the answer came in; an empty mask never does.
int32_t CSerialPort::MatchAnswer(const uint32_t* expected, int count) {
  uint32_t& answered = context_->Device.AnsweredMask;
  for (int i = 0; i < count; ++i) {
    // Expected 0x6 with answered 0x2 leaves 0x4 open and fails; with answered 0x7 nothing is open
    // and it matches. The first match in the caller's order wins and clears the whole mask.
    if (expected[i] != 0 && (expected[i] & ~answered) == 0) {
      answered = 0;
      return i + 1;
    }
  }
  return (answered & kAuthRequestMark) ? -1 : 0;
}

// The engine parses one packet per block: packets of further frames of the
// block wait in the assembled answer and are parsed here until the answer is
// whole or none is left.
int32_t CSerialPort::MatchAfterHeldPackets(const uint32_t* expected, int count) {
  for (;;) {
    const int32_t result = MatchAnswer(expected, count);
    const uint16_t held = context_->Answer.Held;
    if (result != 0 || held == 0 || !hooks_.receive) return result;
    hooks_.receive(nullptr, 0);
    // Held must shrink at each round, as in 300, 180, 0. If the hook takes nothing, the loop ends
    // here instead of spinning with the lock held.
    if (context_->Answer.Held >= held) return MatchAnswer(expected, count);
  }
}

int32_t CSerialPort::ReadAnswer(uint32_t idleMs, const uint32_t* expected, int count, bool showErrors) {
  // Without expected masks the result is never positive; the read then ends by an authorisation
  // request, silence, the cap, a failure, a taker or an interruption.
  if (!expected) count = 0;
  std::unique_lock lock(lock_);
  if (!handle_.IsOpen()) return 0;
  const ScopedInterruptWake woken(wake_);
  try {
    const bool trace = LinkTraceEnabled();  // asked once: the loop runs at every block
    auto last = Clock::now();
    // With idleMs 1000 and the default cap this lies 9000 ms after the start. Unlike last, it does
    // not move when bytes arrive.
    const auto capEnd = last + std::chrono::milliseconds(idleMs) + answerCap_;
    // Ten bits a byte (start, eight data, stop) give 173611 ns at 57600 baud. The test also avoids
    // dividing by zero.
    const auto byteTime = baud_ > 0 ? std::chrono::nanoseconds(10 * 1000000000LL / baud_) : std::chrono::nanoseconds(0);
    pace_.Begin({count > 0 ? expected[0] : 0, count, context_->DevType}, byteTime, last);
    for (;;) {
      // An interruption returns without the error box, while a waiting taker leaves through the
      // common end, which may show it.
      if (ExchangeInterrupted()) return 0;
      if (Wanted()) break;  // the port is being reopened or closed
      if (Clock::now() >= capEnd) {
        const std::string line = "COM" + std::to_string(portNumber_) + " (" + devicePath_ +
                                 "): bytes kept coming for " + std::to_string(idleMs + uint64_t(answerCap_.count())) +
                                 " ms without an answer";
        lock.unlock();
        Log(line);
        break;
      }
      // Never past the idle time-out: a line that falls silent is noticed as before.
      SleepWhileCarried(std::min(pace_.NextLook(Clock::now()), last + std::chrono::milliseconds(idleMs)));
      if (ExchangeInterrupted()) return 0;
      if (Wanted()) break;
      const Wait wait = WaitReadable(RemainingMs(last, idleMs));
      if (wait == Wait::Failed) break;
      if (wait == Wait::Idle) {
        if (IdleOver(last, idleMs)) break;
        continue;
      }
      const ssize_t n = ::read(handle_.fd(), block_.data(), block_.size());
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) break;  // hang-up or a read error: the port's state cannot be read
      last = Clock::now();
      pace_.Received(static_cast<size_t>(n));
      if (hooks_.receive) hooks_.receive(block_.data(), static_cast<size_t>(n));
      if (trace)
        LinkTrace("mainComObj: %i %i", static_cast<int>(context_->Device.AnsweredMask),
                  count > 0 ? static_cast<int>(expected[0]) : 0);
      const int32_t result = MatchAfterHeldPackets(expected, count);
      if (result == 0) continue;
      // An authorisation request (-1) is no matched answer, so pace_ is not told of it.
      if (result > 0) pace_.Answered(last);
      // std::mutex is not recursive: a hook that used the port again would deadlock if the lock
      // were still held.
      lock.unlock();
      if (result > 0 && hooks_.controllerAnswered) hooks_.controllerAnswered();
      return result;
    }
  } catch (...) {
    LinkTrace("CSerialPort::ReadAnswer: %s", CaughtExceptionText());
  }
  // The cap branch has already released the lock, and unlocking twice would throw
  // std::system_error.
  if (lock.owns_lock()) lock.unlock();
  if (showErrors && hooks_.showError && !ExchangeInterrupted()) hooks_.showError(kNoAnswerText);
  return 0;
}

size_t CSerialPort::ReadRaw(uint32_t idleMs, uint8_t* buffer, size_t capacity) {
  // With a taker waiting, the read leaves at once instead of competing for the lock.
  if (!buffer || Wanted()) return 0;
  const std::lock_guard lock(lock_);
  if (!handle_.IsOpen()) return 0;
  const ScopedInterruptWake woken(wake_);
  size_t count = 0;
  auto last = Clock::now();
  // There is no answer cap here: a line that never pauses is bounded by capacity alone.
  while (count < capacity && !ExchangeInterrupted() && !Wanted()) {
    const Wait wait = WaitReadable(RemainingMs(last, idleMs));
    if (wait == Wait::Failed) break;
    if (wait == Wait::Idle) {
      if (IdleOver(last, idleMs)) break;
      continue;
    }
    const size_t room = std::min(kReadBlock, capacity - count);
    const ssize_t n = ::read(handle_.fd(), buffer + count, room);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;
    count += static_cast<size_t>(n);
    last = Clock::now();
  }
  return count;
}

void CSerialPort::Log(const std::string& line) const {
  if (hooks_.log && !line.empty()) hooks_.log(line);
}

void CSerialPort::Log(const std::vector<std::string>& lines) const {
  for (const std::string& line : lines) Log(line);
}

}  // namespace qv
