// The input configuration and report field views.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_rpt_fields.h"
#include "profile_view_fields.h"

namespace qv {
namespace {

using namespace profile_test;

// For a field with one source place: the arguments land in viewByte, viewMask, word and wordMask,
// and extShift keeps its default kNoExt.
#define I(name, vb, vm, word, wm) QV_VIEW_FIELD(QVDRV_InputCfg_t, name, vb, vm, word, wm)
// For a switch stored twice: bit is its place in the word at 236 and doubles as wordShift, ext is
// its place in ExtFlags. RecPeriodOn with 10 and 13 makes SourceBitsOf set 0x400 in the word and
// (0x400 >> 10) << 13 = 0x2000 in ExtFlags.
#define IX(name, vb, vm, bit, ext) QV_VIEW_FIELD(QVDRV_InputCfg_t, name, vb, vm, 236, 1u << bit, ext, bit)

// Offsets 236 to 252 are InputWords[0] to InputWords[4]. Neighbours in the record can come from
// distant source bits: An1Record, An1ByChange and An1Average fill bits 0 to 3 of byte 0 but come
// from bits 19, 22 and 26 to 27. No field crosses a byte: In1Smoothing ends at bit 6 of byte 3,
// bit 7 stays unused, and In2Period starts byte 4.
const ViewField<QVDRV_InputCfg_t> kInputFields[] = {
    I(An1Record, 0, 0x01, 236, 1u << 19),
    I(An1ByChange, 0, 0x02, 236, 1u << 22),
    I(An1Average, 0, 0x0C, 236, 3u << 26),
    I(An2Record, 0, 0x10, 236, 1u << 20),
    I(An2ByChange, 0, 0x20, 236, 1u << 23),
    I(An2Average, 0, 0xC0, 236, 3u << 28),
    I(An3Record, 1, 0x01, 236, 1u << 21),
    I(An3ByChange, 1, 0x02, 236, 1u << 24),
    I(An3Average, 1, 0x0C, 236, 3u << 30),
    I(In1Rise, 1, 0x10, 236, 1u << 0),
    I(In1Fall, 1, 0x20, 236, 1u << 1),
    I(In2Rise, 1, 0x40, 236, 1u << 2),
    I(In2Fall, 1, 0x80, 236, 1u << 3),
    I(In3Rise, 2, 0x01, 236, 1u << 4),
    I(In3Fall, 2, 0x02, 236, 1u << 5),
    I(In4Rise, 2, 0x04, 236, 1u << 6),
    I(In4Fall, 2, 0x08, 236, 1u << 7),
    I(In5Rise, 2, 0x10, 236, 1u << 8),
    I(In5Fall, 2, 0x20, 236, 1u << 9),
    IX(RecPeriodOn, 2, 0x40, 10, 13),
    IX(RecDistanceOn, 2, 0x80, 11, 14),
    IX(CourseDeltaOn, 3, 0x01, 12, 15),
    IX(SpeedDeltaOn, 3, 0x02, 13, 16),
    I(CounterDeltaOn, 3, 0x04, 236, 1u << 25),
    I(In1Period, 3, 0x18, 240, 0x3),
    I(In1Smoothing, 3, 0x60, 240, 0xC0),
    I(In2Period, 4, 0x03, 240, 0xC),
    I(In2Smoothing, 4, 0x0C, 240, 0x300),
    I(In3Period, 4, 0x30, 240, 0x30),
    I(In3Smoothing, 4, 0xC0, 240, 0xC00),
    I(In1Counter, 5, 0x01, 236, 1u << 16),
    I(In2Counter, 5, 0x02, 236, 1u << 17),
    I(In3Counter, 5, 0x04, 236, 1u << 18),
    I(St5, 5, 0xF8, 248, 0x1F),
    I(St6b0, 6, 0x01, 248, 0x20),
    I(StAn1Average, 6, 0x06, 248, 0xC0),
    I(StAn2Average, 6, 0x18, 248, 0x300),
    I(StAn3Average, 6, 0x60, 248, 0xC00),
    I(StIn1Edges, 7, 0x03, 244, 0x3),
    I(StIn2Edges, 7, 0x0C, 244, 0xC),
    I(StIn3Edges, 7, 0x30, 244, 0x30),
    I(StIn4Edges, 7, 0xC0, 244, 0xC0),
    I(StIn5Edges, 8, 0x03, 244, 0x300),
    I(StIn6Edges, 8, 0x0C, 244, 0xC00),
    I(StIn7Edges, 8, 0x30, 244, 0x3000),
    I(StIn8Edges, 8, 0xC0, 244, 0xC000),
    I(St9, 9, 0x1F, 244, 0x1F000000),
    I(StIn1Period, 9, 0x60, 252, 0x3),
    I(StIn2Period, 10, 0x03, 252, 0xC),
    I(StIn3Period, 10, 0x0C, 252, 0x30),
    I(StIn4Period, 10, 0x30, 252, 0xC0),
    I(StIn5Period, 10, 0xC0, 252, 0x300),
    I(StIn6Period, 11, 0x03, 252, 0xC00),
    I(StIn7Period, 11, 0x0C, 252, 0x3000),
    I(StIn8Period, 11, 0x30, 252, 0xC000),
    I(StIn1Smoothing, 11, 0xC0, 252, 0x30000),
    I(StIn2Smoothing, 12, 0x03, 252, 0xC0000),
    I(StIn3Smoothing, 12, 0x0C, 252, 0x300000),
    I(StIn4Smoothing, 12, 0x30, 252, 0xC00000),
    I(StIn5Smoothing, 12, 0xC0, 252, 0x3000000),
    I(StIn6Smoothing, 13, 0x03, 252, 0xC000000),
    I(StIn7Smoothing, 13, 0x0C, 252, 0x30000000),
    I(StIn8Smoothing, 13, 0x30, 252, 0xC0000000),
    I(StIn1Counter, 13, 0x40, 244, 1u << 16),
    I(StIn2Counter, 13, 0x80, 244, 1u << 17),
    I(StIn3Counter, 14, 0x01, 244, 1u << 18),
    I(StIn4Counter, 14, 0x02, 244, 1u << 19),
    I(StIn5Counter, 14, 0x04, 244, 1u << 20),
    I(StIn6Counter, 14, 0x08, 244, 1u << 21),
    I(StIn7Counter, 14, 0x10, 244, 1u << 22),
    I(StIn8Counter, 14, 0x20, 244, 1u << 23),
};

#undef I
#undef IX

// Each field is tried alone against zeroed records and the whole records are compared, so a stray
// bit anywhere fails under that field's name. The first check pins the record layout, which the
// other two rely on.
TEST(ProfileInputCfg, EveryFieldSitsAtItsRecordAndSourceBits) {
  for (const auto& f : kInputFields) {
    ExpectSitsAtItsViewBits(f);
    ExpectWrittenToItsSourceBits(f, InputCfgToProfile);
    // SourceBitsOf leaves ExtMarker at 0, so the doubled switches are read from the word at 236
    // here. Reading them from ExtFlags is left to the next test.
    ExpectReadFrom(SourceBitsOf(f), f, ProfileToInputCfg);
  }
}

TEST(ProfileInputCfg, RecordingSwitchesComeFromExtFlagsWithTheMarker) {
  QVDRV_Profile_t profile{};
  profile.InputWords[0] = 0x3u << 10;  // period and distance
  profile.ExtFlags = 0xCu << 13;       // course and speed
  QVDRV_InputCfg_t cfg{};
  ProfileToInputCfg(cfg, profile);
  // The weights 1, 2, 4 and 8 follow the source bit order, so the sum equals the stored nibble: 3
  // is period and distance, taken from InputWords[0] while the marker is 0.
  EXPECT_EQ(cfg.RecPeriodOn + cfg.RecDistanceOn * 2 + cfg.CourseDeltaOn * 4 + cfg.SpeedDeltaOn * 8, 3);
  profile.ExtMarker = kExtMarkerValid;
  // The same cfg is read into again, so the result 12 also shows that the period and distance
  // switches from the first read are cleared.
  ProfileToInputCfg(cfg, profile);
  EXPECT_EQ(cfg.RecPeriodOn + cfg.RecDistanceOn * 2 + cfg.CourseDeltaOn * 4 + cfg.SpeedDeltaOn * 8, 12);
  InputCfgToProfile(cfg, profile);
  // Saving writes the switches to both places: the old 0x3 in bits 10 to 13 gives way to the 0xC
  // that was read from ExtFlags.
  EXPECT_EQ(profile.InputWords[0], 0xCu << 10);
  EXPECT_EQ(profile.ExtFlags, 0xCu << 13);
}

TEST(ProfileInputCfg, BitsWithoutAFieldSurvive) {
  QVDRV_Profile_t profile{};
  // These values are the complement of the source masks in kInputFields. The word at 252 is fully
  // used, so InputWords[4] has no spare bit to set. A field added to the table must have its
  // source bits removed here.
  profile.InputWords[0] = 3u << 14;
  profile.InputWords[1] = 0xFFFFF000;
  profile.InputWords[2] = 0xE0000000;
  profile.InputWords[3] = 0xFFFFF000;
  // Bits 13 to 16 are left out because the marker is 0: the switches are read as 0 from
  // InputWords[0], and saving would clear those bits.
  profile.ExtFlags = 0xFFFE1FFF;
  EXPECT_EQ(BytesOf(AfterRoundTrip(profile, ProfileToInputCfg, InputCfgToProfile)), BytesOf(profile));
}

// The one named normalisation: the four recording switches stand in both
// of their places afterwards.
TEST(ProfileInputCfg, UnchangedRecordChangesOnlyTheNamedNormalisation) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    QVDRV_Profile_t profile = RandomProfile(seed);
    // Overrides the random marker so that both sources get covered: the ten odd seeds take the
    // switches from ExtFlags, the ten even ones from InputWords[0].
    profile.ExtMarker = seed % 2 ? kExtMarkerValid : 0;
    QVDRV_Profile_t expect = profile;
    const uint32_t four = profile.ExtMarker == kExtMarkerValid ? profile.ExtFlags >> 13 & 0xF
                                                               : profile.InputWords[0] >> 10 & 0xF;
    // Both nibbles are cleared before the switches are put in, since either may hold other random
    // bits. With four = 5, ExtFlags ends with bits 13 and 15 set and 14 and 16 clear.
    expect.ExtFlags = (expect.ExtFlags & ~(0xFu << 13)) | four << 13;
    expect.InputWords[0] = (expect.InputWords[0] & ~(0xFu << 10)) | four << 10;
    EXPECT_EQ(BytesOf(AfterRoundTrip(profile, ProfileToInputCfg, InputCfgToProfile)), BytesOf(expect)) << seed;
  }
}

