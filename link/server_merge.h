// Brings the device list in line with a status document.
#pragma once
#include "link/server_device.h"
#include "link/server_status.h"

namespace qv {

// Under the list's lock: entries in state 1, 2 or 3 on the Drovik protocol
// alone are accepted; a listed device takes its entry's state, an accepted id
// not listed is appended, a listed id not accepted is removed. No status
// removes every device. True when a device was added or removed. Removed
// devices are released after the lock, and live on while another thread
// still holds them.
bool MergeDeviceList(ServerDeviceList& list, const ServerStatus* status);

}  // namespace qv
