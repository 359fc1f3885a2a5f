// The report lists' orders by column: one stable sort of the points (with
// their spans) on keys made once per point, equal keys in reading order; and
// the place of one point inserted into a list kept in an order.
#pragma once
#include <cstddef>
#include <cstdint>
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

// Where points read one by one go in a list kept in the current order: before
// the first point they precede (ascending: the first whose key is greater
// than or equal to theirs; descending: less than or equal), at the end for
// the time column ascending and for column 19. While the list is known to be
// in that order a binary search finds the place, else a scan from the start.
class SortedPlacement {
 public:
  size_t Place(const std::vector<QVDRV_Point_t>& points, const QVDRV_Point_t& p, int column, bool descending,
               ReportLayout layout);
  // The list was just sorted in this order (or emptied: any order holds).
  void SortedBy(int column, bool descending);

 private:
  bool known_ = false;
  int column_ = 0;
  bool descending_ = false;
};

}  // namespace qv
