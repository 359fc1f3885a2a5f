// The logs and the call history read from the controller.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

inline constexpr uint32_t kGetHdlcLogRefused = 0x10000000;
inline constexpr uint32_t kGetGsmLogRefused = 0x20000000;
inline constexpr uint32_t kGetCallHstRefused = 0x20000;
inline constexpr size_t kCallRecordSize = 15;

// Status, length, three header words, a record count and the records. The
// records beyond the area's room are skipped, not stored. Returns the
// position behind the answer, or null when it is short.
const uint8_t* ParseGetHdlcLog(const uint8_t* data, size_t length, QVDRV_Device_t& device, QVDRV_HdlcLog_t& log);
const uint8_t* ParseGetGsmLog(const uint8_t* data, size_t length, QVDRV_Device_t& device, QVDRV_GsmLog_t& log);

// Status, length, record count, answer byte and the call records (one even
// for a count of 0); records beyond the 16 of the history are skipped.
const uint8_t* ParseGetCallHst(QVDRV_CallHist_t& history, size_t length, const uint8_t* data, QVDRV_Device_t& device);
// One 15-byte record; its flag bit 4 tells whether its CRC-8 is good.
void ParseCallRecord(const uint8_t* record, QVDRV_CallRec_t& call);

}  // namespace qv
