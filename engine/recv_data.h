// The receive path: frames out of the received bytes into the assembled answer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Takes one block of received bytes: scans its frames, decrypts data frames
// into answer packets, hands an authorisation request to ParseAuthRequest and
// parses at most one answer packet (Parse_Cmd).
void RecvData(QVDRV_Context_t& context, const uint8_t* bytes, size_t count);

}  // namespace qv
