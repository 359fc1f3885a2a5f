// The host's side of a pseudo-terminal link: the engine on a raw terminal.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "emulator/pty_emulator.h"
#include "engine/auth.h"
#include "engine/init_context.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"

namespace qv::emu::test {

class HostLink {
 public:
  HostLink() : ctx_(std::make_unique<QVDRV_Context_t>()) {
    ResetKeyStore(keys_, "7777777777777777");
    InitContext(*ctx_, &keys_, nullptr);
  }

  bool Open(const std::string& path) {
    port_.Reset(::open(path.c_str(), O_RDWR | O_NOCTTY));
    return port_.Get() >= 0 && MakeRaw(port_.Get());
  }

  QVDRV_Context_t& Context() { return *ctx_; }
  QVDRV_KeyTable_t& Keys() { return keys_; }

  // Builds the frame for the mask and writes it.
  bool Send(int32_t mask) {
    SendCmd(*ctx_, mask);
    return WriteAll(port_.Get(), &ctx_->FrameKind, 1) &&
           WriteAll(port_.Get(), ctx_->FrameText, size_t(ctx_->FrameLength - 1));
  }

  // Hands every block read to RecvData until done() holds or the time is up.
  // With keep, a packet waits in front of each block so that the block's own
  // answer packet stays unparsed.
  bool ReadUntil(const std::function<bool()>& done, int timeoutMs, bool keep = false) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buffer[512];
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      pollfd p{port_.Get(), POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = ::read(port_.Get(), buffer, sizeof buffer);
      if (n <= 0) continue;
      if (keep) QueueWaitingPacket();
      RecvData(*ctx_, buffer, size_t(n));
    }
    return done();
  }

  void QueueWaitingPacket() {
    const uint8_t packet[] = {0x00, 0x01, 0xFF};
    std::memcpy(ctx_->Answer.Packets + ctx_->Answer.Held, packet, sizeof packet);
    ctx_->Answer.Held = uint16_t(ctx_->Answer.Held + sizeof packet);
  }

  // Request, key search and answer, as the connection manager runs them.
  int Authorise(const std::function<bool()>& controllerInSession) {
    if (!Send(0x80)) return -1;
    if (!ReadUntil([&] { return (ctx_->Device.AnsweredMask & kAuthRequestMark) != 0; }, 3000)) return -1;
    ctx_->Device.AnsweredMask = 0;
    const int state = GetAuthState(*ctx_);
    if (state == kAuthNone) return state;
    if (!Send(-1)) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!controllerInSession() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return controllerInSession() ? state : -1;
  }

  // The answer packet of one command exchange, or empty.
  std::vector<uint8_t> Ask(uint32_t mask) {
    ctx_->Answer.Held = 0;
    if (!Send(int32_t(mask))) return {};
    ReadUntil([&] { return ctx_->Answer.Held > 3; }, 3000, true);
    return std::vector<uint8_t>(ctx_->Answer.Packets, ctx_->Answer.Packets + ctx_->Answer.Held);
  }

 private:
  QVDRV_KeyTable_t keys_{};
  std::unique_ptr<QVDRV_Context_t> ctx_;
  UniqueFd port_;
};

}  // namespace qv::emu::test
