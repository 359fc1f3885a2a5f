// How a point read goes into the oldest model's report list, as a scan from
// the start: ascending before the first point whose key is greater than or
// equal to its own, descending before the first whose key is less than or
// equal; at the end for the time column ascending and for column 19.
#pragma once
#include <vector>

#include "engine/point.h"
#include "tools/report_sort.h"

namespace qv::test {

inline void ScanIn(std::vector<QVDRV_Point_t>& list, const QVDRV_Point_t& p, int column, bool descending) {
  size_t at = list.size();
  if (column != 19 && (column != 0 || descending)) {
    const ReportSortKey key = SortKeyOf(p, column, ReportLayout::kOldest);
    for (size_t i = 0; i < list.size(); ++i) {
      const ReportSortKey k = SortKeyOf(list[i], column, ReportLayout::kOldest);
      if (descending ? !(key < k) : !(k < key)) {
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
