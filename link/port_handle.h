// An open serial device: the descriptor, opened exclusively, closed by the
// destructor. Not guarded itself: its owner (CSerialPort) opens, closes and
// uses it under one lock.
#pragma once
#include <string>

namespace qv {

class PortHandle {
 public:
  PortHandle() = default;
  ~PortHandle() { Close(); }
  PortHandle(PortHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PortHandle& operator=(PortHandle&& other) noexcept;
  PortHandle(const PortHandle&) = delete;
  PortHandle& operator=(const PortHandle&) = delete;

  // Opens the path for reading and writing, non-blocking, no controlling
  // terminal, close-on-exec; then takes an exclusive flock and sets TIOCEXCL
  // (a device that knows no TIOCEXCL is kept). Only terminals are opened
  // (ttys and pseudo-terminals: character devices whose line settings can
  // be read). On failure returns the errno (ENOTTY for anything but a
  // terminal, EWOULDBLOCK when another descriptor holds the lock) and holds
  // nothing.
  static int Open(const std::string& path, PortHandle& out);

  bool IsOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace qv
