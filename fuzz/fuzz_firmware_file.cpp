// A firmware image file ("qv.prg" or one the user chose) from any bytes: read
// as the manager reads it into its zeroed 128 KB buffer and checked; its
// version text always ends within its room. The same bytes made a valid image
// (block count cut to the buffer, digest and header CRC filled in) are
// accepted, and an update from the point a controller's answer gives sends
// exactly the image's blocks.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"
#include "engine/update_blocks.h"
#include "fuzz_context.h"
#include "fuzz_files.h"
#include "platform/regular_file.h"

namespace {


void CheckVersionText(const uint8_t* image, size_t size) {
  char version[qv::kFirmwareVersionText];
  std::memset(version, 'x', sizeof version);
  uint8_t type = 0xEE;
  qv::CheckFirmwareImage(image, size, version, &type);
  if (size >= qv::kFirmwareBlock && (!std::memchr(version, 0, sizeof version) || type > 8)) __builtin_trap();
}

// The bytes as a valid image of 1..kMadeBlocks body blocks (every packed
// item checks the whole image again: a small body keeps the runs quick).
constexpr uint32_t kMadeBlocks = 64;
uint32_t MakeValid(uint8_t* image) {
  const uint32_t blocks = qv::GetLe32(image) % kMadeBlocks + 1;
  qv::PutLe32(image, blocks);
  if (!qv::Md5Digest(image + qv::kFirmwareBlock, blocks * qv::kFirmwareBlock, image + 4)) __builtin_trap();
  qv::PutLe32(image + 20, qv::Crc32(image, 20));
  return blocks;
}

// The controller's update context: it holds `held` blocks of this image.
void Answer(const uint8_t* image, uint32_t blocks, uint32_t held, uint8_t out[qv::kUpdCtxAnswerSize]) {
  std::memset(out, 0, qv::kUpdCtxAnswerSize);
  qv::PutBe16(out, uint16_t(held));
  qv::PutBe16(out + 2, uint16_t(blocks));
  std::memcpy(out + 4, image + 4, qv::kMd5Size);
  if (held < 2) return;
  const uint8_t* body = image + qv::kFirmwareBlock;
  const size_t bytes = size_t(held - 1) * qv::kFirmwareBlock;
  const bool ok = held - 1 == blocks ? qv::Md5Digest(body, bytes, out + 20) : qv::Md5ChainState(body, bytes, out + 20);
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (qv::fuzz::QuietLog(), true);
  (void)quiet;
  const std::string path = qv::fuzz::PutFile("qv.prg", data, size);
  std::string bytes;
  // A file past the buffer is left out, or only its start read.
  const int error = platform::ReadRegularFile(path, qv::kFirmwareImageRoom, bytes);
  if (error != 0 ? size <= qv::kFirmwareImageRoom || !bytes.empty()
                 : bytes.size() != std::min(size, qv::kFirmwareImageRoom))
    __builtin_trap();
  // The manager checks its whole buffer, the update dialog what it read.
  // One buffer for the run, zeroed for each input: a fresh 128 KB block
  // every time cost more than all the checks.
  static const std::unique_ptr<uint8_t[]> image = std::make_unique<uint8_t[]>(qv::kFirmwareImageRoom);
  std::memset(image.get(), 0, qv::kFirmwareImageRoom);
  std::memcpy(image.get(), bytes.data(), bytes.size());
  CheckVersionText(image.get(), qv::kFirmwareImageRoom);
  CheckVersionText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

  const uint32_t blocks = MakeValid(image.get());
  if (!qv::CheckFirmwareImage(image.get(), qv::kFirmwareImageRoom, nullptr, nullptr)) __builtin_trap();
  // The last input bytes: how much the controller holds, and the packet room.
  const uint8_t heldByte = size ? data[size - 1] : 0;
  const uint8_t roomByte = size > 1 ? data[size - 2] : 0;
  const uint32_t held = heldByte % (blocks + 2);  // blocks + 1: all of it
  const bool mismatch = heldByte & 0x80;
  uint8_t answer[qv::kUpdCtxAnswerSize];
  Answer(image.get(), blocks, held, answer);
  if (mismatch && held >= 2) answer[20] ^= 1;

  qv::QVDRV_UpdCtx_t update{};
  update.Image = image.get();
  if (qv::ParseGetUpdCtx(update, answer, sizeof answer) != answer + sizeof answer) __builtin_trap();
  const uint32_t resume = update.Blocks;
  if ((mismatch && held >= 2 && resume != 0) || (!(mismatch && held >= 2) && resume != held)) __builtin_trap();

  const size_t room = 130 + size_t(roomByte) * 64;
  // A buffer of just that room, made once for each room: a write past it
  // still meets the sanitizer.
  static std::unique_ptr<uint8_t[]> packets[256];
  std::unique_ptr<uint8_t[]>& packet = packets[roomByte];
  if (!packet) packet = std::make_unique<uint8_t[]>(room);
  uint32_t next = resume;
  for (int items = 0; !(update.Flags & qv::kUpdAllSent); ++items) {
    if (items > int(kMadeBlocks) + 1) __builtin_trap();
    uint32_t mask = qv::CmdBit(qv::SetUpdBlk);
    const size_t placed = qv::PackSetUpdBlk(packet.get(), room, mask, update, 5, 208);
    if (placed == 0) {
      if (next != blocks + 1 || !(update.Flags & qv::kUpdAllSent)) __builtin_trap();
      break;
    }
    const size_t n = (packet[1] & 0x7F) + 1;
    if (packet[0] != 0x09 || placed != 2 + n * qv::kFirmwareBlock || bool(packet[1] & 0x80) != (next == 0) ||
        mask != 0 || std::memcmp(packet.get() + 2, image.get() + size_t(next) * qv::kFirmwareBlock, placed - 2) != 0)
      __builtin_trap();
    next += uint32_t(n);
    if (next > blocks + 1) __builtin_trap();
  }
  if (next != blocks + 1) __builtin_trap();
  return 0;
}
