/*
 * Packs output commands and counter resets into two-bit fields of the parameters. Both setters
 * first make every output "unchanged", so values left from an earlier command are not sent again.
 */
#include "diagnostics/tlmetry_args.h"

#include <cstdint>

namespace qv {

namespace {

constexpr uint8_t kResetBits = 0x0E;     // IN1..IN3 in TlmFlags bits 1..3
constexpr uint8_t kAllUnchanged = 0xAA;  // fields 1..4 in TlmC

constexpr uint8_t kFields5To7Unchanged = 0x54;

void LeaveOutputsUnchanged(QVDRV_CmdParams_t& params, bool eightOutputs) {
  params.TlmD = uint8_t((params.TlmD & ~0x03) | 0x02);
  params.TlmC = kAllUnchanged;
  // 0xD5 clears the low bit of each pair and 0x54 sets the high one, giving 2 in all three.
  if (eightOutputs) params.TlmB = uint8_t((params.TlmB & 0xD5) | kFields5To7Unchanged);
}

}  // namespace

void SetOutputArgs(QVDRV_CmdParams_t& params, int field, int value, bool eightOutputs) {
  params.TlmFlags &= uint8_t(~kResetBits);
  LeaveOutputsUnchanged(params, eightOutputs);
  // Only two bits are kept, so a larger value cannot spill into the neighbouring field.
  const uint8_t v = uint8_t(value & 0x03);
  if (field == 0) {
    params.TlmD = uint8_t((params.TlmD & ~0x03) | v);
  } else if (field >= 1 && field <= 4) {
    const int shift = 2 * (4 - field);  // field 1 in bits 7..6, field 4 in bits 1..0
    // Field 2 to 1: shift 4, 0xAA becomes 0x8A, then 0x9A.
    params.TlmC = uint8_t((kAllUnchanged & ~(0x03 << shift)) | (v << shift));
  } else if (eightOutputs && field >= 5 && field <= 7) {
    const int shift = 2 * (7 - field) + 1;  // field 5 in bits 6..5, field 7 in bits 2..1
    params.TlmB = uint8_t((params.TlmB & ~(0x03 << shift)) | (v << shift));
  }
}

void SetCounterResetArgs(QVDRV_CmdParams_t& params, int input, bool eightOutputs) {
  // Input 2 sets 0x04; an input outside 1..3 sets no reset bit.
  params.TlmFlags = uint8_t((params.TlmFlags & ~kResetBits) | ((1u << input) & kResetBits));
  LeaveOutputsUnchanged(params, eightOutputs);
}

}  // namespace qv
