// The engine on a link context against the emulated controller, in process:
// every write of the controller goes to RecvData as one block.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/controller_emulator.h"
#include "engine/auth.h"
#include "engine/init_context.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv::test {

struct EmulatorLink {
  QVDRV_KeyTable_t keys{};
  std::unique_ptr<QVDRV_Context_t> ctx = std::make_unique<QVDRV_Context_t>();
  std::unique_ptr<emu::ControllerEmulator> controller;
  std::string log;  // the engine's log of the last exchange

  explicit EmulatorLink(const emu::EmulatorConfig& config, uint8_t* imageBuffer = nullptr) {
    ResetKeyStore(keys, config.key.c_str());
    InitContext(*ctx, &keys, imageBuffer);
    controller = std::make_unique<emu::ControllerEmulator>(config);
  }

  QVDRV_Device_t& Device() { return ctx->Device; }

  // Sends one frame for the mask, hands every write back to RecvData and
  // parses what waits in the answer; returns the bits left pending.
  uint32_t Send(int32_t mask) {
    testing::internal::CaptureStdout();
    const uint32_t rest = SendCmd(*ctx, mask);
    for (const Bytes& w : controller->Receive(FrameBytes(*ctx))) RecvData(*ctx, w.data(), w.size());
    for (int i = 0; i < 8 && ctx->Answer.Held; ++i) RecvData(*ctx, nullptr, 0);
    log = testing::internal::GetCapturedStdout();
    return rest;
  }

  // The manager's order: a command exchange, and when the controller asks
  // for authorisation and a key fits, the authorisation answer.
  bool Connect() {
    Send(0x80);
    if (!(ctx->Device.AnsweredMask & kAuthRequestMark)) return false;
    ctx->Device.AnsweredMask = 0;
    if (GetAuthState(*ctx) == kAuthNone) return false;
    Send(-1);
    return controller->InSession();
  }

  // One exchange as QVDRVManager::Execute runs it: the answered mask is
  // cleared first; returns the bits answered.
  uint32_t Exchange(uint32_t mask) {
    ctx->Device.AnsweredMask = 0;
    Send(int32_t(mask));
    return ctx->Device.AnsweredMask;
  }
};

inline emu::EmulatorConfig Model(uint8_t devType, uint32_t fw, emu::Variant variant = emu::Variant::Plain) {
  emu::EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.variant = variant;
  config.id = 4321;
  config.key = "7777777777777777";
  return config;
}

}  // namespace qv::test
