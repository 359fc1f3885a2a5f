// A tool on an emulated controller on a pseudo-terminal at QV_COM1, with the
// main window, the manager and every message box recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/recording_window.h"
#include "support/emulated_com_port.h"
#include "support/temp_folder.h"
#include "support/user_thread.h"

namespace qv::test {

// A tool on the emulated controller at QV_COM1, with the main window, the
// manager and scripted message boxes.
class EmulatedControllerToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    setenv("QV_COM1", (folder_ / "ttyQV1").c_str(), 1);
    mainWindow_.CreateMessageWindow();
  }
  // A fixture with a dialog resets it first.
  void TearDown() override {
    manager_.reset();
    port_.reset();
    unsetenv("QV_COM1");
  }

  // Runs body as the user's thread while the window thread serves.
  void OnUser(const std::function<void()>& body) { RunOnUserThread(body); }

  // Plugs the controller of config in; false where it did not plug.
  bool Plug(const emu::EmulatorConfig& config) {
    port_ = std::make_unique<EmulatedComPort>(folder_ / "ttyQV1", config);
    return port_->Plug();
  }
  // Plugs the controller of config with points generated, tuned by tune.
  EmulatedComPort& PlugController(emu::EmulatorConfig config, uint32_t points,
                                  const std::function<void(emu::EmulatorConfig&)>& tune) {
    config.generatedPoints = points;
    if (tune) tune(config);
    EXPECT_TRUE(Plug(config));
    return *port_;
  }
  void Connect() {
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
    manager_->OpenPort();
  }
  // Connects; whether the manager then authorised with the controller.
  bool ConnectAuthorised() {
    Connect();
    return IsAnswered(manager_->Execute(500, 0x80, {.allowKeyPrompt = true}));
  }

  TempFolder folder_;
  platform::ScopedMessageBoxAnswers boxes_;
  platform::RecordingWindow mainWindow_;
  std::unique_ptr<EmulatedComPort> port_;
  std::unique_ptr<QVDRVManager> manager_;
};

}  // namespace qv::test
