// The editable view of the input and recording configuration words.
#pragma once
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// 15 bytes of named bit fields over profile bytes 236..255 and ExtFlags
// bits 13..16. Averaging fields hold 3 minus the page's choice.
struct QVDRV_InputCfg_t {
  // byte 0
  uint8_t An1Record : 1;
  uint8_t An1ByChange : 1;  // 0 threshold, 1 change
  uint8_t An1Average : 2;
  uint8_t An2Record : 1;
  uint8_t An2ByChange : 1;
  uint8_t An2Average : 2;
  // byte 1
  uint8_t An3Record : 1;
  uint8_t An3ByChange : 1;
  uint8_t An3Average : 2;
  uint8_t In1Rise : 1;
  uint8_t In1Fall : 1;
  uint8_t In2Rise : 1;
  uint8_t In2Fall : 1;
  // byte 2
  uint8_t In3Rise : 1;
  uint8_t In3Fall : 1;
  uint8_t In4Rise : 1;
  uint8_t In4Fall : 1;
  uint8_t In5Rise : 1;
  uint8_t In5Fall : 1;
  uint8_t RecPeriodOn : 1;
  uint8_t RecDistanceOn : 1;
  // byte 3
  uint8_t CourseDeltaOn : 1;
  uint8_t SpeedDeltaOn : 1;
  uint8_t CounterDeltaOn : 1;
  uint8_t In1Period : 2;     // 1, 4, 16, 32 s
  uint8_t In1Smoothing : 2;  // 1 (none), 0.5, 0.3, 0.1
  uint8_t : 1;
  // byte 4
  uint8_t In2Period : 2;
  uint8_t In2Smoothing : 2;
  uint8_t In3Period : 2;
  uint8_t In3Smoothing : 2;
  // byte 5
  uint8_t In1Counter : 1;  // 0 frequency, 1 pulse counter
  uint8_t In2Counter : 1;
  uint8_t In3Counter : 1;
  uint8_t St5 : 5;
  // byte 6
  uint8_t St6b0 : 1;
  uint8_t StAn1Average : 2;
  uint8_t StAn2Average : 2;
  uint8_t StAn3Average : 2;
  uint8_t : 1;
  // bytes 7, 8: ST IN1..IN8 edges, bit 0 rising, bit 1 falling
  uint8_t StIn1Edges : 2;
  uint8_t StIn2Edges : 2;
  uint8_t StIn3Edges : 2;
  uint8_t StIn4Edges : 2;
  uint8_t StIn5Edges : 2;
  uint8_t StIn6Edges : 2;
  uint8_t StIn7Edges : 2;
  uint8_t StIn8Edges : 2;
  // byte 9
  uint8_t St9 : 5;
  uint8_t StIn1Period : 2;
  uint8_t : 1;
  // byte 10
  uint8_t StIn2Period : 2;
  uint8_t StIn3Period : 2;
  uint8_t StIn4Period : 2;
  uint8_t StIn5Period : 2;
  // byte 11
  uint8_t StIn6Period : 2;
  uint8_t StIn7Period : 2;
  uint8_t StIn8Period : 2;
  uint8_t StIn1Smoothing : 2;
  // byte 12
  uint8_t StIn2Smoothing : 2;
  uint8_t StIn3Smoothing : 2;
  uint8_t StIn4Smoothing : 2;
  uint8_t StIn5Smoothing : 2;
  // byte 13
  uint8_t StIn6Smoothing : 2;
  uint8_t StIn7Smoothing : 2;
  uint8_t StIn8Smoothing : 2;
  uint8_t StIn1Counter : 1;
  uint8_t StIn2Counter : 1;
  // byte 14
  uint8_t StIn3Counter : 1;
  uint8_t StIn4Counter : 1;
  uint8_t StIn5Counter : 1;
  uint8_t StIn6Counter : 1;
  uint8_t StIn7Counter : 1;
  uint8_t StIn8Counter : 1;
  uint8_t : 2;
};
static_assert(sizeof(QVDRV_InputCfg_t) == 15);

// Fills every field; RecPeriodOn, RecDistanceOn, CourseDeltaOn and
// SpeedDeltaOn come from ExtFlags while ExtMarker is valid.
void ProfileToInputCfg(QVDRV_InputCfg_t& cfg, const QVDRV_Profile_t& profile);
// Writes every field back; those four go both to ExtFlags bits 13..16 and to
// input word 236 bits 10..13. Bits of no field keep their values.
void InputCfgToProfile(const QVDRV_InputCfg_t& cfg, QVDRV_Profile_t& profile);

}  // namespace qv
