/*
 * Groups the served command items under the frame that brought them, stamped with its time; an
 * item without any frame opens one itself.
 */
#include "emulator/command_log.h"

namespace qv::emu {

void CommandLog::BeginFrame() {
  CommandFrame& frame = frames_.emplace_back();
  frame.at = std::chrono::steady_clock::now();
}

void CommandLog::Item(uint32_t cmdBit, uint8_t code, const uint8_t* args, size_t size) {
  if (frames_.empty()) BeginFrame();
  CommandFrame& frame = frames_.back();
  frame.mask |= cmdBit;
  frame.items.push_back(code);
  frame.items.insert(frame.items.end(), args, args + size);
}

}  // namespace qv::emu
