/*
 * Edits the assembled answer in place. Each packet starts with a big-endian length word, and
 * removals close the gap so that the first packet stays at offset 0.
 */
#include "engine/answer_buffer.h"

#include <cstring>

#include "engine/byte_order.h"

namespace qv {
namespace {

// The upper four bits are not length; ConsumeAnswerItem keeps them.
constexpr uint16_t kLengthBits = 0x0FFF;

size_t HeldBytes(const QVDRV_AnswerBuf_t& answer) { return answer.Held < kAnswerRoom ? answer.Held : kAnswerRoom; }

// offset + n must not exceed the held bytes, or the size_t subtraction wraps.
void RemoveAt(QVDRV_AnswerBuf_t& answer, size_t offset, size_t n) {
  const size_t held = HeldBytes(answer);
  std::memmove(answer.Packets + offset, answer.Packets + offset + n, held - offset - n);
  std::memset(answer.Packets + held - n, 0, n);
  answer.Held = uint16_t(held - n);
}

}  // namespace

uint16_t FirstPacketLength(const QVDRV_AnswerBuf_t& answer) {
  const size_t held = HeldBytes(answer);
  if (held < 2) return 0;
  const size_t length = GetBe16(answer.Packets) & kLengthBits;
  // With 10 bytes held and a length of 20, the result is 8.
  return uint16_t(length <= held - 2 ? length : held - 2);
}

void DropAnswerPacket(QVDRV_AnswerBuf_t& answer) {
  const size_t held = HeldBytes(answer);
  if (held < 2) {
    RemoveAt(answer, 0, held);
    return;
  }
  RemoveAt(answer, 0, 2 + FirstPacketLength(answer));
}

uint16_t ConsumeAnswerItem(size_t count, QVDRV_AnswerBuf_t& answer) {
  const uint16_t length = FirstPacketLength(answer);
  if (HeldBytes(answer) < 2 || count > length) return 0;
  // Offset 2 spares the length word, which is then rewritten with the shorter length.
  RemoveAt(answer, 2, count);
  const uint16_t word = GetBe16(answer.Packets);
  const uint16_t rest = uint16_t(length - count);
  PutBe16(answer.Packets, uint16_t((word & ~kLengthBits) | rest));
  return rest;
}

}  // namespace qv
