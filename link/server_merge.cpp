/*
 * Reconciles the device list with a status document in two passes under one hold of the list's
 * lock. The first pass updates or appends devices and collects the accepted ids; the second moves
 * out each device whose id was not collected. Devices already listed keep their objects, and with
 * them their stored parameters and records.
 */
#include "link/server_merge.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

bool Accepted(const DeviceListEntry& entry) {
  return entry.state >= kServerDeviceReady && entry.state <= kServerDeviceApplyingKey &&
         entry.protocol == kDrovikProtocolBit;
}

}  // namespace

bool MergeDeviceList(ServerDeviceList& list, const ServerStatus* status) {
  std::vector<ServerDevicePtr> removed;  // released after the lock
  return list.WithLock([&](std::vector<ServerDevicePtr>& devices) {
    if (!status) {
      removed.swap(devices);
      return true;
    }
    bool changed = false;
    std::vector<int64_t> accepted;
    for (const DeviceListEntry& entry : status->entries) {
      if (!Accepted(entry)) continue;
      // Ids are compared as signed 64-bit values, so one above 2^63-1 is listed as a negative
      // number.
      const auto id = static_cast<int64_t>(entry.id);
      accepted.push_back(id);
      auto it = std::find_if(devices.begin(), devices.end(), [id](const ServerDevicePtr& d) { return d->id == id; });
      if (it != devices.end()) {
        (*it)->SetState(entry.state);
      } else {
        devices.push_back(std::make_shared<ServerDevice>(id, entry.state));
        changed = true;
      }
    }
    // The stable partition keeps the survivors in order: with 5, 7, 9 listed and 7 no longer
    // accepted, the list becomes 5, 9.
    auto keep = std::stable_partition(devices.begin(), devices.end(), [&](const ServerDevicePtr& d) {
      return std::find(accepted.begin(), accepted.end(), d->id) != accepted.end();
    });
    if (keep != devices.end()) {
      removed.assign(std::make_move_iterator(keep), std::make_move_iterator(devices.end()));
      devices.erase(keep, devices.end());
      changed = true;
    }
    return changed;
  });
}

}  // namespace qv
