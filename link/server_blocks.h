// The request and answer blocks of one controller exchange through the
// telematic server. Little-endian, written and read by fixed offsets.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cmd_params.h"
#include "engine/device.h"
#include "engine/profile.h"

namespace qv {

// Request: the packed command parameters, then the profile they point to.
inline constexpr size_t kServerRequestSize = 1180;
inline constexpr size_t kRequestProfileOffset = kPackedCmdParamsSize;
// Answer: bytes 0..8307 of the device record, the model byte, the progress
// byte and two reserved bytes.
inline constexpr size_t kServerAnswerSize = kServerRecordSize;
inline constexpr size_t kAnswerRecordBytes = 8308;
inline constexpr size_t kAnswerModelOffset = 8308;
inline constexpr size_t kAnswerProgressOffset = 8309;

static_assert(kRequestProfileOffset + sizeof(QVDRV_Profile_t) == kServerRequestSize);
static_assert(offsetof(QVDRV_Device_t, Reserved8308) == kAnswerRecordBytes);

// profile: what ProfilePtr stands for; null gives 1108 zero bytes.
void PackServerRequest(const QVDRV_CmdParams_t& params, const QVDRV_Profile_t* profile,
                       uint8_t out[kServerRequestSize]);

// The first 8308 bytes of the answer become the first 8308 bytes of a
// zero-filled record; of LinkFlags only its two defined bits are kept.
// False, with the record untouched, when size is not kServerAnswerSize.
bool UnpackServerAnswer(const uint8_t* answer, size_t size, QVDRV_Device_t& device);

}  // namespace qv
