// The editable view of the profile's packed flag words.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// 72 bytes of named bit fields; unnamed bits belong to no field and are kept
// by ProfileToFlags.
struct QVDRV_Flags_t {
  // byte 0
  uint8_t VoiceCallOnIn3 : 1;
  uint8_t In1Mode : 2;  // 0 discrete input, 1 pulse detector
  uint8_t In2Mode : 2;
  uint8_t In3Mode : 2;
  uint8_t : 1;
  // byte 1
  uint8_t In4Mode : 2;
  uint8_t In5Mode : 2;
  uint8_t In1Invert : 1;
  uint8_t In2Invert : 1;
  uint8_t In3Invert : 1;
  uint8_t FreezeWhenStill : 1;
  // byte 2
  uint8_t FreezeOnIgnition : 1;
  uint8_t FreezeIgnitionLevel : 1;  // 0 below 0.5 V, 1 above 2 V
  uint8_t BatteryCharge : 2;        // 0, 2 always; 1 ignition above 2 V; 3 below 0.5 V
  uint8_t Lls1 : 1;
  uint8_t Lls2 : 1;
  uint8_t Lls3 : 1;
  uint8_t : 1;
  // byte 3
  uint8_t EconomyBatch : 6;
  uint8_t : 2;
  // byte 4
  uint8_t EconomyPeriod : 4;  // minutes
  uint8_t Economy : 1;
  uint8_t NavSystem : 2;  // 0 GLONASS + GPS, 1 GPS, 2 GLONASS
  uint8_t RfidSound : 1;
  // byte 5
  uint8_t RfidLight : 1;
  uint8_t An1Source : 1;   // 0 AN1, 1 external power
  uint8_t StopFilter : 2;  // 10, 30, 60, 180 s
  uint8_t KeepGprs : 1;
  uint8_t Uss : 1;
  uint8_t GuardMode : 1;
  uint8_t LoudGuard : 1;
  // byte 6
  uint8_t SensorPolling : 1;
  uint8_t TcpTimeout : 2;  // 2, 4, 7, 10 minutes
  uint8_t In1CondKind : 3;
  uint8_t In1CondOut : 2;  // 0 OUT1, 1 OUT2, 2 OUT3
  // byte 7
  uint8_t In2CondKind : 3;
  uint8_t In2CondOut : 2;
  uint8_t In3CondKind : 3;
  // byte 8
  uint8_t In3CondOut : 2;
  uint8_t An1CondKind : 2;
  uint8_t An1CondOut : 2;
  uint8_t An2CondKind : 2;
  // byte 9
  uint8_t An2CondOut : 2;
  uint8_t An3CondKind : 2;
  uint8_t An3CondOut : 2;
  uint8_t Out1Combine : 1;  // 0 OR, 1 AND
  uint8_t Out2Combine : 1;
  // byte 10
  uint8_t Out3Combine : 1;
  uint8_t : 7;
  uint8_t Reserved11;
  int32_t InCondValue1;  // bytes 12..15
  int32_t InCondValue2;
  int32_t InCondValue3;
  uint8_t AnCondLevel1;  // byte 24; volts = raw * 0.009765625 * 121 / 120
  uint8_t AnCondLevel2;
  uint8_t AnCondLevel3;
  // byte 27
  uint8_t An2Source : 1;  // 0 AN2, 1 ignition
  uint8_t Cam1In1 : 1;
  uint8_t Cam1In2 : 1;
  uint8_t Cam1In3 : 1;
  uint8_t Cam1Resolution : 1;  // 0 320x240, 1 640x480
  uint8_t Cam1Send : 1;
  uint8_t : 2;
  // byte 28
  uint8_t Cam1Period : 7;  // minutes
  uint8_t Cam2In1 : 1;
  // byte 29
  uint8_t Cam2In2 : 1;
  uint8_t Cam2In3 : 1;
  uint8_t Cam2Resolution : 1;
  uint8_t Cam2Send : 1;
  uint8_t : 4;
  // byte 30
  uint8_t Cam2Period : 7;
  uint8_t : 1;
  uint8_t AuxSwitchCount;   // byte 31: reports, plus 1
  uint8_t AuxSwitchPeriod;  // byte 32: minutes, plus 1
  // byte 33
  uint8_t AuxServerOn : 1;
  uint8_t AuxByCount : 1;
  uint8_t AuxByPeriod : 1;
  uint8_t PanicInput : 2;
  uint8_t : 3;
  // byte 34
  uint8_t Out3Mode : 4;  // 0..10 have a name, 11..15 none
  uint8_t Out2Mode : 4;
  // byte 35
  uint8_t Out1Mode : 4;
  uint8_t LlsKind1 : 2;
  uint8_t LlsKind2 : 2;
  // byte 36
  uint8_t LlsKind3 : 2;
  uint8_t SimChoice : 2;
  uint8_t DualSim : 1;
  uint8_t MeterPeriod : 3;
  // byte 37
  uint8_t MeterType : 1;
  uint8_t DsePeriod : 3;
  uint8_t DsePanel2 : 1;
  uint8_t RfidReader : 2;
  uint8_t RptNoAxle1 : 1;
  // byte 38
  uint8_t RptNoAxle2 : 1;
  uint8_t RptNoAxle3 : 1;
  uint8_t RptNoAccel : 1;
  uint8_t Counter1 : 1;
  uint8_t Counter2 : 1;
  uint8_t Counter3 : 1;
  uint8_t StIn1Mode : 2;
  // byte 39
  uint8_t StIn2Mode : 2;
  uint8_t StIn3Mode : 2;
  uint8_t StIn4Mode : 2;
  uint8_t StIn5Mode : 2;
  // byte 40
  uint8_t StIn6Mode : 2;
  uint8_t StIn7Mode : 2;
  uint8_t StIn8Mode : 2;
  uint8_t St40b6 : 1;
  uint8_t : 1;
  // byte 41
  uint8_t St41 : 6;
  uint8_t : 2;
  // byte 42
  uint8_t St42 : 5;
  uint8_t St42hi : 3;
  // byte 43
  uint8_t St43 : 7;
  uint8_t : 1;
  uint8_t St44;  // byte 44
  // byte 45
  uint8_t St45 : 7;
  uint8_t St45b7 : 1;
  // byte 46
  uint8_t St46 : 2;
  uint8_t : 6;
  uint8_t St47;  // byte 47
  uint8_t St48;  // byte 48
  // byte 49
  uint8_t St49 : 6;
  uint8_t : 2;
  // byte 50
  uint8_t St50 : 7;
  uint8_t : 1;
  uint8_t St51;  // byte 51
  // byte 52
  uint8_t St52 : 7;
  uint8_t : 1;
  uint8_t St53;  // byte 53
  uint8_t St54;  // byte 54
  // bytes 55..58: ST OUT1..OUT8 modes, low nibble first
  uint8_t StOut1Mode : 4;
  uint8_t StOut2Mode : 4;
  uint8_t StOut3Mode : 4;
  uint8_t StOut4Mode : 4;
  uint8_t StOut5Mode : 4;
  uint8_t StOut6Mode : 4;
  uint8_t StOut7Mode : 4;
  uint8_t StOut8Mode : 4;
  uint8_t T8Flags59;  // byte 59
  uint16_t T8Word60;  // bytes 60..61
  // byte 62
  uint8_t T8Flags62 : 7;
  uint8_t : 1;
  // byte 63
  uint8_t T8Flags63 : 4;
  uint8_t : 4;
  // byte 64
  uint8_t T8Flags64 : 4;
  uint8_t : 4;
  uint8_t T8Flags65;  // byte 65
  // bytes 66..68
  uint8_t WifiOpenNetworks : 1;
  uint8_t : 7;
  uint8_t WifiUseAp1 : 1;
  uint8_t : 7;
  uint8_t WifiUseAp2 : 1;
  uint8_t : 7;
  uint8_t Reserved69[3];
};
static_assert(sizeof(QVDRV_Flags_t) == 72);
static_assert(offsetof(QVDRV_Flags_t, Reserved11) == 11);
static_assert(offsetof(QVDRV_Flags_t, InCondValue1) == 12);
static_assert(offsetof(QVDRV_Flags_t, InCondValue3) == 20);
static_assert(offsetof(QVDRV_Flags_t, AnCondLevel1) == 24);
static_assert(offsetof(QVDRV_Flags_t, AnCondLevel3) == 26);
static_assert(offsetof(QVDRV_Flags_t, AuxSwitchCount) == 31);
static_assert(offsetof(QVDRV_Flags_t, AuxSwitchPeriod) == 32);
static_assert(offsetof(QVDRV_Flags_t, St44) == 44);
static_assert(offsetof(QVDRV_Flags_t, St47) == 47);
static_assert(offsetof(QVDRV_Flags_t, St51) == 51);
static_assert(offsetof(QVDRV_Flags_t, St54) == 54);
static_assert(offsetof(QVDRV_Flags_t, T8Flags59) == 59);
static_assert(offsetof(QVDRV_Flags_t, T8Word60) == 60);
static_assert(offsetof(QVDRV_Flags_t, T8Flags65) == 65);
static_assert(offsetof(QVDRV_Flags_t, Reserved69) == 69);

// Fills every field from the profile; bits of no field keep their contents.
// Out1Mode..Out3Mode read as stored, 11..15 too: the outputs page keeps a
// mode it has no item for.
void ProfileToFlags(QVDRV_Flags_t& flags, const QVDRV_Profile_t& profile);

// Writes every field back. Only the bits the record carries are replaced:
// the other bits of the flag words (Word364 included) keep their values.
// The four economy and time-out fields go both to ExtFlags bits 0..12 and to
// their places in Flags288 and Flags292, whatever ExtMarker holds.
void FlagsToProfile(const QVDRV_Flags_t& flags, QVDRV_Profile_t& profile);

}  // namespace qv