// Report fields have one source bit each, so no ExtFlags place is passed.
#define R(name, vb, vm, word, wm) QV_VIEW_FIELD(QVDRV_RptFields_t, name, vb, vm, word, wm)

// Offsets 256, 260 and 264 are RptFieldSet, RptOptions1 and RptOptions2. The three NoAxle fields
// and NoAcceleration live in the flag words at 292 and 360 instead, which is why saving this
// record also touches flags. Record order is not source order: NoIn1Counter and NoIn2Counter are
// neighbours here but come from bits 2 and 12.
const ViewField<QVDRV_RptFields_t> kReportFields[] = {
    R(NoAltitude, 0, 0x01, 256, 1u << 0),
    R(NoCourse, 0, 0x02, 256, 1u << 1),
    R(NoIn1Counter, 0, 0x04, 256, 1u << 2),
    R(NoIn2Counter, 0, 0x08, 256, 1u << 12),
    R(NoIn3Counter, 0, 0x10, 256, 1u << 13),
    R(NoAn3State, 0, 0x20, 256, 1u << 3),
    R(NoState2, 0, 0x40, 256, 1u << 4),
    R(NoState1, 0, 0x80, 256, 1u << 5),
    R(NoLls3, 1, 0x01, 256, 1u << 8),
    R(NoLls2, 1, 0x02, 256, 1u << 9),
    R(NoLls1, 1, 0x04, 256, 1u << 10),
    R(NoRfid, 1, 0x08, 256, 1u << 11),
    R(NoSatellites, 1, 0x10, 256, 1u << 14),
    R(NoCanHours, 1, 0x20, 256, 1u << 15),
    R(NoCanFuelUsed, 1, 0x40, 256, 1u << 16),
    R(NoCanFuelLevel, 1, 0x80, 256, 1u << 17),
    R(NoCanTemperature, 2, 0x01, 256, 1u << 18),
    R(NoCanMileage, 2, 0x02, 256, 1u << 19),
    R(NoCanState, 2, 0x04, 256, 1u << 20),
    R(NoAxle1, 2, 0x08, 292, 1u << 29),
    R(NoAxle2, 2, 0x10, 292, 1u << 30),
    R(NoAxle3, 2, 0x20, 292, 1u << 31),
    R(NoTemperatures, 2, 0x40, 256, 1u << 21),
    R(NoKeys, 2, 0x80, 256, 1u << 22),
    R(NoPhotoTime, 3, 0x01, 256, 1u << 31),
    R(NoAcceleration, 3, 0x08, 360, 1u << 0),
    R(RptOpt0, 3, 0x10, 260, 1u << 0),
    R(RptOpt1, 3, 0x20, 260, 1u << 1),
    R(RptOpt2, 3, 0x40, 260, 1u << 2),
    R(RptOpt12, 3, 0x80, 260, 1u << 12),
    R(RptOpt13, 4, 0x01, 260, 1u << 13),
    R(RptOpt3, 4, 0x02, 260, 1u << 3),
    R(RptOpt4, 4, 0x04, 260, 1u << 4),
    R(RptOpt5, 4, 0x08, 260, 1u << 5),
    R(RptOpt10, 4, 0x10, 260, 1u << 10),
    R(RptOpt9, 4, 0x20, 260, 1u << 9),
    R(RptOpt8, 4, 0x40, 260, 1u << 8),
    R(RptOpt11, 4, 0x80, 260, 1u << 11),
    R(RptOpt14, 5, 0x01, 260, 1u << 14),
    R(RptOpt15, 5, 0x02, 260, 1u << 15),
    R(RptOpt16, 5, 0x04, 260, 1u << 16),
    R(RptOpt17, 5, 0x08, 260, 1u << 17),
    R(RptOpt18, 5, 0x10, 260, 1u << 18),
    R(RptOpt19, 5, 0x20, 260, 1u << 19),
    R(RptOpt20, 5, 0x40, 260, 1u << 20),
    R(RptOpt2_0, 5, 0x80, 264, 1u << 0),
    R(RptOpt2_1, 6, 0x01, 264, 1u << 1),
    R(RptOpt2_2, 6, 0x02, 264, 1u << 2),
    R(RptOpt21, 6, 0x04, 260, 1u << 21),
    R(RptOpt22, 6, 0x08, 260, 1u << 22),
    R(RptOpt31, 6, 0x10, 260, 1u << 31),
    R(RptSet7, 6, 0x20, 256, 1u << 7),
};

