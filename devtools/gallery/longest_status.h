// Controller states whose display writes the longest texts the diagnostics
// dialogs, their pages and the SD-card dialog show: the longest worded texts
// of the engine, numbers at the widest their fields hold or, for counters that
// only grow, at the widest years of work give them.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/device.h"

namespace qv::gallery {

// wifi: the WiFi model's texts in place of the GSM module's; fuel: AN1..AN3
// read as fuel-level sensors and the level sensors absent, the other form of
// those rows.
std::unique_ptr<QVDRV_Device_t> LongestStatus(bool wifi, bool fuel = false);

}  // namespace qv::gallery
