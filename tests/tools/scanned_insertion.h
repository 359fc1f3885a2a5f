// How a point read goes into the oldest model's report list, as a scan from
// the start: ascending before the first point whose key is greater than or
// equal to its own, descending before the first whose key is less than or
// equal; at the end for the time column ascending and for column 19. The
// keys are written out here from the cells of the oldest model's list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/point.h"

namespace qv::test {

// The oldest model's event names by code; 30 and unknown codes are empty.
inline std::string OldestEventName(int32_t code) {
  static const char* const kNames[32] = {"POWER_UP",
                                         "POWER_DOWN",
                                         "GPS_ANT",
                                         "SIM",
                                         "GSM_REG",
                                         "NAVI_ON",
                                         "NAVI_OFF",
                                         "IGNITION",
                                         "EXT_VCC",
                                         "BATTERY",
                                         "IN1",
                                         "IN2",
                                         "IN3",
                                         "IN4(PIC)",
                                         "IN5",
                                         "AN1",
                                         "AN2",
                                         "AN3",
                                         "DISTANCE",
                                         "TIME",
                                         "SPEED",
                                         "COURSE",
                                         "COUNTER",
                                         "CALL_IN_START",
                                         "CALL_IN_END",
                                         "CALL_OUT_START",
                                         "CALL_OUT_END",
                                         "MOVE_SENSOR",
                                         "RES1",
                                         "RES2",
                                         "",
                                         "REQ"};
  return code >= 0 && code < 32 ? kNames[code] : "";
}

inline bool FlagBit(const QVDRV_Point_t& p, int bit) { return (p.Flags >> bit) & 1; }

// The "IN1...IN5" cell: one digit per input, IN1 first.
inline std::string FiveInputsText(const QVDRV_Point_t& p) {
  std::string text;
  for (int bit = 0; bit < 5; ++bit) text += FlagBit(p, bit) ? '1' : '0';
  return text;
}

// The GPS antenna cell: a short circuit, else a fault ("0"), else "1".
inline std::string AntennaText(const QVDRV_Point_t& p) { return FlagBit(p, 13) ? "КЗ" : FlagBit(p, 14) ? "0" : "1"; }

template <class T>
int Order3(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// -1, 0 or 1 as a's key is below, equal to or above b's, for the columns the
// tests sort by: 0 time, 1 event name, 6 speed, 7 inputs, 11 counter, 14 antenna.
inline int CompareByColumn(const QVDRV_Point_t& a, const QVDRV_Point_t& b, int column) {
  const auto time = [](const QVDRV_Point_t& p) {
    return std::make_tuple(p.Time.Year, p.Time.Month, p.Time.Day, p.Time.Hour, p.Time.Minute, p.Time.Second);
  };
  switch (column) {
    case 0: return Order3(time(a), time(b));
    case 1: return Order3(OldestEventName(a.EventCode), OldestEventName(b.EventCode));
    case 6: return Order3(a.Speed, b.Speed);
    case 7: return Order3(FiveInputsText(a), FiveInputsText(b));
    case 11: return Order3(a.Counter1, b.Counter1);
    case 14: return Order3(AntennaText(a), AntennaText(b));
    default: ADD_FAILURE() << "no key written out for column " << column; return 0;
  }
}

inline void ScanIn(std::vector<QVDRV_Point_t>& list, const QVDRV_Point_t& p, int column, bool descending) {
  size_t at = list.size();
  if (column != 19 && (column != 0 || descending)) {
    for (size_t i = 0; i < list.size(); ++i) {
      const int order = CompareByColumn(list[i], p, column);
      if (descending ? order <= 0 : order >= 0) {
        at = i;
        break;
      }
    }
  }
  list.insert(list.begin() + static_cast<ptrdiff_t>(at), p);
}

inline std::vector<QVDRV_Point_t> ScannedIn(const std::vector<QVDRV_Point_t>& read, int column, bool descending) {
  std::vector<QVDRV_Point_t> list;
  for (const QVDRV_Point_t& p : read) ScanIn(list, p, column, descending);
  return list;
}

}  // namespace qv::test
