// The link's line settings on a termios device.
#pragma once
#include <termios.h>

#include <cstdint>

namespace qv {

struct LineSettings {
  int32_t baud;
  char parity;   // 'N', 'E', 'O', 'M' or 'S' (either case)
  int dataBits;  // 5..8
  int stopBits;  // 1 or 2
};

// Makes tio a raw line with the given settings, receiver on, modem status
// lines ignored, no hardware or XON/XOFF flow control. False when a value is
// not supported; tio is then unchanged.
bool BuildLineSettings(const LineSettings& settings, termios& tio);

// Applies the settings to the device: raw line, both queues flushed, DTR
// and RTS dropped. Every step is best effort (a pseudo-terminal has no
// modem lines, a plain file no line at all); false when the line settings
// themselves could not be read, built or written.
bool ApplyLineSettings(int fd, const LineSettings& settings);

}  // namespace qv
