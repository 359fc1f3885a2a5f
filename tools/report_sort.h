// The sorted refill's order: one stable sort of the points (with their spans)
// on keys made once per point, by report column, equal keys in reading order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/point.h"

namespace qv {

void SortReport(std::vector<QVDRV_Point_t>& points, std::vector<int64_t>& spans, int column, bool descending);

}  // namespace qv
