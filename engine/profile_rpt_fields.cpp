/*
 * Gathers the report options that are scattered over several profile words into one seven-byte
 * record of bit-fields, writes them back, and computes report sizes from that record. Two link
 * tables drive the copying in both directions, so reading and storing cannot disagree on a bit's
 * place. Four fields have no link and travel through the flag record instead, after the linked
 * ones. The size functions start from a full report and subtract the cost of each field left out.
 */
#include "engine/profile_rpt_fields.h"

#include <iterator>

#include "engine/memtext.h"
#include "engine/profile_bit_map.h"
#include "engine/profile_flags.h"

namespace qv {
namespace {

using namespace profile_offset;
using profile_bits::BitLink;
using profile_bits::Link;

// A row gives the record byte, its first bit, the number of bits, the profile word and the first
// bit there. The places must follow the bit-field order of QVDRV_RptFields_t. A run may cross a
// byte: the one of 7 bits goes from byte 1 bit 4 to byte 2 bit 2 and maps to word bits 14..20.
constexpr BitLink kFieldSetLinks[] = {
    Link(0, 0, 2, kRptFieldSet, 0),   // NoAltitude, NoCourse
    Link(0, 2, 1, kRptFieldSet, 2),   // NoIn1Counter
    Link(0, 3, 2, kRptFieldSet, 12),  // NoIn2Counter, NoIn3Counter
    Link(0, 5, 3, kRptFieldSet, 3),   // NoAn3State, NoState2, NoState1
    Link(1, 0, 4, kRptFieldSet, 8),   // NoLls3, NoLls2, NoLls1, NoRfid
    Link(1, 4, 7, kRptFieldSet, 14),  // NoSatellites .. NoCanState
    Link(2, 6, 2, kRptFieldSet, 21),  // NoTemperatures, NoKeys
    Link(3, 0, 1, kRptFieldSet, 31),  // NoPhotoTime
    Link(6, 5, 1, kRptFieldSet, 7),   // RptSet7
};

// Neighbours in the record need not be neighbours in the word: RptOpt10, RptOpt9, RptOpt8 and
// RptOpt11 stand in that order, so each has its own row.
constexpr BitLink kOptionLinks[] = {
    Link(3, 4, 3, kRptOptions1, 0),   // RptOpt0, RptOpt1, RptOpt2
    Link(3, 7, 2, kRptOptions1, 12),  // RptOpt12, RptOpt13
    Link(4, 1, 3, kRptOptions1, 3),   // RptOpt3, RptOpt4, RptOpt5
    Link(4, 4, 1, kRptOptions1, 10),  // RptOpt10
    Link(4, 5, 1, kRptOptions1, 9),   // RptOpt9
    Link(4, 6, 1, kRptOptions1, 8),   // RptOpt8
    Link(4, 7, 1, kRptOptions1, 11),  // RptOpt11
    Link(5, 0, 7, kRptOptions1, 14),  // RptOpt14 .. RptOpt20
    Link(5, 7, 3, kRptOptions2, 0),   // RptOpt2_0, RptOpt2_1, RptOpt2_2
    Link(6, 2, 2, kRptOptions1, 21),  // RptOpt21, RptOpt22
    Link(6, 4, 1, kRptOptions1, 31),  // RptOpt31
};

// Size of one report: a base less a fixed amount per field left out.
struct SizeRow {
  uint8_t viewBit;  // the field's bit in the record (byte * 8 + bit)
  // Bytes to subtract in this format; 0 means that leaving the field out does not change the size.
  uint8_t drovik;
  uint8_t wialonType5;
  uint8_t wialonOther;
  bool oldestModel;  // counted in the oldest model's Drovik size
};

// With every field left out, a column must still stay below its base, or the unsigned size would
// wrap. The sums are 38 of 54 for Drovik, 15 of 26 for its oldest model, 76 of 94 for type 5 and
// 169 of 209 for the other Wialon sizes.
constexpr SizeRow kSizeRows[] = {
    {0, 2, 2, 5, true},      // NoAltitude
    {1, 1, 1, 3, true},      // NoCourse
    {2, 3, 3, 7, true},      // NoIn1Counter
    {3, 3, 3, 7, true},      // NoIn2Counter
    {4, 3, 3, 7, true},      // NoIn3Counter
    {5, 1, 1, 4, true},      // NoAn3State
    {6, 1, 1, 4, true},      // NoState2
    {7, 1, 1, 4, true},      // NoState1
    {8, 2, 2, 4, false},     // NoLls3
    {9, 2, 2, 4, false},     // NoLls2
    {10, 2, 2, 4, false},    // NoLls1
    {11, 16, 4, 33, false},  // NoRfid
    {12, 1, 1, 3, false},    // NoSatellites
    {13, 0, 4, 9, false},    // NoCanHours
    {14, 0, 4, 9, false},    // NoCanFuelUsed
    {15, 0, 2, 5, false},    // NoCanFuelLevel
    {16, 0, 1, 3, false},    // NoCanTemperature
    {17, 0, 4, 9, false},    // NoCanMileage
    {18, 0, 3, 7, false},    // NoCanState
    {19, 0, 2, 0, false},    // NoAxle1
    {20, 0, 2, 0, false},    // NoAxle2
    {21, 0, 2, 0, false},    // NoAxle3
    {22, 0, 8, 19, false},   // NoTemperatures
    {23, 0, 8, 19, false},   // NoKeys
    {24, 0, 4, 0, false},    // NoPhotoTime
    {27, 0, 6, 0, false},    // NoAcceleration
};

constexpr uint8_t kDrovikBase = 54;
constexpr uint8_t kDrovikBaseOldest = 26;
constexpr uint8_t kWialonBaseType5 = 94;
constexpr uint8_t kWialonBaseOther = 209;

bool LeftOut(const QVDRV_RptFields_t& rpt, const SizeRow& row) {
  return profile_bits::ReadView(profile_bits::ViewBytes(rpt), row.viewBit, 1) != 0;
}

}  // namespace

// The word is passed separately, so a caller can lay out one that differs from the profile's own,
// while the options still come from the profile.
void MakeRptFields(uint32_t fieldSet, QVDRV_RptFields_t& rpt, const QVDRV_Profile_t& profile) {
  uint8_t* view = profile_bits::ViewBytes(rpt);
  profile_bits::WordToView(kFieldSetLinks, std::size(kFieldSetLinks), fieldSet, view);
  profile_bits::ProfileToView(kOptionLinks, std::size(kOptionLinks), profile, view);
}

void ProfileToRptFields(QVDRV_RptFields_t& rpt, const QVDRV_Profile_t& profile) {
  MakeRptFields(profile.RptFieldSet, rpt, profile);
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  rpt.NoAxle1 = flags.RptNoAxle1;
  rpt.NoAxle2 = flags.RptNoAxle2;
  rpt.NoAxle3 = flags.RptNoAxle3;
  rpt.NoAcceleration = flags.RptNoAccel;
}

void StoreRptFields(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile) {
  const uint8_t* view = profile_bits::ViewBytes(rpt);
  profile_bits::ViewToProfile(kFieldSetLinks, std::size(kFieldSetLinks), view, profile);
  profile_bits::ViewToProfile(kOptionLinks, std::size(kOptionLinks), view, profile);
}

void RptFieldsToProfile(const QVDRV_RptFields_t& rpt, QVDRV_Profile_t& profile) {
  StoreRptFields(rpt, profile);
  QVDRV_Flags_t flags{};
  // The flags are loaded before four of them are replaced, so FlagsToProfile writes the others
  // back with their present values instead of the zeros of a fresh record.
  ProfileToFlags(flags, profile);
  flags.RptNoAxle1 = rpt.NoAxle1;
  flags.RptNoAxle2 = rpt.NoAxle2;
  flags.RptNoAxle3 = rpt.NoAxle3;
  flags.RptNoAccel = rpt.NoAcceleration;
  FlagsToProfile(flags, profile);
}

void RptFieldsFromWord(QVDRV_RptFields_t& rpt, uint32_t fieldSet) {
  // WordToView sets just the linked bits, so without this the rest of the caller's record would
  // keep its old content.
  ZeroBytes(&rpt, sizeof rpt);
  profile_bits::WordToView(kFieldSetLinks, std::size(kFieldSetLinks), fieldSet, profile_bits::ViewBytes(rpt));
}

uint8_t DrovikReportSize(const QVDRV_RptFields_t& rpt, uint8_t devType) {
  const bool oldest = devType == 0;
  unsigned size = oldest ? kDrovikBaseOldest : kDrovikBase;
  // The oldest model's base does not include the rows marked false, so they must not be
  // subtracted. With NoAltitude and NoRfid set, device type 0 gives 26 - 2 = 24 and another type
  // 54 - 2 - 16 = 36.
  for (const SizeRow& row : kSizeRows)
    if ((!oldest || row.oldestModel) && LeftOut(rpt, row)) size -= row.drovik;
  return uint8_t(size);
}

uint8_t WialonReportSize(const QVDRV_RptFields_t& rpt, uint8_t devType) {
  // Base and column must be chosen together. NoRfid alone gives 94 - 4 = 90 for type 5 and 209 -
  // 33 = 176 otherwise.
  const bool type5 = devType == 5;
  unsigned size = type5 ? kWialonBaseType5 : kWialonBaseOther;
  for (const SizeRow& row : kSizeRows)
    if (LeftOut(rpt, row)) size -= type5 ? row.wialonType5 : row.wialonOther;
  return uint8_t(size);
}

}  // namespace qv