#undef R

TEST(ProfileRptFields, EveryFieldSitsAtItsRecordAndSourceBits) {
  for (const auto& f : kReportFields) {
    ExpectSitsAtItsViewBits(f);
    ExpectWrittenToItsSourceBits(f, RptFieldsToProfile);
    ExpectReadFrom(SourceBitsOf(f), f, ProfileToRptFields);
  }
}

// Saving an unchanged record changes only what the flag record normalises.
TEST(ProfileRptFields, UnchangedRecordChangesOnlyTheFlagNormalisations) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const QVDRV_Profile_t profile = RandomProfile(seed);
    // The expectation comes from a round trip through the flag record rather than from masks, so
    // both ways of saving must agree byte for byte.
    const QVDRV_Profile_t expect = AfterRoundTrip(profile, ProfileToFlags, FlagsToProfile);
    EXPECT_EQ(BytesOf(AfterRoundTrip(profile, ProfileToRptFields, RptFieldsToProfile)), BytesOf(expect)) << seed;
  }
}

TEST(ProfileRptFields, ZeroRecordClearsTheFieldBitsAndKeepsTheRest) {
  QVDRV_Profile_t profile{};
  profile.RptFieldSet = 0xFFFFFFFF;
  profile.RptOptions1 = 0xFFFFFFFF;
  profile.RptOptions2 = 0xFFFFFFFF;
  // In the two flag words only the bits owned by report fields are set, 29 to 31 here and bit 0 of
  // Flags360, so both must end at zero.
  profile.Flags292 = 0xE0000000;
  profile.Flags360 = 0x1;
  RptFieldsToProfile(QVDRV_RptFields_t{}, profile);
  EXPECT_EQ(profile.RptFieldSet, 0x7F800040u);  // bits 6 and 23..30 carry no field
  EXPECT_EQ(profile.RptOptions1, 0x7F8000C0u);  // bits 6, 7 and 23..30
  EXPECT_EQ(profile.RptOptions2, 0xFFFFFFF8u);
  EXPECT_EQ(profile.Flags292, 0u);
  EXPECT_EQ(profile.Flags360, 0u);

  // Saving a zero record into a zero profile must not introduce a bit, not even through the flag
  // normalisations.
  QVDRV_Profile_t zero{};
  RptFieldsToProfile(QVDRV_RptFields_t{}, zero);
  EXPECT_EQ(BytesOf(zero), BytesOf(QVDRV_Profile_t{}));
}

