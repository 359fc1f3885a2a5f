// Why a port could not be opened or used, in words for the log.
#pragma once

namespace qv {

enum class PortError {
  None,
  NoSuchDevice,      // no device at the path, or no path for the number
  PermissionDenied,  // the user may not open it (dialout group)
  Busy,              // held by another program
  NotADevice,        // the path names no terminal: a regular file, a FIFO, a folder, /dev/null
  WriteFailed,       // a write failed or stalled
  Other,
};

// The error of an open() or ioctl() errno.
PortError PortErrorFromErrno(int error);

// "no such device", "permission denied", "busy", ...
const char* PortErrorText(PortError error);

}  // namespace qv
