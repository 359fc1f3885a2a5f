/*
 * Encodes the statistics in the layout of each model and collects the firmware image the host
 * sends. Statistics are built from the state at each call, while UpdateStore keeps blocks between
 * calls: ItemSize must accept an item before Put takes it, and Context and Complete read what has
 * gathered.
 */
#include "emulator/controller_answers.h"

#include "emulator/byte_writer.h"
#include "engine/byte_order.h"
#include "engine/md5_digest.h"

namespace qv::emu {
namespace {

constexpr size_t kBlock = 128;
constexpr uint32_t kSecondsPerUnit = 30;

void SecondsForm(ByteWriter& w, const StatState& s) {
  w.Be32(s.runSeconds).Be32(s.gprsIn).Be32(s.gprsOut);
  w.Be16(s.smsIn).Be16(s.smsDecoded).Be16(s.smsOut).Be16(s.powerOns).Be16(s.simChanges).Be16(s.authErrors);
}

}  // namespace

Bytes EncodeStat(const EmulatorConfig& config, const StatState& s) {
  Bytes out;
  ByteWriter w{out};
  const uint8_t t = config.devType;
  if (t == 6) {
    w.U8(0).U8(16).Be32(s.runSeconds).Be32(s.gprsIn).Be32(s.gprsOut);  // the WiFi model counts seconds
    w.Be16(s.powerOns).Be16(s.authErrors);
    return out;
  }
  if (t == 7) {
    w.U8(0).U8(28);
    SecondsForm(w, s);
    w.U8(s.valueStatus).Be24(uint32_t(s.value));
    return out;
  }
  // A status above 1 replaces the counters by two zero bytes; types 6 and 7 have returned before
  // this.
  if (s.status > 1) {
    w.U8(s.status).U8(2).Fill(2);
    return out;
  }
  if (t == 0) {
    w.U8(s.status).U8(26).Be16(s.smsIn).Be16(s.smsDecoded).Be16(s.smsOut).Be16(s.powerOns).Be16(s.resets);
    w.Be16(s.simChanges).Be16(s.authErrors).Be32(s.runSeconds / kSecondsPerUnit).Be32(s.gprsIn).Be32(s.gprsOut);
    return out;
  }
  const bool withValue = t == 5 || config.fw >= 103;
  w.U8(s.status).U8(withValue ? 28 : 24);
  SecondsForm(w, s);
  if (withValue) w.U8(s.valueStatus).Be24(uint32_t(s.value));
  return out;
}

// The low seven bits hold the block count less one: 0x03 means 4 blocks and 1 + 4 x 128 = 513
// bytes.
size_t UpdateStore::ItemSize(const uint8_t* args, size_t n) {
  if (n < 1) return 0;
  const size_t size = 1 + (size_t(args[0] & 0x7F) + 1) * kBlock;
  return size <= n ? size : 0;
}

void UpdateStore::Put(const uint8_t* args) {
  if (args[0] & 0x80) {
    image_.clear();
    ++starts_;
  }
  const size_t blocks = size_t(args[0] & 0x7F) + 1;
  image_.insert(image_.end(), args + 1, args + 1 + blocks * kBlock);
}

// The header block is not in its own count: an image announcing 10 blocks is complete at 11.
bool UpdateStore::Complete() const { return BlocksHeld() > 0 && BlocksHeld() == GetLe32(image_.data()) + 1; }

Bytes UpdateStore::Context() const {
  Bytes out;
  ByteWriter w{out};
  const uint32_t held = BlocksHeld();
  const uint32_t blocks = held ? GetLe32(image_.data()) : 0;
  w.Be16(held).Be16(blocks);
  if (held)
    w.Raw(image_.data() + 4, kMd5Size);
  else
    w.Fill(kMd5Size);
  uint8_t digest[kMd5Size]{};
  if (held > 1) {
    const uint8_t* body = image_.data() + kBlock;
    const size_t bytes = size_t(held - 1) * kBlock;
    // A finished body gets the final MD5, a partial one the chain state.
    if (held - 1 == blocks)
      Md5Digest(body, bytes, digest);
    else
      Md5ChainState(body, bytes, digest);
  }
  w.Raw(digest, kMd5Size);
  return out;
}

}  // namespace qv::emu
