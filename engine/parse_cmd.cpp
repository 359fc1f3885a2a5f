#include "engine/parse_cmd.h"

#include "engine/answer_buffer.h"

namespace qv {

// Answer items are not unpacked yet: the packet is dropped unread.
void Parse_Cmd(QVDRV_Context_t& context) {
  if (context.Answer.Held == 0) return;
  DropAnswerPacket(context.Answer);
}

}  // namespace qv
