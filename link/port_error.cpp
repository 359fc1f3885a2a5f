/*
 * Turns system error numbers into PortError values, and those into the words that serial_port.cpp
 * puts in its log lines.
 */
#include "link/port_error.h"

#include <cerrno>

namespace qv {

PortError PortErrorFromErrno(int error) {
  switch (error) {
    case 0: return PortError::None;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR: return PortError::NoSuchDevice;
    case EACCES:
    case EPERM:
    case EROFS: return PortError::PermissionDenied;
    // EWOULDBLOCK comes from the non-blocking flock in PortHandle::Open when another descriptor
    // holds the lock.
    case EBUSY:
    case EWOULDBLOCK: return PortError::Busy;
    case ENOTTY:
    case EISDIR: return PortError::NotADevice;
    default: return PortError::Other;
  }
}

const char* PortErrorText(PortError error) {
  switch (error) {
    case PortError::None: return "no error";
    case PortError::NoSuchDevice: return "no such device";
    case PortError::PermissionDenied: return "permission denied (is the user in the dialout group?)";
    case PortError::Busy: return "busy (held by another program)";
    case PortError::NotADevice: return "not a serial device (only terminals are opened)";
    case PortError::WriteFailed: return "write failed";
    // Other leaves the switch, so it shares the last line with values outside the enumeration.
    case PortError::Other: break;
  }
  return "cannot be opened";
}

}  // namespace qv
