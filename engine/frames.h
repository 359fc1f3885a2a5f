// Frame kinds of the serial link and the choice of frame for a model.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr uint8_t kFrameHex = '!';       // both directions
inline constexpr uint8_t kFrameBase64 = 0xAA;   // both directions
inline constexpr uint8_t kFrameBase128 = 0xAB;  // received only
inline constexpr uint8_t kFrameAuth16 = '?';    // request received, ComAuthAns sent
inline constexpr uint8_t kFrameAuth32 = '#';    // request received

inline constexpr size_t kAuthRequestSize = 26;   // after the identifier, CRC-16 included
inline constexpr size_t kAuthAnswerSize = 24;    // MakeAuthAnswer's block
inline constexpr size_t kComAuthAnsLength = 59;  // '?', 56 digits, LF, CR

inline bool IsFrameStart(uint8_t c) {
  return c == kFrameHex || c == kFrameAuth16 || c == kFrameAuth32 || c == kFrameBase64 || c == kFrameBase128;
}

// Command packets of these models go in base-64 frames, all others in hex frames.
inline bool UsesBase64Frames(uint8_t devType, uint32_t fwVersion) {
  switch (devType) {
    case 3: return fwVersion >= 111;
    case 4: return fwVersion >= 105;
    case 5:
    case 6:
    case 7:
    case 8: return true;
    default: return false;
  }
}

}  // namespace qv
