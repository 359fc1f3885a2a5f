/*
 * Wipes a link context in one pass, then fills in the members whose start value is not simply
 * zero.
 */
#include "engine/init_context.h"

#include <cstring>
#include <type_traits>

#include "engine/random_gen.h"

namespace qv {

static_assert(std::is_trivially_copyable_v<QVDRV_Context_t>);

void InitContext(QVDRV_Context_t& context, const QVDRV_KeyTable_t* keyTable, uint8_t* imageBuffer) {
  // Saved across the wipe, so the caller's packet log setting survives.
  const uint8_t logOff = context.PacketLogOff;
  std::memset(&context, 0, sizeof context);
  context.PacketLogOff = logOff;
  // Must follow the wipe, which would erase the generator's state.
  InitRandom(context.Security, keyTable);
  context.DevType = kDevTypeUnknown;
  context.Update.Image = imageBuffer;
}

}  // namespace qv
