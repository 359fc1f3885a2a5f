#include "engine/profile_codec.h"

namespace qv {

uint16_t ProfilPart1Size(uint8_t, uint32_t) { return 0; }
uint16_t ProfilPart2Size(uint8_t, uint32_t) { return 0; }
size_t PackProfil(uint8_t*, size_t, QVDRV_Profile_t&, int, uint8_t, uint32_t) { return 0; }

}  // namespace qv
