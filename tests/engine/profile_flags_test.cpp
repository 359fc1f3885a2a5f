/*
 * Checks the two conversions between a profile and its flags record, ProfileToFlags and
 * FlagsToProfile, bit by bit. A table pairs each record field with the profile bits it comes from,
 * and three tests walk that table to check position, writing and reading separately. The remaining
 * tests cover what single fields cannot show: how ExtFlags and its marker decide where the economy
 * fields are read, how bits without a field survive in either direction, and how random profiles
 * come back with one permitted change. Both conversions update an existing destination, so what it
 * held before matters to the results.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/profile_flags.h"
#include "profile_view_fields.h"

namespace qv {
namespace {

using namespace profile_test;

// The arguments are the field, its byte and mask in the record, then the byte offset and mask of
// its profile word. In4Mode, for example, is bits 0 and 1 of record byte 1 and bits 7 and 8
// (0x180) of the word at 288.
#define F(name, vb, vm, word, wm) QV_VIEW_FIELD(QVDRV_Flags_t, name, vb, vm, word, wm)
// Fields that ExtFlags carries too add their lowest bit there and their lowest bit in the profile
// word. EconomyPeriod has 6 and 23: its four bits are ExtFlags bits 6 to 9 and bits 23 to 26 of
// the word at 288.
#define FX(name, vb, vm, word, wm, ext, shift) QV_VIEW_FIELD(QVDRV_Flags_t, name, vb, vm, word, wm, ext, shift)

// A field added to the record needs a row here, or the three table tests will not check it. A word
// mask need not be one run of bits: LlsKind1 is two adjacent bits in the record but bits 15 and 25
// in the word at 292. Neighbours in the record may also lie in different words, as Cam1In1 (356)
// and Cam1In2 (360) do.
const ViewField<QVDRV_Flags_t> kFields[] = {
    F(VoiceCallOnIn3, 0, 0x01, 288, 0x1),
    F(In1Mode, 0, 0x06, 288, 0x6),
    F(In2Mode, 0, 0x18, 288, 0x18),
    F(In3Mode, 0, 0x60, 288, 0x60),
    F(In4Mode, 1, 0x03, 288, 0x180),
    F(In5Mode, 1, 0x0C, 288, 0x600),
    F(In1Invert, 1, 0x10, 356, 1u << 27),
    F(In2Invert, 1, 0x20, 356, 1u << 28),
    F(In3Invert, 1, 0x40, 356, 1u << 29),
    F(FreezeWhenStill, 1, 0x80, 288, 1u << 11),
    F(FreezeOnIgnition, 2, 0x01, 292, 0x1),
    F(FreezeIgnitionLevel, 2, 0x02, 292, 0x2),
    F(BatteryCharge, 2, 0x0C, 288, 0x3000),
    F(Lls1, 2, 0x10, 288, 1u << 14),
    F(Lls2, 2, 0x20, 288, 1u << 15),
    F(Lls3, 2, 0x40, 288, 1u << 16),
    FX(EconomyBatch, 3, 0x3F, 288, 0x7E0000, 0, 17),
    FX(EconomyPeriod, 4, 0x0F, 288, 0x7800000, 6, 23),
    FX(Economy, 4, 0x10, 288, 1u << 27, 10, 27),
    F(NavSystem, 4, 0x60, 288, 0x30000000),
    F(RfidSound, 4, 0x80, 288, 1u << 30),
    F(RfidLight, 5, 0x01, 288, 1u << 31),
    F(An1Source, 5, 0x02, 292, 0x4),
    F(StopFilter, 5, 0x0C, 292, 0x18),
    F(KeepGprs, 5, 0x10, 292, 0x20),
    F(Uss, 5, 0x20, 292, 0x40),
    F(GuardMode, 5, 0x40, 292, 0x80),
    F(LoudGuard, 5, 0x80, 292, 0x100),
    F(SensorPolling, 6, 0x01, 292, 0x200),
    FX(TcpTimeout, 6, 0x06, 292, 0x1800, 11, 11),
    F(In1CondKind, 6, 0x38, 312, 0x7),
    F(In1CondOut, 6, 0xC0, 312, 0xC0000),
    F(In2CondKind, 7, 0x07, 312, 0x38),
    F(In2CondOut, 7, 0x18, 312, 0x300000),
    F(In3CondKind, 7, 0xE0, 312, 0x1C0),
    F(In3CondOut, 8, 0x03, 312, 0xC00000),
    F(An1CondKind, 8, 0x0C, 312, 0x600),
    F(An1CondOut, 8, 0x30, 312, 0x3000000),
    F(An2CondKind, 8, 0xC0, 312, 0x1800),
    F(An2CondOut, 9, 0x03, 312, 0xC000000),
    F(An3CondKind, 9, 0x0C, 312, 0x6000),
    F(An3CondOut, 9, 0x30, 312, 0x30000000),
    F(Out1Combine, 9, 0x40, 312, 1u << 15),
    F(Out2Combine, 9, 0x80, 312, 1u << 16),
    F(Out3Combine, 10, 0x01, 312, 1u << 17),
    F(InCondValue1, 12, 0xFFFFFFFF, 320, 0xFFFFFFFF),
    F(InCondValue2, 16, 0xFFFFFFFF, 324, 0xFFFFFFFF),
    F(InCondValue3, 20, 0xFFFFFFFF, 328, 0xFFFFFFFF),
    F(AnCondLevel1, 24, 0xFF, 332, 0xFF),
    F(AnCondLevel2, 25, 0xFF, 332, 0xFF00),
    F(AnCondLevel3, 26, 0xFF, 332, 0xFF0000),
    F(An2Source, 27, 0x01, 292, 1u << 10),
    F(Cam1In1, 27, 0x02, 356, 0x1),
    F(Cam1In2, 27, 0x04, 360, 0x10),
    F(Cam1In3, 27, 0x08, 360, 0x20),
    F(Cam1Resolution, 27, 0x10, 356, 0x2),
    F(Cam1Send, 27, 0x20, 356, 0x4),
    F(Cam1Period, 28, 0x7F, 356, 0x1FC0),
    F(Cam2In1, 28, 0x80, 356, 0x8),
    F(Cam2In2, 29, 0x01, 360, 0x40),
    F(Cam2In3, 29, 0x02, 360, 0x80),
    F(Cam2Resolution, 29, 0x04, 356, 0x10),
    F(Cam2Send, 29, 0x08, 356, 0x20),
    F(Cam2Period, 30, 0x7F, 356, 0xFE000),
    F(AuxSwitchCount, 31, 0xFF, 352, 0x7F8),
    F(AuxSwitchPeriod, 32, 0xFF, 352, 0x7F800),
    F(AuxServerOn, 33, 0x01, 352, 0x1),
    F(AuxByCount, 33, 0x02, 352, 0x2),
    F(AuxByPeriod, 33, 0x04, 352, 0x4),
    F(PanicInput, 33, 0x18, 292, 0x6000),
    F(Out3Mode, 34, 0x0F, 352, 0x78000000),
    F(Out2Mode, 34, 0xF0, 352, 0x7800000),
    F(Out1Mode, 35, 0x0F, 352, 0x780000),
    F(LlsKind1, 35, 0x30, 292, (1u << 15) | (1u << 25)),
    F(LlsKind2, 35, 0xC0, 292, (1u << 16) | (1u << 26)),
    F(LlsKind3, 36, 0x03, 292, (1u << 17) | (1u << 27)),
    F(SimChoice, 36, 0x0C, 292, 0xC0000),
    F(DualSim, 36, 0x10, 292, 1u << 20),
    F(MeterPeriod, 36, 0xE0, 292, 0xE00000),
    F(MeterType, 37, 0x01, 292, 1u << 28),
    F(DsePeriod, 37, 0x0E, 356, 0xE00000),
    F(DsePanel2, 37, 0x10, 356, 1u << 20),
    F(RfidReader, 37, 0x60, 356, 0xC0000000),
    F(RptNoAxle1, 37, 0x80, 292, 1u << 29),
    F(RptNoAxle2, 38, 0x01, 292, 1u << 30),
    F(RptNoAxle3, 38, 0x02, 292, 1u << 31),
    F(RptNoAccel, 38, 0x04, 360, 0x1),
    F(Counter1, 38, 0x08, 360, 0x2),
    F(Counter2, 38, 0x10, 360, 0x4),
    F(Counter3, 38, 0x20, 360, 0x8),
    F(StIn1Mode, 38, 0xC0, 372, 0x3),
    F(StIn2Mode, 39, 0x03, 372, 0xC),
    F(StIn3Mode, 39, 0x0C, 372, 0x30),
    F(StIn4Mode, 39, 0x30, 372, 0xC0),
    F(StIn5Mode, 39, 0xC0, 372, 0x300),
    F(StIn6Mode, 40, 0x03, 372, 0xC00),
    F(StIn7Mode, 40, 0x0C, 372, 0x3000),
    F(StIn8Mode, 40, 0x30, 372, 0xC000),
    F(St40b6, 40, 0x40, 372, 1u << 16),
    F(St41, 41, 0x3F, 372, 0x7E0000),
    F(St42, 42, 0x1F, 372, 0xF800000),
    F(St42hi, 42, 0xE0, 376, 0x7),
    F(St43, 43, 0x7F, 376, 0x3F8),
    F(St44, 44, 0xFF, 376, 0x3FC00),
    F(St45, 45, 0x7F, 376, 0x1FC0000),
    F(St45b7, 45, 0x80, 380, 0x1),
    F(St46, 46, 0x03, 380, 0x6),
    F(St47, 47, 0xFF, 380, 0x7F8),
    F(St48, 48, 0xFF, 380, 0x7F800),
    F(St49, 49, 0x3F, 384, 0x3F),
    F(St50, 50, 0x7F, 384, 0x1FC0),
    F(St51, 51, 0xFF, 384, 0x1FE000),
    F(St52, 52, 0x7F, 384, 0xFE00000),
    F(St53, 53, 0xFF, 388, 0xFF),
    F(St54, 54, 0xFF, 388, 0xFF00),
    F(StOut1Mode, 55, 0x0F, 392, 0xF),
    F(StOut2Mode, 55, 0xF0, 392, 0xF0),
    F(StOut3Mode, 56, 0x0F, 392, 0xF00),
    F(StOut4Mode, 56, 0xF0, 392, 0xF000),
    F(StOut5Mode, 57, 0x0F, 392, 0xF0000),
    F(StOut6Mode, 57, 0xF0, 392, 0xF00000),
    F(StOut7Mode, 58, 0x0F, 392, 0xF000000),
    F(StOut8Mode, 58, 0xF0, 392, 0xF0000000),
    F(T8Flags59, 59, 0xFF, 1076, 0xFF),
    F(T8Word60, 60, 0xFFFF, 1080, 0xFFFF),
    F(T8Flags62, 62, 0x7F, 1076, 0x7F00),
    F(T8Flags63, 63, 0x0F, 1076, 0x78000),
    F(T8Flags64, 64, 0x0F, 1076, 0x780000),
    F(T8Flags65, 65, 0xFF, 1080, 0xFF0000),
    F(WifiOpenNetworks, 66, 0x01, 356, 1u << 24),
    F(WifiUseAp1, 67, 0x01, 356, 1u << 25),
    F(WifiUseAp2, 68, 0x01, 356, 1u << 26),
};

#undef F
#undef FX

TEST(ProfileFlags, EveryFieldSitsAtItsRecordBits) {
  for (const auto& f : kFields) ExpectSitsAtItsViewBits(f);
}

// Writing and reading are tested apart because a round trip alone would pass if both directions
// used the same wrong bits.
TEST(ProfileFlags, EveryFieldIsWrittenToItsSourceBitsOnly) {
  for (const auto& f : kFields) ExpectWrittenToItsSourceBits(f, FlagsToProfile);
}

TEST(ProfileFlags, EveryFieldIsReadFromItsSourceBits) {
  for (const auto& f : kFields) {
    QVDRV_Profile_t profile{};
    // Only the field's own bits are set. ExtMarker stays 0, so the economy fields are read from
    // the words at 288 and 292 here, not from ExtFlags.
    SetWord(profile, f.word, f.wordMask);
    ExpectReadFrom(profile, f, ProfileToFlags);
  }
}

// Modes without a name stay what they are through the record.
TEST(ProfileFlags, OutputModesAboveTenAreKept) {
  QVDRV_Profile_t profile{};
  // The modes lie in reverse order: Out3Mode from bit 27, Out2Mode from bit 23 and Out1Mode from
  // bit 19, four bits each. Bit 31 belongs to no field and stays clear.
  profile.Flags352 = 12u << 27 | 10u << 23 | 15u << 19;
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  EXPECT_EQ(flags.Out3Mode, 12);
  EXPECT_EQ(flags.Out2Mode, 10);
  EXPECT_EQ(flags.Out1Mode, 15);
  FlagsToProfile(flags, profile);
  EXPECT_EQ(profile.Flags352, 12u << 27 | 10u << 23 | 15u << 19);
}

// The fields that ExtFlags carries too.
void ExpectEconomy(const QVDRV_Flags_t& flags, int batch, int period, int economy, int tcpTimeout) {
  EXPECT_EQ(flags.EconomyBatch, batch);
  EXPECT_EQ(flags.EconomyPeriod, period);
  EXPECT_EQ(flags.Economy, economy);
  EXPECT_EQ(flags.TcpTimeout, tcpTimeout);
}

TEST(ProfileFlags, EconomyFieldsComeFromExtFlagsOnlyWithTheMarker) {
  QVDRV_Profile_t profile{};
  profile.Flags288 = 21u << 17;  // EconomyBatch 21
  profile.Flags292 = 2u << 11;   // TcpTimeout 2
  // ExtFlags holds batch 9, period 5, economy 1 and timeout 1. The flag words hold 21, 0, 0 and 2,
  // so each expected value shows which source was read.
  profile.ExtFlags = 0xFFFF0000u | 9u | 5u << 6 | 1u << 10 | 1u << 11;
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  ExpectEconomy(flags, 21, 0, 0, 2);
  // The write fills ExtFlags even without the marker; the marker only decides which place is read.
  FlagsToProfile(flags, profile);
  EXPECT_EQ(profile.ExtFlags, 0xFFFF0000u | 21u | 2u << 11);  // both places, bits 13.. kept

  profile.ExtMarker = kExtMarkerValid;
  profile.ExtFlags = 9u | 5u << 6 | 1u << 10 | 1u << 11;
  ProfileToFlags(flags, profile);
  ExpectEconomy(flags, 9, 5, 1, 1);
  FlagsToProfile(flags, profile);
  // The 11 bits from bit 17 of Flags288 have the same layout as ExtFlags bits 0 to 10, so one
  // comparison covers batch, period and economy: 9 + 320 + 1024 = 1353. The 21 stored there before
  // is overwritten.
  EXPECT_EQ(profile.Flags288 >> 17 & 0x7FF, 9u | 5u << 6 | 1u << 10);
  EXPECT_EQ(profile.Flags292 >> 11 & 3, 1u);
}

// Bits that no field carries are settings of the controller that no page
// shows: a write must not reset them.
TEST(ProfileFlags, BitsWithoutAFieldSurviveTheRoundTrip) {
  // Each value sets only bits that no row of the table claims; in Flags292 that is bit 24 alone.
  // The economy bits are zero in both of their places, so the normalisation changes nothing and
  // the bytes must match exactly.
  QVDRV_Profile_t profile{};
  profile.Word364 = 0xFFFFFFFF;
  profile.Flags360 = 0xFFFFFF00;
  profile.Flags292 = 1u << 24;
  profile.OutCondWord = 3u << 30;
  profile.Flags352 = 1u << 31;
  profile.Flags372[0] = 0xF0000000;
  profile.Flags1076 = 0xFF800000;
  profile.ExtFlags = 0xFFFE0000;
  EXPECT_EQ(BytesOf(AfterRoundTrip(profile, ProfileToFlags, FlagsToProfile)), BytesOf(profile));
}

// Only one normalisation changes a profile: the economy fields stand in both
// of their places.
TEST(ProfileFlags, UnchangedRecordChangesOnlyTheNamedNormalisations) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    QVDRV_Profile_t profile = RandomProfile(seed);
    // Odd seeds take the economy fields from ExtFlags and even seeds from the two flag words, so
    // both sources are exercised.
    profile.ExtMarker = seed % 2 ? kExtMarkerValid : 0;
    QVDRV_Profile_t expect = profile;
    // Gathers the old places into the ExtFlags layout, with the two TcpTimeout bits above the 11
    // from Flags288. Batch 21 and timeout 2, for instance, give 21 + 4096 = 4117.
    const uint32_t old13 = (profile.Flags288 >> 17 & 0x7FF) | (profile.Flags292 >> 11 & 3) << 11;
    const uint32_t ext13 = profile.ExtFlags & 0x1FFF;
    const uint32_t economy = profile.ExtMarker == kExtMarkerValid ? ext13 : old13;
    expect.ExtFlags = (expect.ExtFlags & ~0x1FFFu) | economy;
    expect.Flags288 = (expect.Flags288 & ~(0x7FFu << 17)) | (economy & 0x7FF) << 17;
    // economy has 13 bits, so shifting right and back by 11 drops the lower 11 and leaves
    // TcpTimeout at bits 11 and 12, which is also its place in Flags292.
    expect.Flags292 = (expect.Flags292 & ~(3u << 11)) | (economy >> 11) << 11;
    EXPECT_EQ(BytesOf(AfterRoundTrip(profile, ProfileToFlags, FlagsToProfile)), BytesOf(expect)) << seed;
  }
}

TEST(ProfileFlags, BitsOfNoFieldInTheRecordAreKept) {
  QVDRV_Flags_t flags;
  // Over a zero profile, a bit that turns from one to zero belongs to a field. The fields of byte
  // 0 cover 0x7F, which leaves 0x80; EconomyBatch covers 0x3F of byte 3, which leaves 0xC0. Bytes
  // 11, 69 and 71 have no field and must stay 0xFF.
  std::memset(&flags, 0xFF, sizeof flags);
  QVDRV_Profile_t profile{};
  ProfileToFlags(flags, profile);
  const Bytes bytes = BytesOf(flags);
  EXPECT_EQ(bytes[0], 0x80);
  EXPECT_EQ(bytes[3], 0xC0);
  EXPECT_EQ(bytes[10], 0xFE);
  EXPECT_EQ(bytes[11], 0xFF);
  EXPECT_EQ(bytes[69], 0xFF);
  EXPECT_EQ(bytes[71], 0xFF);
}

}  // namespace
}  // namespace qv
