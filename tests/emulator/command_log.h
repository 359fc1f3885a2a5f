// Every command frame the emulated controller took in session: when, the
// CmdMask bits of its items and the items themselves (code and arguments).
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "emulator/controller_frames.h"

namespace qv::emu {

struct CommandFrame {
  std::chrono::steady_clock::time_point at;
  uint32_t mask = 0;
  Bytes items;
};

class CommandLog {
 public:
  void BeginFrame();
  void Item(uint32_t cmdBit, uint8_t code, const uint8_t* args, size_t size);
  const std::vector<CommandFrame>& Frames() const { return frames_; }

 private:
  std::vector<CommandFrame> frames_;
};

}  // namespace qv::emu
