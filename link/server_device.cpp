/*
 * Holds one controller's command parameters and latest record behind a per-device lock, so a
 * reader never copies a record that an answer has half replaced. Parameters stored by
 * SetCommandParams go out through BuildRequest, and the server's reply comes back in through
 * TakeAnswer. The lookup functions at the end run under the list's own lock and hand out shared
 * pointers, so callers can go on using a device after that lock is released.
 */
#include "link/server_device.h"

#include <boost/thread/lock_guard.hpp>
#include <cstring>

namespace qv {

ServerDevice::ServerDevice(int64_t deviceId, int32_t state)
    : id(deviceId), state_(state), record_(std::make_unique<QVDRV_Device_t>()) {
  std::memset(record_.get(), 0, sizeof(QVDRV_Device_t));
}

void ServerDevice::CopyRecord(QVDRV_Device_t& out) const {
  boost::lock_guard<boost::mutex> lock(mutex_);
  std::memcpy(&out, record_.get(), sizeof out);
}

void ServerDevice::GetCommandParams(QVDRV_CmdParams_t& params, QVDRV_CmdPointers_t& pointers) const {
  boost::lock_guard<boost::mutex> lock(mutex_);
  params = params_;
  pointers = pointers_;
}

void ServerDevice::SetCommandParams(const QVDRV_CmdParams_t& params, const QVDRV_CmdPointers_t& pointers) {
  boost::lock_guard<boost::mutex> lock(mutex_);
  params_ = params;
  pointers_ = pointers;
}

std::vector<uint8_t> ServerDevice::BuildRequest() const {
  // The block is allocated before the lock is taken, so other threads wait only for the packing.
  std::vector<uint8_t> block(kServerRequestSize);
  boost::lock_guard<boost::mutex> lock(mutex_);
  PackServerRequest(params_, pointers_.Profile, block.data());
  return block;
}

bool ServerDevice::TakeAnswer(const uint8_t* answer, size_t size) {
  // The size is checked before anything is written, so a refused block leaves the old record,
  // model and progress standing.
  if (!answer || size != kServerAnswerSize) return false;
  {
    boost::lock_guard<boost::mutex> lock(mutex_);
    UnpackServerAnswer(answer, size, *record_);
  }
  model_ = answer[kAnswerModelOffset];
  progress_ = answer[kAnswerProgressOffset];
  return true;
}

ServerDeviceRef FindServerDevice(ServerDeviceList& list, int64_t id) {
  return list.WithLock([id](std::vector<ServerDevicePtr>& devices) {
    for (size_t i = 0; i < devices.size(); ++i) {
      // The index is a snapshot: a later merge can shift positions, while the pointer still names
      // the same device.
      if (devices[i]->id == id) return ServerDeviceRef{static_cast<int>(i), devices[i]};
    }
    return ServerDeviceRef{};
  });
}

ServerDeviceRef ServerDeviceAt(ServerDeviceList& list, int index) {
  return list.WithLock([index](std::vector<ServerDevicePtr>& devices) {
    if (index < 0 || static_cast<size_t>(index) >= devices.size()) return ServerDeviceRef{};
    return ServerDeviceRef{index, devices[size_t(index)]};
  });
}

std::vector<int64_t> GetDeviceIds(ServerDeviceList& list) {
  return list.WithLock([](std::vector<ServerDevicePtr>& devices) {
    std::vector<int64_t> ids;
    ids.reserve(devices.size());
    for (const auto& d : devices) ids.push_back(d->id);
    return ids;
  });
}

}  // namespace qv
