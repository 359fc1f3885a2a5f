// Report points whose rows write the longest cell texts of the report
// viewers: the widest dates (and the form of a time that is no date), event
// names, coordinates and fields at the widest they hold.
#pragma once
#include <vector>

#include "engine/point.h"

namespace qv::gallery {

std::vector<QVDRV_Point_t> LongestPoints();

}  // namespace qv::gallery
