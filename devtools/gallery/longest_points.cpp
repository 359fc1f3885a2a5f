/*
 * Makes three report points by filling one with extreme field values and changing a few fields in
 * two copies. The copies cover texts that exclude one another, such as the different card states
 * and a missing date.
 */
#include "devtools/gallery/longest_points.h"

#include <cstring>

namespace qv::gallery {

std::vector<QVDRV_Point_t> LongestPoints() {
  QVDRV_Point_t widest{};
  widest.EventCode = 25;  // CALL_OUT_START
  // Each 3u sets the two lowest bits of the field at its shift, beside the single-bit flags.
  widest.Flags = kPointInputs | kPointOutputs | kPointMoving | kPointStatusBit4 | kPointSimState | kPointAntennaShort |
                 kPointGsmRegistered | kPointExternalPower | kPointIgnitionBreak | (3u << kPointFixKindShift) |
                 (3u << kPointBatteryShift);
  widest.Time = QVDRV_DateTime_t{2088, 12, 28, 20, 48, 58, 0};
  widest.Latitude = -89.999999;
  widest.Longitude = -179.999999;
  widest.Counter1 = 4294967295u;
  widest.Course = 65535;
  widest.Altitude = -32768;
  widest.Lls1 = widest.Lls2 = widest.Lls3 = 65535;
  std::memset(widest.CardCode, 0xFF, sizeof widest.CardCode);
  widest.CardLength = sizeof widest.CardCode;
  widest.CardState = 3;
  widest.Speed = widest.An1 = widest.An2 = widest.An3 = 255;

  // Copied after the last field of widest is set, so later additions to widest belong above this
  // line.
  QVDRV_Point_t noDate = widest;
  noDate.EventCode = 23;  // CALL_IN_START
  noDate.Time = QVDRV_DateTime_t{0, 0, 0, 0, 0, 0, 0};
  noDate.CardState = 4;  // CRC ERRROR
  noDate.Flags &= ~kPointIgnitionBreak;

  QVDRV_Point_t off = widest;
  off.EventCode = 1;  // POWER_DOWN
  off.CardState = 0;  // READER OFF
  return {widest, noDate, off};
}

}  // namespace qv::gallery
