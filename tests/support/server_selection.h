// A manager on the fake relay server at 127.0.0.1 with fast pacing: the
// timing, and connecting until the server lists the one controller.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "link/qv_setup_info.h"
#include "link/qvdrv_manager.h"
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

}  // namespace qv::test
