// A manager connected to the fake telematic server, with fast pacing, a
// recording main window and scripted message boxes.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/byte_order.h"
#include "fake_server/server_scripts.h"
#include "link/connection_manager.h"
#include "link/server_blocks.h"
#include "link/server_settings.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "support/server_selection.h"
#include "temp_env_support.h"

namespace qv::test {

using namespace std::chrono_literals;

// An answer block written from the layout: AnsweredMask at 0, the profile
// at 5416, model at 8308, progress at 8309.
inline std::vector<uint8_t> AnswerBlock(uint32_t answered, const void* profile, uint8_t model, uint8_t progress) {
  // A null profile leaves its area zero; otherwise it must point to at least 1108 readable bytes.
  // They fill offsets 5416 to 6523, clear of the model and progress bytes near the end.
  std::vector<uint8_t> block(8312, 0);
  PutLe32(block.data(), answered);
  if (profile) std::memcpy(block.data() + 5416, profile, 1108);
  block[8308] = model;
  block[8309] = progress;
  return block;
}

class ServerPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    // GoogleTest allows one stdout capture at a time, so each one started here must be ended in
    // TearDown.
    testing::internal::CaptureStdout();  // the engine's packet log of the relay
    // The message carries a pointer to the text, which is copied at once. The lock is needed
    // because the test may read the lines while the manager's threads log.
    window.SetHandler(platform::WM_QV_LOG_TEXT, [this](platform::WPARAM w, platform::LPARAM) {
      std::lock_guard<std::mutex> lock(mutex);
      logLines.emplace_back(reinterpret_cast<const char*>(w));
      return platform::LRESULT(0);
    });
    fake::ServeStatus(server, feed);
  }

  void TearDown() override {
    // The manager goes first, while the window, the server and the log lines its messages lead to
    // still exist. It is null in a test that never made one.
    if (manager) manager->DisconnectServer();
    manager.reset();
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(printed.c_str(), stderr);  // the failures are in there too
  }

  // Sets the timing before any ConnectServer call, so the first connection already runs with it.
  void MakeManager(ServerTiming timing = FastServerTiming()) {
    manager = std::make_unique<QVDRVManager>(folder.path(), window.GetSafeHwnd());
    manager->SetServerTiming(timing);
  }

  // Connects to the fake server (mode 1) and waits for the greeting.
  void Connect(int32_t helloIndex = 3, ServerTiming timing = FastServerTiming()) {
    // Must precede ConnectServer, since the greeting is answered with this index.
    server.SetHelloIndex(helloIndex);
    // An existing manager is kept, and then the timing argument has no effect.
    if (!manager) MakeManager(timing);
    manager->ConnectServer(QvSetupInfo(kServerModeRunning, server.Port(), 0, "127.0.0.1"));
    // This waits for the greeting to arrive, not for its answer to be read. Received messages
    // accumulate, so a greeting from an earlier connection satisfies it as well.
    ASSERT_TRUE(WaitFor([&] { return Has([](const fake::WireMessage& m) { return m.Is(32, "Type_Quary", 1); }); }));
  }

  // Lists the controllers and waits until the manager's list holds them.
  void Offer(const std::vector<fake::StatusObject>& objects, const std::vector<int64_t>& expected) {
    feed->SetObjects(objects);
    // The order of the ids counts too. A failure ends only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds() == expected; })) << objects.size();
  }

  void OfferAndSelect(int64_t id, int32_t state = 1) {
    Offer({fake::Controller(id, state)}, {id});
    // State 1 is ready and gives 1; a device waiting for its key (2) or applying it (3) gives 2.
    ASSERT_EQ(manager->SelectServerDevice(id), state == 1 ? 1 : 2);
  }

  static bool WaitFor(const std::function<bool()>& done, int ms = 5000) { return platform::WaitUntil(done, ms); }

  // Searches the messages of all connections so far; a test that means one connection must also
  // match on its number.
  bool Has(const std::function<bool(const fake::WireMessage&)>& match) const {
    for (const auto& m : server.Received()) {
      if (match(m)) return true;
    }
    return false;
  }
  std::vector<fake::WireMessage> Exchanges() const {
    std::vector<fake::WireMessage> out;
    for (const auto& m : server.Received()) {
      if (fake::IsExchange(m)) out.push_back(m);
    }
    return out;
  }

  std::vector<std::string> LogLines() {
    // Returns a copy taken under the lock, so callers can loop over it while new lines arrive.
    std::lock_guard<std::mutex> lock(mutex);
    return logLines;
  }
  bool Logged(const std::string& line) {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // (wParam, lParam) of every WM_QV_LINK_STATUS so far.
  std::vector<std::pair<int, int>> LinkStatus() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : window.Records(platform::WM_QV_LINK_STATUS)) out.emplace_back(int(r.wParam), int(r.lParam));
    return out;
  }

  TempFolder folder;
  fake::FakeRelayServer server;
  // Shared with the server's status script, so a test can change the answers while the manager is
  // connected.
  std::shared_ptr<fake::StatusFeed> feed = std::make_shared<fake::StatusFeed>();
  platform::RecordingWindow window;
  platform::ScopedMessageBoxAnswers boxes;
  std::unique_ptr<QVDRVManager> manager;
  std::mutex mutex;
  std::vector<std::string> logLines;
};

}  // namespace qv::test
