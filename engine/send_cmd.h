// Turning the pending-command mask into one frame ready to be written.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// The writer sends FrameLength bytes from FrameKind on.
static_assert(offsetof(QVDRV_Context_t, FrameText) == offsetof(QVDRV_Context_t, FrameKind) + 1);

// Commands whose items carry the profile or a key (SetProfil1, SetProfil2,
// SetKey). They are only sent once the controller is authorised: before
// that the session key is all zeros, so they stay pending.
inline constexpr uint32_t kSecretBearingMask = 0x4 | 0x8 | 0x800;

// mask >= 0: builds, encrypts and frames one command packet into
// FrameKind/FrameText/FrameLength and returns the bits still pending; a mask
// of 0 leaves the previous frame as it is and returns 0.
// mask < 0: builds the authorisation answer frame and returns 0.
uint32_t SendCmd(QVDRV_Context_t& context, int32_t mask);

}  // namespace qv