TEST(ProfileRptFields, MakeAndStoreTouchOnlyTheirWords) {
  QVDRV_Profile_t profile{};
  profile.RptOptions1 = 1u << 31;
  QVDRV_RptFields_t rpt;
  // Starting from all ones tells the cases apart: a field that MakeRptFields writes from a clear
  // bit becomes 0, one it leaves alone stays 1.
  std::memset(&rpt, 0xFF, sizeof rpt);
  // The field word comes from the argument, not from profile.RptFieldSet, which is 0 here; the
  // option fields come from the profile.
  MakeRptFields(1u << 22, rpt, profile);  // NoKeys only
  EXPECT_EQ(rpt.NoKeys, 1);
  EXPECT_EQ(rpt.NoAltitude, 0);
  EXPECT_EQ(rpt.RptOpt31, 1);
  EXPECT_EQ(rpt.RptOpt0, 0);
  EXPECT_EQ(rpt.NoAxle1, 1);         // not touched
  EXPECT_EQ(rpt.NoAcceleration, 1);  // not touched

  QVDRV_Profile_t target{};
  // NoAxle1 and NoAcceleration are still 1 in rpt, so the zero flag words show that StoreRptFields
  // leaves them to RptFieldsToProfile.
  StoreRptFields(rpt, target);
  EXPECT_EQ(target.Flags292, 0u);
  EXPECT_EQ(target.Flags360, 0u);
  EXPECT_EQ(target.RptOptions1, 1u << 31);
}

