#include "engine/profile_flags.h"

#include <iterator>

#include "engine/profile_bit_map.h"

namespace qv {
namespace {

using namespace profile_offset;
using profile_bits::BitLink;
using profile_bits::ExtLink;
using profile_bits::Link;

constexpr uint16_t kInCond1 = offsetof(QVDRV_Profile_t, InCondValue);
constexpr uint16_t kAnCond = offsetof(QVDRV_Profile_t, AnCondLevel);

// view byte, bit, width <-> profile word, bit
constexpr BitLink kFlagLinks[] = {
    Link(0, 0, 1, kFlags288, 0),          // VoiceCallOnIn3
    Link(0, 1, 2, kFlags288, 1),          // In1Mode
    Link(0, 3, 2, kFlags288, 3),          // In2Mode
    Link(0, 5, 2, kFlags288, 5),          // In3Mode
    Link(1, 0, 2, kFlags288, 7),          // In4Mode
    Link(1, 2, 2, kFlags288, 9),          // In5Mode
    Link(1, 4, 1, kFlags356, 27),         // In1Invert
    Link(1, 5, 1, kFlags356, 28),         // In2Invert
    Link(1, 6, 1, kFlags356, 29),         // In3Invert
    Link(1, 7, 1, kFlags288, 11),         // FreezeWhenStill
    Link(2, 0, 1, kFlags292, 0),          // FreezeOnIgnition
    Link(2, 1, 1, kFlags292, 1),          // FreezeIgnitionLevel
    Link(2, 2, 2, kFlags288, 12),         // BatteryCharge
    Link(2, 4, 1, kFlags288, 14),         // Lls1
    Link(2, 5, 1, kFlags288, 15),         // Lls2
    Link(2, 6, 1, kFlags288, 16),         // Lls3
    ExtLink(3, 0, 6, kFlags288, 17, 0),   // EconomyBatch
    ExtLink(4, 0, 4, kFlags288, 23, 6),   // EconomyPeriod
    ExtLink(4, 4, 1, kFlags288, 27, 10),  // Economy
    Link(4, 5, 2, kFlags288, 28),         // NavSystem
    Link(4, 7, 1, kFlags288, 30),         // RfidSound
    Link(5, 0, 1, kFlags288, 31),         // RfidLight
    Link(5, 1, 1, kFlags292, 2),          // An1Source
    Link(5, 2, 2, kFlags292, 3),          // StopFilter
    Link(5, 4, 1, kFlags292, 5),          // KeepGprs
    Link(5, 5, 1, kFlags292, 6),          // Uss
    Link(5, 6, 1, kFlags292, 7),          // GuardMode
    Link(5, 7, 1, kFlags292, 8),          // LoudGuard
    Link(6, 0, 1, kFlags292, 9),          // SensorPolling
    ExtLink(6, 1, 2, kFlags292, 11, 11),  // TcpTimeout
    Link(6, 3, 3, kOutCondWord, 0),       // In1CondKind
    Link(6, 6, 2, kOutCondWord, 18),      // In1CondOut
    Link(7, 0, 3, kOutCondWord, 3),       // In2CondKind
    Link(7, 3, 2, kOutCondWord, 20),      // In2CondOut
    Link(7, 5, 3, kOutCondWord, 6),       // In3CondKind
    Link(8, 0, 2, kOutCondWord, 22),      // In3CondOut
    Link(8, 2, 2, kOutCondWord, 9),       // An1CondKind
    Link(8, 4, 2, kOutCondWord, 24),      // An1CondOut
    Link(8, 6, 2, kOutCondWord, 11),      // An2CondKind
    Link(9, 0, 2, kOutCondWord, 26),      // An2CondOut
    Link(9, 2, 2, kOutCondWord, 13),      // An3CondKind
    Link(9, 4, 2, kOutCondWord, 28),      // An3CondOut
    Link(9, 6, 1, kOutCondWord, 15),      // Out1Combine
    Link(9, 7, 1, kOutCondWord, 16),      // Out2Combine
    Link(10, 0, 1, kOutCondWord, 17),     // Out3Combine
    Link(12, 0, 32, kInCond1, 0),         // InCondValue1
    Link(16, 0, 32, kInCond1 + 4, 0),     // InCondValue2
    Link(20, 0, 32, kInCond1 + 8, 0),     // InCondValue3
    Link(24, 0, 8, kAnCond, 0),           // AnCondLevel1
    Link(25, 0, 8, kAnCond, 8),           // AnCondLevel2
    Link(26, 0, 8, kAnCond, 16),          // AnCondLevel3
    Link(27, 0, 1, kFlags292, 10),        // An2Source
    Link(27, 1, 1, kFlags356, 0),         // Cam1In1
    Link(27, 2, 1, kFlags360, 4),         // Cam1In2
    Link(27, 3, 1, kFlags360, 5),         // Cam1In3
    Link(27, 4, 1, kFlags356, 1),         // Cam1Resolution
    Link(27, 5, 1, kFlags356, 2),         // Cam1Send
    Link(28, 0, 7, kFlags356, 6),         // Cam1Period
    Link(28, 7, 1, kFlags356, 3),         // Cam2In1
    Link(29, 0, 1, kFlags360, 6),         // Cam2In2
    Link(29, 1, 1, kFlags360, 7),         // Cam2In3
    Link(29, 2, 1, kFlags356, 4),         // Cam2Resolution
    Link(29, 3, 1, kFlags356, 5),         // Cam2Send
    Link(30, 0, 7, kFlags356, 13),        // Cam2Period
    Link(31, 0, 8, kFlags352, 3),         // AuxSwitchCount
    Link(32, 0, 8, kFlags352, 11),        // AuxSwitchPeriod
    Link(33, 0, 1, kFlags352, 0),         // AuxServerOn
    Link(33, 1, 1, kFlags352, 1),         // AuxByCount
    Link(33, 2, 1, kFlags352, 2),         // AuxByPeriod
    Link(33, 3, 2, kFlags292, 13),        // PanicInput
    Link(34, 0, 4, kFlags352, 27),        // Out3Mode
    Link(34, 4, 4, kFlags352, 23),        // Out2Mode
    Link(35, 0, 4, kFlags352, 19),        // Out1Mode
    Link(35, 4, 1, kFlags292, 15),        // LlsKind1 bit 0
    Link(35, 5, 1, kFlags292, 25),        // LlsKind1 bit 1
    Link(35, 6, 1, kFlags292, 16),        // LlsKind2 bit 0
    Link(35, 7, 1, kFlags292, 26),        // LlsKind2 bit 1
    Link(36, 0, 1, kFlags292, 17),        // LlsKind3 bit 0
    Link(36, 1, 1, kFlags292, 27),        // LlsKind3 bit 1
    Link(36, 2, 2, kFlags292, 18),        // SimChoice
    Link(36, 4, 1, kFlags292, 20),        // DualSim
    Link(36, 5, 3, kFlags292, 21),        // MeterPeriod
    Link(37, 0, 1, kFlags292, 28),        // MeterType
    Link(37, 1, 3, kFlags356, 21),        // DsePeriod
    Link(37, 4, 1, kFlags356, 20),        // DsePanel2
    Link(37, 5, 2, kFlags356, 30),        // RfidReader
    Link(37, 7, 1, kFlags292, 29),        // RptNoAxle1
    Link(38, 0, 1, kFlags292, 30),        // RptNoAxle2
    Link(38, 1, 1, kFlags292, 31),        // RptNoAxle3
    Link(38, 2, 1, kFlags360, 0),         // RptNoAccel
    Link(38, 3, 1, kFlags360, 1),         // Counter1
    Link(38, 4, 1, kFlags360, 2),         // Counter2
    Link(38, 5, 1, kFlags360, 3),         // Counter3
    Link(38, 6, 2, kFlags372, 0),         // StIn1Mode
    Link(39, 0, 8, kFlags372, 2),         // StIn2Mode .. StIn5Mode
    Link(40, 0, 6, kFlags372, 10),        // StIn6Mode .. StIn8Mode
    Link(40, 6, 1, kFlags372, 16),        // St40b6
    Link(41, 0, 6, kFlags372, 17),        // St41
    Link(42, 0, 5, kFlags372, 23),        // St42
    Link(42, 5, 3, kFlags376, 0),         // St42hi
    Link(43, 0, 7, kFlags376, 3),         // St43
    Link(44, 0, 8, kFlags376, 10),        // St44
    Link(45, 0, 7, kFlags376, 18),        // St45
    Link(45, 7, 1, kFlags380, 0),         // St45b7
    Link(46, 0, 2, kFlags380, 1),         // St46
    Link(47, 0, 8, kFlags380, 3),         // St47
    Link(48, 0, 8, kFlags380, 11),        // St48
    Link(49, 0, 6, kFlags384, 0),         // St49
    Link(50, 0, 7, kFlags384, 6),         // St50
    Link(51, 0, 8, kFlags384, 13),        // St51
    Link(52, 0, 7, kFlags384, 21),        // St52
    Link(53, 0, 8, kFlags388, 0),         // St53
    Link(54, 0, 8, kFlags388, 8),         // St54
    Link(55, 0, 32, kFlags392, 0),        // StOut1Mode .. StOut8Mode
    Link(59, 0, 8, kFlags1076, 0),        // T8Flags59
    Link(60, 0, 16, kFlags1080, 0),       // T8Word60
    Link(62, 0, 7, kFlags1076, 8),        // T8Flags62
    Link(63, 0, 4, kFlags1076, 15),       // T8Flags63
    Link(64, 0, 4, kFlags1076, 19),       // T8Flags64
    Link(65, 0, 8, kFlags1080, 16),       // T8Flags65
    Link(66, 0, 1, kFlags356, 24),        // WifiOpenNetworks
    Link(67, 0, 1, kFlags356, 25),        // WifiUseAp1
    Link(68, 0, 1, kFlags356, 26),        // WifiUseAp2
};

}  // namespace

void ProfileToFlags(QVDRV_Flags_t& flags, const QVDRV_Profile_t& profile) {
  profile_bits::ProfileToView(kFlagLinks, std::size(kFlagLinks), profile, profile_bits::ViewBytes(flags));
}

void FlagsToProfile(const QVDRV_Flags_t& flags, QVDRV_Profile_t& profile) {
  profile_bits::ViewToProfile(kFlagLinks, std::size(kFlagLinks), profile_bits::ViewBytes(flags), profile);
}

}  // namespace qv
