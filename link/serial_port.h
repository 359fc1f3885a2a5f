// The COM port of the controller link on a POSIX serial device.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/context.h"
#include "link/answer_pace.h"
#include "link/line_settings.h"
#include "link/port_error.h"
#include "link/port_handle.h"
#include "link/wake_event.h"

namespace qv {

inline constexpr uint32_t kNoComPort = 0xFFFFFFFF;
inline constexpr size_t kReadBlock = 32768;
inline constexpr int kWriteStallMs = 5000;  // a write that makes no progress this long fails
// How long an answer may keep arriving after the idle time-out, so that a
// line that never pauses still ends a read. The largest answer the engine
// takes in one go is its 4100-byte assembled answer; as hexadecimal frames
// (two digits a byte, a frame head, CRC and line feed per 4096-byte frame)
// that is about 8300 bytes on the line, 1.44 s at 57600 baud (5760 bytes a
// second). Eight seconds leave more than five times that for the controller's
// pauses between frames and the latency of a USB serial bridge.
inline constexpr std::chrono::milliseconds kAnswerStreamCap{8000};

inline constexpr const char* kPortNotFoundText = "Выбранный COM-порт не найден или занят.";
inline constexpr const char* kNoAnswerText = "Контроллер не отвечает.";

// What the port needs from its owner. Every member may be left empty.
struct SerialPortHooks {
  // The engine's receive entry for one block of bytes (RecvData on the link context).
  std::function<void(const uint8_t* bytes, size_t count)> receive;
  // An expected answer arrived: WM_QV_CONTROLLER_STATE (1, 0) to the notify window.
  std::function<void()> controllerAnswered;
  // An error message box with an OK button.
  std::function<void(const char* text)> showError;
  // One line for the log: which device a number opened, and why a port failed.
  std::function<void(const std::string& line)> log;
};

// One owner of the port at a time: Open, Close, the write and the reads each
// hold the port's lock, so the descriptor never changes under a thread that
// uses it. Open and Close first make a read in progress end (as an idle line
// would), then take the port. Only hooks.receive runs under the lock; it must
// not wait for another thread.
class CSerialPort {
 public:
  CSerialPort(QVDRV_Context_t* context, SerialPortHooks hooks);
  virtual ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  bool IsOpen() const { return open_.load(std::memory_order_acquire); }
  void Close();

  // Opens COM<portNumber> (its device path: link/com_port_table.h) with the
  // given line settings; 1 opened, 0 not. kNoComPort returns 0 and keeps an
  // open port open; any other number first closes the port. Line settings
  // that the device refuses do not fail the open.
  int Open(uint32_t portNumber, int32_t baud, char parity, int dataBits, int stopBits);
  // Open with 115200 baud for baud index 1, else 57600, and 'N', 8, 1.
  int Reopen(uint32_t portNumber, int32_t baudIndex);

  // Writes the link context's output frame (FrameLength bytes from FrameKind)
  // after clearing the answered mask and both queues. A closed port gives
  // false silently; a failed or stalled write closes the port, shows
  // kPortNotFoundText and gives false.
  bool WriteToPortFromComObj();

  // Feeds received blocks to hooks.receive until one of the expected masks
  // is answered whole, every command of it (its 1-based position), over any
  // number of frames and blocks; or the controller asks for
  // authorisation (-1), or the line stays idle for idleMs, keeps sending for
  // idleMs plus the answer cap in all, or fails (0; with showErrors
  // kNoAnswerText is shown). On a thread whose interruption is requested it
  // ends at once with 0 and no box (link/exchange_interrupt.h). While an
  // answer is coming in that the same request got before, the read sleeps
  // until shortly before the rest can be there and takes what has arrived
  // in one block (link/answer_pace.h).
  int32_t ReadAnswer(uint32_t idleMs, const uint32_t* expected, int count, bool showErrors);
  // The answer cap; kAnswerStreamCap unless a test shortens it.
  void SetAnswerStreamCap(std::chrono::milliseconds cap) { answerCap_ = cap; }

  // Reads into buffer until the line is idle for idleMs, the buffer is full
  // or the line fails; returns the bytes read. On a thread whose
  // interruption is requested (InterruptExchange) it ends at once.
  size_t ReadRaw(uint32_t idleMs, uint8_t* buffer, size_t capacity);

  // Why the last Open failed or the last write broke the port.
  PortError LastError() const { return lastError_.load(); }
  // The device path of the last Open.
  std::string DevicePath() const;

 private:
  // Idle: the time-out passed, or the wait was woken (a taker, an
  // interruption) and the caller looks again.
  enum class Wait { Ready, Idle, Failed };
  Wait WaitReadable(int timeoutMs);
  // Sleeps until `until`, a thread wants the port or the thread's exchange
  // is interrupted.
  void SleepWhileCarried(std::chrono::steady_clock::time_point until);
  int32_t MatchAnswer(const uint32_t* expected, int count);
  int32_t MatchAfterHeldPackets(const uint32_t* expected, int count);
  void Log(const std::string& line) const;
  void Log(const std::vector<std::string>& lines) const;
  std::vector<std::string> ReportOpen(const std::vector<std::string>& lines, bool opened);
  std::string FailWrite(int error);
  void CloseLocked();
  // A thread waits to open or close the port: a read in progress ends.
  bool Wanted() const { return takers_.load(std::memory_order_acquire) > 0; }
  // Takes the port for Open or Close, after a read in progress has ended.
  std::unique_lock<std::mutex> TakePort();
  int OpenLocked(uint32_t portNumber, const LineSettings& line, std::vector<std::string>& lines);

  QVDRV_Context_t* context_;
  SerialPortHooks hooks_;
  mutable std::mutex lock_;        // guards everything below but the atomics
  std::atomic<int> takers_{0};     // threads waiting in TakePort
  WakeEvent wake_;                 // a taker or an interruption ends a read's wait
  std::atomic<bool> open_{false};  // handle_ is open (read without the lock)
  PortHandle handle_;
  uint32_t portNumber_ = kNoComPort;
  std::string devicePath_;
  std::atomic<PortError> lastError_{PortError::None};
  std::vector<std::string> lastOpenFailure_;  // the log lines of the last failed Open
  std::vector<uint8_t> block_;
  std::chrono::milliseconds answerCap_ = kAnswerStreamCap;
  int32_t baud_ = 0;  // of the line as last opened
  AnswerPace pace_;
};

}  // namespace qv
