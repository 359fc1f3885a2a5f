// Smaller answers of the emulated controller: statistics and the firmware
// update it receives.
#pragma once
#include <cstddef>
#include <cstdint>

#include "emulator/controller_frames.h"
#include "emulator/emulator_config.h"

namespace qv::emu {

// The GetStat data behind the code byte, in the form of the model.
Bytes EncodeStat(const EmulatorConfig& config, const StatState& stat);

// The firmware image as far as the host has sent it.
class UpdateStore {
 public:
  // A SetUpdBlk item behind its code byte: its size, or 0 when it is incomplete.
  static size_t ItemSize(const uint8_t* args, size_t n);
  // Takes the blocks of a complete item; the first item of an update starts over.
  void Put(const uint8_t* args);
  // The 36-byte GetUpdCtx answer: blocks held, the image's block count and
  // MD5, and the digest of the body blocks held.
  Bytes Context() const;
  const Bytes& Image() const { return image_; }
  uint32_t BlocksHeld() const { return uint32_t(image_.size() / 128); }
  // Every block of the image announced in its header has arrived.
  bool Complete() const;
  // Updates started over from block 0 so far.
  int Starts() const { return starts_; }

 private:
  Bytes image_;
  int starts_ = 0;
};

}  // namespace qv::emu
