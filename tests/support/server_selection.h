// A manager on the fake relay server at 127.0.0.1 with fast pacing: the
// timing, connecting until the server lists the one controller, and the
// answer block of a controller behind it.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/device.h"
#include "link/connection_manager.h"
#include "link/server_blocks.h"
#include "link/server_settings.h"
#include "link/server_timing.h"
#include "platform/wait.h"

namespace qv::test {

inline ServerTiming FastServerTiming() {
  using namespace std::chrono_literals;
  ServerTiming t;
  t.controlWait = 1500ms;
  t.statusPause = 30ms;
  t.waitPoll = 10ms;
  t.closeLimit = 3000ms;
  t.client.turnPause = 10ms;
  return t;
}

// Connects (mode 1) and waits until the server's list is just id.
inline void ConnectAndList(QVDRVManager& manager, uint16_t port, int64_t id,
                           const ServerTiming& timing = FastServerTiming()) {
  manager.SetServerTiming(timing);
  manager.ConnectServer(QvSetupInfo(kServerModeRunning, port, 0, "127.0.0.1"));
  ASSERT_TRUE(platform::WaitUntil([&] { return manager.GetServerDeviceIds() == std::vector<int64_t>{id}; }, 10000));
}

// Connects and selects id, which must answer 1.
inline void ConnectAndSelect(QVDRVManager& manager, uint16_t port, int64_t id) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndList(manager, port, id));
  ASSERT_EQ(manager.SelectServerDevice(id), 1);
}

// A zeroed record that answered the mask, shaped by fill, then the model.
inline std::vector<uint8_t> DeviceAnswerBlock(uint32_t answered, uint8_t model,
                                              const std::function<void(QVDRV_Device_t&)>& fill = {}) {
  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  device->AnsweredMask = answered;
  if (fill) fill(*device);
  std::vector<uint8_t> block(kServerAnswerSize, 0);
  std::memcpy(block.data(), device.get(), kAnswerRecordBytes);
  block[kAnswerModelOffset] = model;
  return block;
}

}  // namespace qv::test
