// The link context the fuzz targets work on: a controller model chosen by
// the input's first bytes, already authorised under a fixed session key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/auth.h"
#include "engine/context.h"
#include "engine/firmware_image.h"
#include "engine/init_context.h"

namespace qv::fuzz {

inline constexpr size_t kModelBytes = 3;

// The engine logs every packet on standard output: keep it quiet.
inline void QuietLog() { (void)std::freopen("/dev/null", "w", stdout); }

// One link for the whole run, prepared afresh for every input (allocating
// the large records anew each time would cost more than the parsing).
struct FuzzLink {
  QVDRV_KeyTable_t keys{};
  std::unique_ptr<uint8_t[]> image = std::make_unique<uint8_t[]>(kFirmwareImageRoom);
  std::unique_ptr<QVDRV_Context_t> ctx{new QVDRV_Context_t};

  static FuzzLink& Get() {
    static FuzzLink link;
    return link;
  }

  // Takes the model from the first kModelBytes of the input: device type,
  // firmware number, variant flags and flash geometry.
  QVDRV_Context_t& Prepare(const uint8_t*& data, size_t& size) {
    ResetKeyStore(keys, "7777777777777777");
    InitContext(*ctx, &keys, image.get());
    static constexpr uint8_t kTypes[] = {0, 1, 3, 4, 5, 6, 7, 8};
    uint8_t model[kModelBytes] = {};
    const size_t n = size < kModelBytes ? size : kModelBytes;
    std::memcpy(model, data, n);
    data += n;
    size -= n;
    ctx->DevType = kTypes[model[0] & 7];
    QVDRV_HwInfo_t& hw = ctx->Device.HwInfo;
    hw.FwMajor = uint8_t(1 + (model[1] >> 6));
    hw.FwMinor = uint8_t((model[1] & 0x3F) % 16);
    hw.FwVersion = hw.FwMajor * 100u + hw.FwMinor;
    hw.Variant9 = (model[2] & 3) == 1;
    hw.Variant10 = (model[2] & 3) == 2;
    hw.FlashCode = (model[2] >> 2) & 1;
    hw.SectorSize = (model[2] & 8) ? 65536 : -1;
    hw.UpdateSize = (model[2] & 8) ? 262144 : -1;
    hw.RingFactor = uint16_t(model[0] >> 3);
    static constexpr uint8_t kSessionKey[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                                0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};
    std::memcpy(ctx->Security.SessionKey, kSessionKey, 16);
    ctx->Security.SecFlags = kSecAuthorised;
    return *ctx;
  }
};

}  // namespace qv::fuzz
