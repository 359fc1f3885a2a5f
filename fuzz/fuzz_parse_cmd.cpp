// Parse_Cmd on any answer packet: the model from the first bytes, then either
// one packet of the rest or the rest as the assembled answer itself (its
// length words included).
#include <cstring>

#include "engine/byte_order.h"
#include "engine/parse_cmd.h"
#include "fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::QVDRV_Context_t& ctx = qv::fuzz::FuzzLink::Get().Prepare(data, size);
  if (size == 0) return 0;
  qv::QVDRV_AnswerBuf_t& answer = ctx.Answer;
  const bool whole = data[0] & 1;
  ++data;
  --size;
  if (whole) {
    const size_t n = size < qv::kAnswerRoom ? size : qv::kAnswerRoom;
    std::memcpy(answer.Packets, data, n);
    answer.Held = uint16_t(n);
  } else {
    const size_t n = size < qv::kAnswerRoom - 2 ? size : qv::kAnswerRoom - 2;
    qv::PutBe16(answer.Packets, uint32_t(n));
    std::memcpy(answer.Packets + 2, data, n);
    answer.Held = uint16_t(n + 2);
  }
  for (int i = 0; i < int(qv::kAnswerRoom) && answer.Held; ++i) qv::Parse_Cmd(ctx);
  return 0;
}