TEST(ProfileRptFields, FromWordDefinesEveryOtherFieldAsZero) {
  QVDRV_RptFields_t rpt;
  std::memset(&rpt, 0xFF, sizeof rpt);
  RptFieldsFromWord(rpt, 0xFFFFFFFF);
  QVDRV_RptFields_t expect{};
  // Only rows sourced from RptFieldSet belong in the expectation; the option, axle and
  // acceleration fields must be cleared from their all-ones start.
  for (const auto& f : kReportFields)
    if (f.word == 256) f.setOnes(expect);
  EXPECT_EQ(BytesOf(rpt), BytesOf(expect));
}

TEST(ProfileRptFields, ReportSizes) {
  // The No fields are omissions, so the zero record gives the longest report and the all-ones
  // record the shortest.
  QVDRV_RptFields_t all{};
  QVDRV_RptFields_t none;
  std::memset(&none, 0xFF, sizeof none);
  struct Case {
    uint8_t devType;
    uint8_t drovikAll, wialonAll, drovikNone, wialonNone;
  } cases[] = {
      {3, 54, 209, 16, 40},
      {4, 54, 209, 16, 40},
      {5, 54, 94, 16, 18},
      {6, 54, 209, 16, 40},
      {0, 26, 209, 26 - 2 - 1 - 9 - 3, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrovikReportSize(all, c.devType), c.drovikAll) << int(c.devType);
    EXPECT_EQ(WialonReportSize(all, c.devType), c.wialonAll) << int(c.devType);
    EXPECT_EQ(DrovikReportSize(none, c.devType), c.drovikNone) << int(c.devType);
    EXPECT_EQ(WialonReportSize(none, c.devType), c.wialonNone) << int(c.devType);
  }
  QVDRV_RptFields_t rfid{};
  // One omitted field costs a different amount per format and type: 16 bytes for Drovik on type 3,
  // but 4 on type 5 and 33 on type 4 for Wialon.
  rfid.NoRfid = 1;
  EXPECT_EQ(DrovikReportSize(rfid, 3), 54 - 16);
  EXPECT_EQ(DrovikReportSize(rfid, 0), 26);  // not counted on the oldest model
  EXPECT_EQ(WialonReportSize(rfid, 5), 94 - 4);
  EXPECT_EQ(WialonReportSize(rfid, 4), 209 - 33);
  QVDRV_RptFields_t photo{};
  photo.NoPhotoTime = 1;
  photo.NoAcceleration = 1;
  // The two omissions together save 10 bytes on type 5, giving 84; type 3 ignores both and stays
  // at 209.
  EXPECT_EQ(WialonReportSize(photo, 5), 94 - 4 - 6);
  EXPECT_EQ(WialonReportSize(photo, 3), 209);
}

}  // namespace
}  // namespace qv
