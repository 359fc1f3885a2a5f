// One controller offered by the telematic server, and the manager's list of
// them. The list holds shared pointers: a device that a status merge removes
// stays valid for a thread that still holds it, until that thread lets go.
#pragma once
#include <atomic>
#include <boost/thread/mutex.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cmd_params.h"
#include "engine/device.h"
#include "link/locked_vector.h"
#include "link/server_blocks.h"

namespace qv {

// Device states on the server.
inline constexpr int32_t kServerDeviceReady = 1;
inline constexpr int32_t kServerDeviceNeedsKey = 2;
inline constexpr int32_t kServerDeviceApplyingKey = 3;

class ServerDevice {
 public:
  // Zero-filled records, model and progress.
  ServerDevice(int64_t id, int32_t state);
  ServerDevice(const ServerDevice&) = delete;
  ServerDevice& operator=(const ServerDevice&) = delete;

  const int64_t id;  // the controller's id on the server, all 64 bits

  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  uint8_t GetModel() const { return model_; }
  uint8_t GetProgress() const { return progress_; }

  // The records, each copied whole under the device's lock.
  void CopyRecord(QVDRV_Device_t& out) const;
  void GetCommandParams(QVDRV_CmdParams_t& params, QVDRV_CmdPointers_t& pointers) const;
  void SetCommandParams(const QVDRV_CmdParams_t& params, const QVDRV_CmdPointers_t& pointers);

  // The request block of the next exchange: the parameters and the profile
  // their pointer stands for.
  std::vector<uint8_t> BuildRequest() const;
  // An answer block replaces the record, model and progress as a whole.
  // False, and nothing changes, for a block of another size.
  bool TakeAnswer(const uint8_t* answer, size_t size);

 private:
  std::atomic<int32_t> state_;
  std::atomic<uint8_t> model_{0};
  std::atomic<uint8_t> progress_{0};
  mutable boost::mutex mutex_;  // record, params and pointers
  std::unique_ptr<QVDRV_Device_t> record_;
  QVDRV_CmdParams_t params_{};
  QVDRV_CmdPointers_t pointers_{};
};

using ServerDevicePtr = std::shared_ptr<ServerDevice>;
using ServerDeviceList = CLockedVector<ServerDevicePtr>;

// A device of the list and where it stood; index -1 and no device when
// nothing matched.
struct ServerDeviceRef {
  int index = -1;
  ServerDevicePtr device;
  explicit operator bool() const { return device != nullptr; }
};

ServerDeviceRef FindServerDevice(ServerDeviceList& list, int64_t id);
ServerDeviceRef ServerDeviceAt(ServerDeviceList& list, int index);
std::vector<int64_t> GetDeviceIds(ServerDeviceList& list);

}  // namespace qv
