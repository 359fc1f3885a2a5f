// The report lists' orders by column: one stable sort of the points (with
// their spans) on keys made once per point, equal keys in reading order; and
// the place of one point inserted into a list kept in an order.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/point.h"
#include "tools/report_cells.h"

namespace qv {

// A column's key: a number, or a text compared byte by byte.
struct ReportSortKey {
  double number = 0;
  std::string text;
  bool operator<(const ReportSortKey& o) const { return text != o.text ? text < o.text : number < o.number; }
};

ReportSortKey SortKeyOf(const QVDRV_Point_t& p, int column, ReportLayout layout = ReportLayout::kNewer);

void SortReport(std::vector<QVDRV_Point_t>& points, std::vector<int64_t>& spans, int column, bool descending,
                ReportLayout layout = ReportLayout::kNewer);
void SortReport(std::deque<QVDRV_Point_t>& points, std::deque<int64_t>& spans, int column, bool descending,
                ReportLayout layout = ReportLayout::kNewer);

// Where points read one by one go in a list kept in the current order: before
// the first point they precede (ascending: the first whose key is greater
// than or equal to theirs; descending: less than or equal), at the end for
// the time column ascending and for column 19. While the list is known to be
// in that order a binary search finds the place, else a scan from the start.
class SortedPlacement {
 public:
  // Points: a vector or deque of points.
  template <class Points>
  size_t Place(const Points& points, const QVDRV_Point_t& p, int column, bool descending, ReportLayout layout);
  // The list was just sorted in this order (or emptied: any order holds).
  void SortedBy(int column, bool descending);

 private:
  bool known_ = false;
  int column_ = 0;
  bool descending_ = false;
};

template <class Points>
size_t SortedPlacement::Place(const Points& points, const QVDRV_Point_t& p, int column, bool descending,
                              ReportLayout layout) {
  const size_t n = points.size();
  if (n == 0) {
    SortedBy(column, descending);
    return 0;
  }
  const bool inOrder = known_ && column_ == column && descending_ == descending;
  const ReportSortKey key = SortKeyOf(p, column, layout);
  const auto keyAt = [&](const QVDRV_Point_t& q) { return SortKeyOf(q, column, layout); };
  if (column == 19 || (column == 0 && !descending)) {
    if (inOrder) {
      const ReportSortKey last = keyAt(points.back());
      if (descending ? last < key : key < last) known_ = false;
    }
    return n;
  }
  if (inOrder) {
    const auto at = descending ? std::partition_point(points.begin(), points.end(),
                                                      [&](const QVDRV_Point_t& q) { return key < keyAt(q); })
                               : std::partition_point(points.begin(), points.end(),
                                                      [&](const QVDRV_Point_t& q) { return keyAt(q) < key; });
    return static_cast<size_t>(at - points.begin());
  }
  known_ = false;
  for (size_t i = 0; i < n; ++i) {
    const ReportSortKey k = keyAt(points[i]);
    if (descending ? !(key < k) : !(k < key)) return i;
  }
  return n;
}

}  // namespace qv
