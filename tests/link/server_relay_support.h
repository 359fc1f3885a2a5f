// The telematic server's side of a controller exchange, for the fake server:
// the request block becomes a command frame for an emulated controller, its
// answer frames go through the engine, and the record comes back as the
// answer block. Runs in process; one exchange at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "emulator/controller_emulator.h"
#include "engine/context.h"
#include "engine/profile.h"
#include "fake_server/server_scripts.h"

namespace qv::test {

class ControllerRelay {
 public:
  explicit ControllerRelay(emu::EmulatorConfig config);

  // The 8312-byte answer block, or empty when the controller did not answer
  // one of the mask's commands.
  std::vector<uint8_t> Exchange(uint32_t mask, const std::vector<uint8_t>& request);
  // A reaction of the fake server: the answer, or silence.
  fake::Reaction React(const fake::WireMessage& request);

  // The profile of the last request block.
  QVDRV_Profile_t LastRequestProfile();
  // The profile the emulated controller keeps.
  QVDRV_Profile_t ControllerProfile();
  void SetControllerProfile(const QVDRV_Profile_t& profile);
  int Exchanges();

 private:
  bool Authorise();
  void Deliver(int32_t mask);

  std::mutex mutex_;
  emu::ControllerEmulator emulator_;
  QVDRV_KeyTable_t keys_{};
  std::unique_ptr<QVDRV_Context_t> context_;
  std::unique_ptr<QVDRV_Profile_t> profile_;
  int exchanges_ = 0;
};

// Answers every exchange of the fake server through the relay.
void RelayExchanges(fake::FakeRelayServer& server, std::shared_ptr<ControllerRelay> relay);

}  // namespace qv::test
