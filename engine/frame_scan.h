// Finding and checking the frames in the received bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Room for whatever one frame of RecvBuf decodes to.
inline constexpr size_t kScanRoom = kRecvRoom;

enum ScanResult : int {
  kScanNone = -1,   // no complete frame yet
  kScanData = 0,    // frame holds cipher text and its CRC-16; length = cipher length + 2
  kScanAuth16 = 1,  // frame holds the 28 bytes of a '?' request
  kScanAuth32 = 2,  // frame holds the 30 bytes of a '#' request
};

// Takes the next good frame out of context.RecvBuf; bad frames and bytes
// before a frame start are cut on the way.
int ScanFrame(QVDRV_Context_t& context, uint8_t (&frame)[kScanRoom], size_t& length);

// Removes the first n bytes of RecvBuf.
void CutRecvBuf(QVDRV_Context_t& context, size_t n);

}  // namespace qv
