/*
 * Translates a line description into termios flags and writes them to a device. Three lookups turn
 * speed, data bits and parity into flags and refuse values they do not list; BuildLineSettings
 * merges the results into the attributes it is given, and ApplyLineSettings feeds it those read
 * from the device.
 */
#include "link/line_settings.h"

#include <sys/ioctl.h>

namespace qv {

namespace {

bool SpeedOf(int32_t baud, speed_t& speed) {
  struct Rate {
    int32_t baud;
    speed_t speed;
  };
  static constexpr Rate kRates[] = {
      {1200, B1200},   {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
      {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (const Rate& r : kRates) {
    if (r.baud == baud) {
      speed = r.speed;
      return true;
    }
  }
  return false;
}

bool SizeOf(int dataBits, tcflag_t& size) {
  switch (dataBits) {
    case 5: size = CS5; return true;
    case 6: size = CS6; return true;
    case 7: size = CS7; return true;
    case 8: size = CS8; return true;
    default: return false;
  }
}

bool ParityOf(char parity, tcflag_t& flags) {
  // Setting bit 0x20 folds ASCII capitals to small letters: 'N' (0x4E) becomes 'n' (0x6E).
  switch (parity | 0x20) {
    case 'n': flags = 0; return true;
    case 'e': flags = PARENB; return true;
    case 'o': flags = PARENB | PARODD; return true;
    // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), its absence 0 (space).
    case 'm': flags = PARENB | CMSPAR | PARODD; return true;
    case 's': flags = PARENB | CMSPAR; return true;
    default: return false;
  }
}

}  // namespace

bool BuildLineSettings(const LineSettings& settings, termios& tio) {
  speed_t speed;
  tcflag_t size, parity;
  if (!SpeedOf(settings.baud, speed) || !SizeOf(settings.dataBits, size) || !ParityOf(settings.parity, parity) ||
      (settings.stopBits != 1 && settings.stopBits != 2)) {
    return false;
  }
  // Work on a copy, since setting the speed can still fail below.
  termios t = tio;
  cfmakeraw(&t);
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  // Old bits must go before the new ones are ORed in: CS7 over a leftover CS8 would still read as
  // CS8.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD | size | parity | (settings.stopBits == 2 ? CSTOPB : 0);
  t.c_cc[VMIN] = 1;  // with O_NONBLOCK: an empty read gives EAGAIN, 0 means hang-up
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
  tio = t;
  return true;
}

bool ApplyLineSettings(int fd, const LineSettings& settings) {
  termios tio{};
  bool applied = tcgetattr(fd, &tio) == 0 && BuildLineSettings(settings, tio) && tcsetattr(fd, TCSANOW, &tio) == 0;
  int lines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIC, &lines);  // fails on pseudo-terminals: no modem lines
  tcflush(fd, TCIOFLUSH);
  return applied;
}

}  // namespace qv
