/*
 * Gives each point one comparable key for the chosen column, sorts an array of indexes by those
 * keys, then moves points and spans by that index array so the two lists stay paired. Numeric
 * columns fill the key's number and text columns its text. The deque overload goes through the
 * vector one. After such a sort the list's owner calls SortedBy, which lets Place use a binary
 * search for later single points.
 */
#include "tools/report_sort.h"

#include <algorithm>
#include <numeric>

namespace qv {

ReportSortKey SortKeyOf(const QVDRV_Point_t& p, int column, ReportLayout layout) {
  const QVDRV_DateTime_t& t = p.Time;
  const int ios = LayoutInputCount(layout);
  switch (column) {
    case 0: {
      // The factors 13 and 32 exceed the largest month and day, so no field runs into the next.
      // Within one year, 31 January gives 1 * 32 + 31 = 63 and 1 February 2 * 32 + 1 = 65.
      const double stamp = ((((t.Year * 13.0 + t.Month) * 32 + t.Day) * 24 + t.Hour) * 60 + t.Minute) * 60 + t.Second;
      return {stamp, {}};
    }
    case 1: return {0, LayoutEventName(p.EventCode, layout)};
    case 2: return {p.Latitude, {}};
    case 3: return {p.Longitude, {}};
    case 4: return {static_cast<double>(p.Course), {}};
    case 5: return {static_cast<double>(p.Altitude), {}};
    case 6: return {static_cast<double>(p.Speed), {}};
    case 7: return {0, InputsCell(p, ios)};
    case 8: return {static_cast<double>(p.An1), {}};
    case 9: return {static_cast<double>(p.An2), {}};
    case 10: return {static_cast<double>(p.An3), {}};
    case 11: return {static_cast<double>(p.Counter1), {}};
    case 12: return {0, OutputsCell(p, ios)};
    case 13: return {static_cast<double>(Bit(p, kPointSimState)), {}};
    case 14: return {0, GpsAntennaCell(p)};
    case 15: return {static_cast<double>(Bit(p, kPointExternalPower)), {}};
    case 16: return {0, IgnitionCell(p)};
    case 17: return {static_cast<double>(Bit(p, kPointGsmRegistered)), {}};
    case 18: return {0, BatteryCell(p)};
    case 19: return {static_cast<double>(Bit(p, kPointMoving)), {}};
    case 20: return {static_cast<double>(p.Lls1), {}};
    case 21: return {static_cast<double>(p.Lls2), {}};
    case 22: return {static_cast<double>(p.Lls3), {}};
    case 23: return {static_cast<double>(p.CardState), {}};
    // An unknown column makes all keys equal, and the stable sort then leaves the order as it was.
    default: return {};
  }
}

void SortReport(std::vector<QVDRV_Point_t>& points, std::vector<int64_t>& spans, int column, bool descending,
                ReportLayout layout) {
  const size_t n = points.size();
  std::vector<ReportSortKey> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = SortKeyOf(points[i], column, layout);
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  if (descending) {
    // Swapping the operands, not reversing the result, keeps equal keys in their order: keys 5, 7,
    // 5 give the indexes 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[b] < keys[a]; });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  }
  std::vector<QVDRV_Point_t> sortedPoints(n);
  std::vector<int64_t> sortedSpans(n);
  for (size_t i = 0; i < n; ++i) {
    sortedPoints[i] = points[order[i]];
    // A point without a span gets 0, so both lists come out with n entries.
    sortedSpans[i] = i < spans.size() && order[i] < spans.size() ? spans[order[i]] : 0;
  }
  points.swap(sortedPoints);
  spans.swap(sortedSpans);
}

void SortReport(std::deque<QVDRV_Point_t>& points, std::deque<int64_t>& spans, int column, bool descending,
                ReportLayout layout) {
  std::vector<QVDRV_Point_t> p(points.begin(), points.end());
  std::vector<int64_t> s(spans.begin(), spans.end());
  SortReport(p, s, column, descending, layout);
  points.assign(p.begin(), p.end());
  spans.assign(s.begin(), s.end());
}

void SortedPlacement::SortedBy(int column, bool descending) {
  // The caller vouches for the order here; nothing checks it.
  known_ = true;
  column_ = column;
  descending_ = descending;
}

}  // namespace qv
