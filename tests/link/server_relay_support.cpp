/*
 * Plays the controller's side of an exchange by running the engine and an emulated controller
 * against each other in memory. A request block supplies parameters and a profile, SendCmd turns
 * them into a frame, the emulator's replies go back through RecvData, and the record that this
 * fills becomes the answer block. A session is opened on demand. Authorise and Deliver expect
 * mutex_ to be held already by Exchange.
 */
#include "server_relay_support.h"

#include <cstring>

#include "engine/auth.h"
#include "engine/cmd_params.h"
#include "engine/device.h"
#include "engine/init_context.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "link/server_blocks.h"

namespace qv::test {

ControllerRelay::ControllerRelay(emu::EmulatorConfig config)
    : emulator_(config), context_(std::make_unique<QVDRV_Context_t>()), profile_(std::make_unique<QVDRV_Profile_t>()) {
  ResetKeyStore(keys_, config.key.c_str());
  InitContext(*context_, &keys_, nullptr);
  std::memset(profile_.get(), 0, sizeof *profile_);
}

void ControllerRelay::Deliver(int32_t mask) {
  QVDRV_Context_t& ctx = *context_;
  SendCmd(ctx, mask);
  std::vector<uint8_t> frame(&ctx.FrameKind, &ctx.FrameKind + ctx.FrameLength);
  for (const emu::Bytes& write : emulator_.Receive(frame.data(), frame.size())) {
    RecvData(ctx, write.data(), write.size());
  }
  // Calls without new bytes let the engine work through input it still holds; the limit of 8 keeps
  // a frame that never completes from looping forever.
  for (int i = 0; i < 8 && ctx.Answer.Held > 0; ++i) RecvData(ctx, nullptr, 0);
}

bool ControllerRelay::Authorise() {
  QVDRV_Context_t& ctx = *context_;
  ctx.Device.AnsweredMask = 0;
  Deliver(0x80);  // any frame outside a session makes the controller ask
  if (!(ctx.Device.AnsweredMask & kAuthRequestMark) || GetAuthState(ctx) == kAuthNone) return false;
  ctx.Device.AnsweredMask = 0;
  Deliver(-1);
  // Success is judged by the emulator's session, not by the engine's answer mask.
  return emulator_.InSession();
}

std::vector<uint8_t> ControllerRelay::Exchange(uint32_t mask, const std::vector<uint8_t>& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++exchanges_;
  if (request.size() != kServerRequestSize) return {};
  QVDRV_Context_t& ctx = *context_;
  std::memcpy(profile_.get(), request.data() + kRequestProfileOffset, sizeof *profile_);
  // The second round is for a controller that answers the first with an authorisation request.
  // Parameters are unpacked anew each round because Authorise sends through the same context.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!emulator_.InSession() && !Authorise()) return {};
    UnpackCmdParams(request.data(), ctx.Params);
    ctx.ParamPointers = QVDRV_CmdPointers_t{nullptr, profile_.get()};
    ctx.Device.AnsweredMask = 0;
    Deliver(int32_t(mask));
    // One bit is enough: a 0x0C request answered with 0x04 counts as answered.
    if (ctx.Device.AnsweredMask & mask) break;
    if (!(ctx.Device.AnsweredMask & kAuthRequestMark)) return {};
  }
  if (!(ctx.Device.AnsweredMask & mask)) return {};
  std::vector<uint8_t> answer(kServerAnswerSize, 0);
  std::memcpy(answer.data(), &ctx.Device, kAnswerRecordBytes);
  answer[kAnswerModelOffset] = ctx.DevType;
  answer[kAnswerProgressOffset] = ctx.Update.Percent;
  return answer;
}

// Takes no lock itself, since Exchange locks the non-recursive mutex_.
fake::Reaction ControllerRelay::React(const fake::WireMessage& request) {
  std::vector<uint8_t> answer = Exchange(uint32_t(request.msgType), request.data);
  if (answer.empty()) return fake::Reaction::Silence();
  return fake::Reaction::Reply(fake::AnswerTo(request, std::move(answer)));
}

QVDRV_Profile_t ControllerRelay::LastRequestProfile() {
  std::lock_guard<std::mutex> lock(mutex_);
  return *profile_;
}

QVDRV_Profile_t ControllerRelay::ControllerProfile() {
  std::lock_guard<std::mutex> lock(mutex_);
  return emulator_.DecodedProfile();
}

void ControllerRelay::SetControllerProfile(const QVDRV_Profile_t& profile) {
  std::lock_guard<std::mutex> lock(mutex_);
  emulator_.LoadProfile(profile);
}

int ControllerRelay::Exchanges() {
  std::lock_guard<std::mutex> lock(mutex_);
  return exchanges_;
}

void RelayExchanges(fake::FakeRelayServer& server, std::shared_ptr<ControllerRelay> relay) {
  // The handler's copy of relay keeps it alive as long as the handler exists.
  fake::ServeExchanges(server, [relay](const fake::WireMessage& m) { return relay->React(m); });
}

}  // namespace qv::test
