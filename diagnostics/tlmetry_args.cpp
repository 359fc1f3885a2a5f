#include "diagnostics/tlmetry_args.h"

#include <cstdint>

namespace qv {

namespace {

constexpr uint8_t kResetBits = 0x0E;     // IN1..IN3 in TlmFlags bits 1..3
constexpr uint8_t kAllUnchanged = 0xAA;  // fields 1..4 in TlmC

void LeaveOutputsUnchanged(QVDRV_CmdParams_t& params) {
  params.TlmD = uint8_t((params.TlmD & ~0x03) | 0x02);
  params.TlmC = kAllUnchanged;
}

}  // namespace

void SetOutputArgs(QVDRV_CmdParams_t& params, int field, int value) {
  params.TlmFlags &= uint8_t(~kResetBits);
  LeaveOutputsUnchanged(params);
  const uint8_t v = uint8_t(value & 0x03);
  if (field == 0) {
    params.TlmD = uint8_t((params.TlmD & ~0x03) | v);
  } else if (field >= 1 && field <= 4) {
    const int shift = 2 * (4 - field);  // field 1 in bits 7..6, field 4 in bits 1..0
    params.TlmC = uint8_t((kAllUnchanged & ~(0x03 << shift)) | (v << shift));
  }
}

void SetCounterResetArgs(QVDRV_CmdParams_t& params, int input) {
  params.TlmFlags = uint8_t((params.TlmFlags & ~kResetBits) | ((1u << input) & kResetBits));
  LeaveOutputsUnchanged(params);
}

}  // namespace qv
