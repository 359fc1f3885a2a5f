#include "engine/update_blocks.h"

namespace qv {

size_t PackSetUpdBlk(uint8_t*, size_t, uint32_t&, QVDRV_UpdCtx_t&, uint8_t, uint32_t) { return 0; }

}  // namespace qv
