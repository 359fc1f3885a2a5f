/*
 * Works out where a firmware update resumes and packs the next blocks of the image. ParseGetUpdCtx
 * checks the controller's answer against the image and leaves the resume point in Blocks;
 * PackSetUpdBlk sends from there and moves Blocks on. It sends only while kUpdContextKnown is set,
 * and that flag falls with the last block or an invalid image, so another answer must then be
 * parsed first.
 */
#include "engine/update_blocks.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/engine_log.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"

namespace qv {
namespace {

constexpr uint8_t kSetUpdBlkCode = 0x09;
constexpr uint8_t kFirstItem = 0x80;
constexpr size_t kMaxItemBlocks = 128;  // the count byte holds blocks - 1 in 7 bits

bool ImageValid(const QVDRV_UpdCtx_t& update) {
  return CheckFirmwareImage(update.Image, kFirmwareImageRoom, nullptr, nullptr);
}

// Leaves out block 0, the header, which is why totals elsewhere add 1.
uint32_t BodyBlocks(const QVDRV_UpdCtx_t& update) { return GetLe32(update.Image); }

}  // namespace

const uint8_t* ParseGetUpdCtx(QVDRV_UpdCtx_t& update, const uint8_t* data, size_t length) {
  if (!data || length < kUpdCtxAnswerSize) return nullptr;
  const uint8_t* end = data + kUpdCtxAnswerSize;
  update.Flags |= kUpdContextKnown;
  update.Percent = 0;
  if (!ImageValid(update)) {
    update.Flags = uint8_t((update.Flags | kUpdImageInvalid) & ~(kUpdRestart | kUpdContextKnown));
    update.Blocks = 0;
    return end;
  }
  update.Flags &= uint8_t(~kUpdRestart);
  // Counts the header block too, so it equals the index of the next block to send.
  const uint32_t held = GetBe16(data);
  update.Blocks = held;
  if (held == 0) return end;

  const uint32_t blocks = BodyBlocks(update);
  // The answer itself was well formed and is consumed, so even a restart returns the position
  // behind it.
  auto restart = [&] {
    update.Flags |= kUpdRestart;
    update.Blocks = 0;
    return end;
  };
  // A different block count or body digest means the controller holds part of another image.
  if (GetBe16(data + 2) != blocks || std::memcmp(data + 4, update.Image + 4, kMd5Size) != 0) return restart();
  // Only the header is held, so there is no body to compare.
  if (held == 1) return end;

  // The controller cannot hold more body blocks than the image has.
  const uint32_t k = held - 1;
  if (k > blocks) return restart();
  const uint8_t* body = update.Image + kFirmwareBlock;
  const size_t bytes = size_t(k) * kFirmwareBlock;
  uint8_t digest[kMd5Size];
  // A complete body is compared by its final MD5, a partial one by the chaining state after k
  // blocks, which has no final padding.
  const bool ok = k == blocks ? Md5Digest(body, bytes, digest) : Md5ChainState(body, bytes, digest);
  if (!ok || std::memcmp(digest, data + 20, kMd5Size) != 0) return restart();
  // With 63 body blocks, held = 16 gives 1600 / 64 = 25.
  update.Percent = uint8_t(held * 100 / (blocks + 1));
  return end;
}

size_t PackSetUpdBlk(uint8_t* cursor, size_t room, uint32_t& mask, QVDRV_UpdCtx_t& update, uint8_t, uint32_t) {
  update.Flags &= uint8_t(~kUpdAllSent);
  if (!ImageValid(update)) {
    update.Flags = uint8_t((update.Flags | kUpdImageInvalid) & ~kUpdContextKnown);
    return 0;
  }
  if (!(update.Flags & kUpdContextKnown)) return 0;
  // Less than one block fits: the flags and Blocks keep the resume point for a later packet.
  if (room < 2 + kFirmwareBlock) return 0;
  if (update.Flags & kUpdRestart) {
    update.Flags &= uint8_t(~kUpdRestart);
    update.Blocks = 0;
  }
  const uint32_t total = BodyBlocks(update) + 1;
  // Reached when the answer showed that the controller already holds the header and the whole
  // body.
  if (update.Blocks >= total) {
    update.Flags = uint8_t((update.Flags | kUpdAllSent) & ~kUpdContextKnown);
    return 0;
  }
  // At least 1, given the two checks above, so n - 1 below cannot wrap.
  const size_t n = std::min({size_t(total - update.Blocks), (room - 2) / kFirmwareBlock, kMaxItemBlocks});
  cursor[0] = kSetUpdBlkCode;
  // Five blocks from the start give 0x84, five later ones 0x04.
  cursor[1] = uint8_t((n - 1) | (update.Blocks == 0 ? kFirstItem : 0));
  std::memcpy(cursor + 2, update.Image + size_t(update.Blocks) * kFirmwareBlock, n * kFirmwareBlock);
  // Advances on packing, without waiting for the controller to confirm.
  update.Blocks += uint32_t(n);
  if (update.Blocks == total) update.Flags = uint8_t((update.Flags | kUpdAllSent) & ~kUpdContextKnown);
  update.Percent = uint8_t(update.Blocks * 100 / total);
  // Cleared only once an item is placed; the early returns leave the command pending.
  mask &= ~CmdBit(SetUpdBlk);
  EngineLog(" mc_updn=%d (%d')\n", int(n), int(update.Percent));
  return 2 + n * kFirmwareBlock;
}

}  // namespace qv
