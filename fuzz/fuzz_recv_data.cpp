// RecvData on an authorised link: the model from the first bytes, then a
// mode byte. Raw mode hands the rest to RecvData as received bytes; frame
// mode seals the rest as the items of an answer payload under the session
// key, frames it (base-64 or hexadecimal) and hands that over, so that the
// parser behind the frame scanner is reached too. The second mode bits cut
// the bytes into blocks.
#include <cstring>
#include <vector>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/memtext.h"
#include "engine/payload.h"
#include "engine/recv_data.h"
#include "fuzz_context.h"

namespace {

constexpr size_t kMaxItems = 2800;

std::vector<uint8_t> SealedFrame(qv::QVDRV_Security_t& security, const uint8_t* items, size_t n, bool hex) {
  if (n > kMaxItems) n = kMaxItems;
  std::vector<uint8_t> payload(qv::PaddedSize(n) + 2 + 3);
  std::memcpy(payload.data(), items, n);
  const size_t p = qv::EncryptPayload(security, payload.data(), n);
  if (p == 0) return {};
  qv::PutBe16(payload.data() + p, qv::Crc16(payload.data(), p));
  std::vector<uint8_t> frame;
  if (hex) {
    frame.resize(1 + 4 + 2 * (p + 2) + 1);
    frame[0] = '!';
    const uint8_t id[2] = {0x12, 0x34};
    char* out = qv::HexEncode(reinterpret_cast<char*>(frame.data() + 1), id, 2);
    qv::HexEncode(out, payload.data(), p + 2);
  } else {
    frame.resize(1 + 4 * ((p + 2 + 2) / 3) + 1);
    frame[0] = 0xAA;
    const size_t chars = qv::Encode64(reinterpret_cast<char*>(frame.data() + 1), payload.data(), p + 2, frame.size());
    frame.resize(1 + chars + 1);
  }
  frame.back() = '\n';
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::QVDRV_Context_t& ctx = qv::fuzz::FuzzLink::Get().Prepare(data, size);
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  std::vector<uint8_t> bytes;
  if (mode & 1)
    bytes = SealedFrame(ctx.Security, data, size, (mode & 2) != 0);
  else
    bytes.assign(data, data + size);
  const size_t block = 1 + size_t(mode >> 2) * 16;
  for (size_t at = 0; at < bytes.size(); at += block) {
    const size_t n = bytes.size() - at < block ? bytes.size() - at : block;
    qv::RecvData(ctx, bytes.data() + at, n);
  }
  for (int i = 0; i < 8 && ctx.Answer.Held; ++i) qv::RecvData(ctx, nullptr, 0);
  return 0;
}
