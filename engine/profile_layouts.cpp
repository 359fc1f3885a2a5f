/*
 * Describes as constant tables where each profile field sits in the two parts sent to a device,
 * and picks the table for a device type and firmware number. Fields are grouped into blocks with
 * offsets relative to the block, blocks are placed at a base to form a layout, and rows tie
 * layouts to part, type and firmware range. ChooseLayout searches the rows in order, so their
 * order decides the result. A compile-time check rejects a field that runs past its layout or a
 * layout larger than its part. No bytes are packed here; the tables only tell other code how to do
 * it.
 */
#include "engine/profile_layouts.h"

#include <iterator>

#include "engine/profile.h"

namespace qv::profile_wire {
namespace {

// Profile offsets come from the struct itself, so moving a member does not disturb the wire
// positions.
#define P(name) uint16_t(offsetof(QVDRV_Profile_t, name))

constexpr Field B(int at, uint16_t field) { return {uint16_t(at), 1, field, 1, Kind::Byte}; }
constexpr Field N16(int at, uint16_t field) { return {uint16_t(at), 2, field, 2, Kind::Num16}; }
constexpr Field N32(int at, uint16_t field) { return {uint16_t(at), 4, field, 4, Kind::Num32}; }
// The narrow kinds keep both widths: here 1 byte on the wire stands for a 2-byte profile number,
// so only values 0..255 fit.
constexpr Field Low8Of16(int at, uint16_t field) { return {uint16_t(at), 1, field, 2, Kind::Low8Of16}; }
constexpr Field Low8Of32(int at, uint16_t field) { return {uint16_t(at), 1, field, 4, Kind::Low8Of32}; }
constexpr Field Low16Of32(int at, uint16_t field) { return {uint16_t(at), 2, field, 4, Kind::Low16Of32}; }
// Widths are held in one byte, so a raw run can be at most 255 bytes and a longer one must be
// split; the ST tables are listed one by one.
constexpr Field R(int at, int width, uint16_t field) {
  return {uint16_t(at), uint8_t(width), field, uint8_t(width), Kind::Raw};
}
// The slot may be narrower than the profile text: logins mostly have 18 bytes on the wire and 20
// in the profile.
constexpr Field T(int at, int slot, uint16_t field, int fieldWidth, uint8_t flags) {
  return {uint16_t(at), uint8_t(slot), field, uint8_t(fieldWidth), Kind::Text, flags};
}
// Offset and width 0 make the entry take no wire space, so it may sit at the very end of a layout.
constexpr Field Z(uint16_t field, int width) { return {0, 0, field, uint8_t(width), Kind::Zero}; }
// The profile width is 0 because the kind, not a byte count, says what the word covers.
constexpr Field Cfg(int at) { return {uint16_t(at), 4, P(VoicePhoneIntl), 0, Kind::CfgWord}; }
constexpr Field CfgT0(int at) { return {uint16_t(at), 4, P(AnswerRing), 0, Kind::CfgWordT0}; }
// Four address bytes stand for up to 15 characters of dotted text, which fit the 20-byte field
// with a closing zero.
constexpr Field Ip(int at) { return {uint16_t(at), 4, P(ServerText), 20, Kind::IpText}; }
constexpr Field Mark() { return {0, 0, P(ExtMarker), 4, Kind::Marker}; }

// Text handling of each kind of text.
constexpr uint8_t kWhole = 0;                                     // APN, SSID
// With all three flags set, the last profile byte is zeroed both ways and an overlong text is
// refused rather than cut.
constexpr uint8_t kCred = kTermUnpack | kTermPack | kCredential;  // login, password, WiFi key
// Leaves out kTermUnpack: the type 0 slots are 20 bytes, as wide as the field, and unpacking does
// not force a closing zero.
constexpr uint8_t kCredT0 = kTermPack | kCredential;              // login, password of type 0
constexpr uint8_t kWifiText = kTermUnpack | kTermPack;
// Takes the whole slot on unpacking, including bytes after the first zero, then zeroes the last
// one.
constexpr uint8_t kServer = kFullSlot | kTermUnpack;
constexpr uint8_t kBalance = kFullSlot | kTermUnpack | kTermPack;

// Byte offsets in the profile, one per 32-bit input word.
constexpr uint16_t kWord236 = 236, kWord240 = 240, kWord244 = 244, kWord248 = 248, kWord252 = 252;
// The three values lie in a row, 4 bytes each.
constexpr uint16_t kInCond1 = P(InCondValue), kInCond2 = kInCond1 + 4, kInCond3 = kInCond1 + 8;
constexpr uint16_t kFlags372 = P(Flags372);

// --- blocks shared by several layouts (offsets relative to the block) ---

constexpr Field kSms[] = {
    R(0, 8, P(Phone1)),      R(8, 8, P(Phone2)),   R(16, 8, P(Phone3)),     N16(24, P(SmsPeriod1A)),
    N16(26, P(SmsPeriod2A)), N16(28, P(SmsMask1)), N16(30, P(SmsPeriod1B)), N16(32, P(SmsPeriod2B)),
    N16(34, P(SmsMask2)),    N32(36, P(SmsCfg)),
};
// 13 bytes long, so blocks placed after it start at uneven offsets, such as 52 + 13 = 65 in P2-B.
constexpr Field kRec[] = {
    N16(0, P(RecDistance)), N16(2, P(RecPeriod)), N16(4, P(CounterDelta)), Low8Of16(6, P(MinInterval)),
    B(7, P(ZeroSpeed)),     B(8, P(CourseDelta)), B(9, P(SpeedDelta)),     R(10, 3, P(AnDelta)),
};
constexpr Field kP1Front[] = {
    T(0, 20, P(ServerText), 20, kServer), T(20, 32, P(Apn1), 32, kWhole), T(52, 18, P(Login1), 20, kCred),
    T(70, 18, P(Password1), 20, kCred),   N16(88, P(ServerPort)),         N16(90, P(GprsSession)),
};
// A block of its own because its place differs: byte 92 of part 1 in P1-A, byte 0 of part 2 in
// P2-B.
constexpr Field kPin1[] = {N32(0, P(Pin1))};
constexpr Field kVoiceCfg[] = {R(0, 8, P(VoicePhone)), Cfg(8)};
constexpr Field kSim2[] = {
    T(0, 32, P(Apn2), 32, kWhole),
    T(32, 18, P(Login2), 20, kCred),
    T(50, 18, P(Password2), 20, kCred),
    N32(68, P(Pin2)),
};
// Holds what kP1Front holds in another order, with the server text after the credentials, plus
// T10Word1.
constexpr Field kP1K[] = {
    T(0, 32, P(Apn1), 32, kWhole),
    T(32, 18, P(Login1), 20, kCred),
    T(50, 18, P(Password1), 20, kCred),
    T(68, 20, P(ServerText), 20, kServer),
    N16(88, P(ServerPort)),
    N16(90, P(GprsSession)),
    N16(92, P(T10Word1)),
};
constexpr Field kT10Byte[] = {B(0, P(T10Byte))};
constexpr Field kT10Word2[] = {N16(0, P(T10Word2))};
constexpr Field kInput236[] = {N32(0, kWord236)};
constexpr Field kRptInput[] = {N32(0, P(RptFieldSet)), N32(4, kWord236)};
constexpr Field kFlags288[] = {N32(0, P(Flags288))};
// P2-A does not carry these fields of kP2BTail, so unpacking clears them instead of keeping values
// from another device. Zeroing the first byte is enough to make the balance text empty.
constexpr Field kP2AZeroes[] = {Z(P(Flags292), 4), Z(kWord240, 4), Z(P(BalanceText1), 1)};
constexpr Field kP2BTail[] = {
    N32(0, kWord240),
    N32(4, P(Flags288)),
    N32(8, P(Flags292)),
    T(12, 8, P(BalanceText1), 8, kBalance),
};
constexpr Field kCondC[] = {
    N32(0, P(OutCondWord)), N32(4, P(Word316)), N32(8, kInCond1),
    N32(12, kInCond2),      N32(16, kInCond3),  R(20, 3, P(AnCondLevel)),
};
// Not kCondC with a tail: the two keys come before the levels and move them from block offset 20
// to 28.
constexpr Field kCondD[] = {
    N32(0, P(OutCondWord)), N32(4, P(Word316)),      N32(8, kInCond1),        N32(12, kInCond2),
    N32(16, kInCond3),      N32(20, P(IButtonKey1)), N32(24, P(IButtonKey2)), R(28, 3, P(AnCondLevel)),
};
constexpr Field kAux[] = {
    N32(0, P(AuxServerIp)), N32(4, P(Flags352)), N32(8, P(Flags356)),
    N32(12, P(Flags360)),   N32(16, P(Word364)), N16(20, P(AuxServerPort)),
};
constexpr Field kBalance2[] = {T(0, 8, P(BalanceText2), 8, kBalance)};
constexpr Field kAnCond[] = {R(0, 3, P(AnCondLevel))};

// --- layouts of their own ---

constexpr Field kP1T0[] = {
    Ip(0),
    N16(4, P(ServerPort)),
    N16(6, P(GprsSession)),
    T(8, 32, P(Apn1), 32, kWhole),
    T(40, 20, P(Login1), 20, kCredT0),
    T(60, 20, P(Password1), 20, kCredT0),
    N32(80, P(Pin1)),
    R(84, 8, P(VoicePhone)),
    CfgT0(92),
    Cfg(96),
};
// The flags word follows a single byte, so it starts at an odd offset within the block.
constexpr Field kT0Tail[] = {Low8Of32(0, P(RptFieldSet)), N32(1, P(Flags288))};
constexpr Field kP1W[] = {
    T(0, 32, P(Ssid1), 32, kWhole),         T(32, 20, P(WifiKey1), 20, kCred),
    T(52, 32, P(Ssid2), 32, kWhole),        T(84, 20, P(WifiKey2), 20, kCred),
    T(104, 20, P(WifiText), 20, kWifiText), N32(124, P(WifiServerIp)),
    N32(128, P(WifiAuxServerIp)),           N16(132, P(WifiServerPort)),
    N16(134, P(WifiAuxServerPort)),         Cfg(136),
};
constexpr Field kP1S[] = {
    T(0, 32, P(Apn1), 32, kWhole),
    T(32, 18, P(Login1), 20, kCred),
    T(50, 18, P(Password1), 20, kCred),
    T(68, 32, P(Apn2), 32, kWhole),
    T(100, 18, P(Login2), 20, kCred),
    T(118, 18, P(Password2), 20, kCred),
    T(136, 20, P(ServerText), 20, kServer),
    N32(156, P(AuxServerIp)),
    N32(160, P(Pin1)),
    N32(164, P(Pin2)),
    Cfg(168),
    N16(172, P(ServerPort)),
    N16(174, P(AuxServerPort)),
    N16(176, P(GprsSession)),
    R(178, 64, P(StPhones)),
    T(242, 8, P(BalanceText1), 8, kBalance),
    T(250, 8, P(BalanceText2), 8, kBalance),
};
constexpr Field kP19[] = {N16(0, P(ServerPort)), N16(2, P(GprsSession))};
constexpr Field kP2W[] = {
    N32(0, P(Flags352)),     N32(4, P(Flags356)),     N32(8, P(Flags360)),     N32(12, P(Word364)),
    N32(16, P(OutCondWord)), N32(20, P(Word316)),     N32(24, kInCond1),       N32(28, kInCond2),
    N32(32, kInCond3),       N32(36, P(IButtonKey1)), N32(40, P(IButtonKey2)), N32(44, P(Flags288)),
    N32(48, P(Flags292)),    N32(52, P(RptFieldSet)), N32(56, kWord236),       N32(60, kWord240),
};
// Carries Phone1 alone, while kSms has room for three phones.
constexpr Field kP2SHead[] = {
    R(0, 8, P(Phone1)),      N32(8, P(SmsCfg)),       N16(12, P(SmsPeriod1A)), N16(14, P(SmsPeriod2A)),
    N16(16, P(SmsMask1)),    N16(18, P(SmsPeriod1B)), N16(20, P(SmsPeriod2B)), N16(22, P(SmsMask2)),
    N32(24, P(RptOptions1)), N32(28, P(RptOptions2)), N32(32, P(StWord268)),   N32(36, kWord244),
    N32(40, kWord248),       N32(44, kWord252),       N32(48, kFlags372),      N32(52, kFlags372 + 4),
    N32(56, kFlags372 + 8),  N32(60, kFlags372 + 12), N32(64, kFlags372 + 16), N32(68, kFlags372 + 20),
    N32(72, kInCond1),       N32(76, kInCond2),       N32(80, kInCond3),       N32(84, P(IButtonKey1)),
    N32(88, P(IButtonKey2)),
};
// Starts at byte 105 of the part, so its last table ends at 105 + 403 + 80 = 588.
constexpr Field kP2STail[] = {
    R(0, 3, P(AnCondLevel)),      R(3, 176, P(StRules)),       R(179, 128, P(StParams)),
    R(307, 96, P(StParamEvents)), R(403, 80, P(StTimeEvents)),
};
constexpr Field kP8[] = {N32(0, P(Flags1076)), N32(4, P(Flags1080)), N32(8, P(Word1084)), N32(12, P(Word1088))};
constexpr Field kP29[] = {
    N32(0, P(RptFieldSet)),  N16(4, P(RecDistance)),  N16(6, P(RecPeriod)),    N16(8, P(SmsPeriod1A)),
    N16(10, P(SmsPeriod2A)), N16(12, P(SmsPeriod1B)), N16(14, P(SmsPeriod2B)),
};
// The one layout with ExtFlags, hence also the one with the marker that makes the views read those
// flags.
constexpr Field kP2K[] = {
    N32(0, P(ExtFlags)),     N16(4, P(RecDistance)),       N16(6, P(RecPeriod)),
    N16(8, P(CounterDelta)), Low8Of16(10, P(MinInterval)), B(11, P(ZeroSpeed)),
    B(12, P(CourseDelta)),   B(13, P(SpeedDelta)),         N16(14, P(SmsPeriod1A)),
    N16(16, P(SmsPeriod2A)), N16(18, P(SmsPeriod1B)),      N16(20, P(SmsPeriod2B)),
    Low16Of32(22, P(Pin1)),  Low16Of32(24, P(Pin2)),       Mark(),
};

#undef P

// Takes the field count from the array, so adding a field needs no second edit. The count is
// stored in one byte, which limits a block to 255 fields.
template <size_t N>
constexpr Block At(const Field (&fields)[N], int base) {
  return {fields, uint8_t(N), uint16_t(base)};
}

// P2-B, the start of P2-C, P2-D and P2-E.
#define P2B_BLOCKS At(kPin1, 0), At(kSms, 4), At(kRptInput, 44), At(kRec, 52), At(kP2BTail, 65)

constexpr Layout kLayoutP1T0 = {"P1-T0", 100, {At(kP1T0, 0)}};
constexpr Layout kLayoutP1A = {"P1-A", 108, {At(kP1Front, 0), At(kPin1, 92), At(kVoiceCfg, 96)}};
constexpr Layout kLayoutP1B = {"P1-B", 104, {At(kP1Front, 0), At(kVoiceCfg, 92)}};
constexpr Layout kLayoutP1C = {"P1-C", 176, {At(kP1Front, 0), At(kVoiceCfg, 92), At(kSim2, 104)}};
constexpr Layout kLayoutP1W = {"P1-W", 140, {At(kP1W, 0)}};
constexpr Layout kLayoutP1S = {"P1-S", 258, {At(kP1S, 0)}};
constexpr Layout kLayoutP19 = {"P1-9", 4, {At(kP19, 0)}};
constexpr Layout kLayoutP1K1 = {"P1-K1", 94, {At(kP1K, 0)}};
constexpr Layout kLayoutP1K2 = {"P1-K2", 95, {At(kP1K, 0), At(kT10Byte, 94)}};
// T10Word2 takes bytes 94..95, so T10Byte moves from 94 in P1-K2 to 96 here.
constexpr Layout kLayoutP1K3 = {"P1-K3", 97, {At(kP1K, 0), At(kT10Word2, 94), At(kT10Byte, 96)}};
constexpr Layout kLayoutP2T0 = {"P2-T0", 62, {At(kSms, 0), At(kInput236, 40), At(kRec, 44), At(kT0Tail, 57)}};
constexpr Layout kLayoutP2A = {
    "P2-A", 65, {At(kSms, 0), At(kRptInput, 40), At(kRec, 48), At(kFlags288, 61), At(kP2AZeroes, 65)}};
constexpr Layout kLayoutP2B = {"P2-B", 85, {P2B_BLOCKS}};
// Bases add up from the blocks before: P2-B fills 85 bytes, and the 23 bytes of kCondC bring the
// part to 108.
constexpr Layout kLayoutP2C = {"P2-C", 108, {P2B_BLOCKS, At(kCondC, 85)}};
constexpr Layout kLayoutP2D = {"P2-D", 116, {P2B_BLOCKS, At(kCondD, 85)}};
constexpr Layout kLayoutP2E = {"P2-E", 138, {P2B_BLOCKS, At(kCondD, 85), At(kAux, 116)}};
// Same bytes and same name as kLayoutP2E; only the step after unpacking differs, so the name does
// not tell the two apart.
constexpr Layout kLayoutP2ECamera = {"P2-E", 138, {P2B_BLOCKS, At(kCondD, 85), At(kAux, 116)}, kCameraReset};
// Five shared blocks and three more use all kMaxBlocks entries; another block needs a larger
// limit.
constexpr Layout kLayoutP2EBalance = {
    "P2-E+BalanceText2", 146, {P2B_BLOCKS, At(kCondD, 85), At(kAux, 116), At(kBalance2, 138)}};
constexpr Layout kLayoutP2W = {"P2-W", 80, {At(kP2W, 0), At(kRec, 64), At(kAnCond, 77)}};
constexpr Layout kLayoutP2S = {"P2-S", 588, {At(kP2SHead, 0), At(kRec, 92), At(kP2STail, 105)}};
constexpr Layout kLayoutP8 = {"P-8", 16, {At(kP8, 0)}};
constexpr Layout kLayoutP29 = {"P2-9", 16, {At(kP29, 0)}};
constexpr Layout kLayoutP2K = {"P2-K", 26, {At(kP2K, 0)}};

#undef P2B_BLOCKS

// As the bound of a type's last row it lets every higher firmware number match.
constexpr uint32_t kAnyFw = 0xFFFFFFFF;

// Rows per part and type in rising firmware order: the first row whose
// bound is not below the firmware number applies.
struct Row {
  uint8_t part;
  uint8_t type;
  uint32_t fwUpTo;
  const Layout* layout;
  // May exceed the layout's filled bytes, as in the type 5 row with 138 filled of 146.
  uint16_t size;
};

// Bounds are inclusive: for part 2 of type 4, firmware 105 gets P2-B, 106 gets P2-C and 207 gets
// the camera variant of P2-E. A row with a higher bound placed first would hide the ones after it.
// For type 5 both parts change above 103, which adds the second SIM and the second balance text
// together.
constexpr Row kRows[] = {
    {1, 0, kAnyFw, &kLayoutP1T0, 100},
    {1, 3, 102, &kLayoutP1A, 108},
    {1, 3, kAnyFw, &kLayoutP1B, 104},
    {1, 4, 102, &kLayoutP1A, 108},
    {1, 4, kAnyFw, &kLayoutP1B, 104},
    {1, 5, 103, &kLayoutP1B, 104},
    {1, 5, kAnyFw, &kLayoutP1C, 176},
    {1, 6, kAnyFw, &kLayoutP1W, 140},
    {1, 7, kAnyFw, &kLayoutP1S, 258},
    {1, 8, kAnyFw, &kLayoutP8, 16},
    {1, 9, kAnyFw, &kLayoutP19, 4},
    {1, 10, 301, &kLayoutP1K1, 94},
    {1, 10, 308, &kLayoutP1K2, 95},
    {1, 10, kAnyFw, &kLayoutP1K3, 97},
    {2, 0, kAnyFw, &kLayoutP2T0, 62},
    {2, 3, 102, &kLayoutP2A, 65},
    {2, 3, 111, &kLayoutP2B, 85},
    {2, 3, kAnyFw, &kLayoutP2C, 108},
    {2, 4, 105, &kLayoutP2B, 85},
    {2, 4, 201, &kLayoutP2C, 108},
    {2, 4, 206, &kLayoutP2D, 116},
    {2, 4, kAnyFw, &kLayoutP2ECamera, 138},
    {2, 5, 102, &kLayoutP2D, 116},
    {2, 5, 103, &kLayoutP2E, 146},  // the last 8 bytes of the part are not used
    {2, 5, kAnyFw, &kLayoutP2EBalance, 146},
    {2, 6, kAnyFw, &kLayoutP2W, 80},
    {2, 7, kAnyFw, &kLayoutP2S, 588},
    {2, 8, kAnyFw, &kLayoutP8, 16},
    {2, 9, kAnyFw, &kLayoutP29, 16},
    {2, 10, kAnyFw, &kLayoutP2K, 26},
};

// Kept by hand beside kRows, so a new layout must be entered in both; variants that share a name
// are listed separately.
constexpr const Layout* kAllLayouts[] = {
    &kLayoutP1T0, &kLayoutP1A,  &kLayoutP1B,  &kLayoutP1C,  &kLayoutP1W,       &kLayoutP1S,
    &kLayoutP19,  &kLayoutP1K1, &kLayoutP1K2, &kLayoutP1K3, &kLayoutP2T0,      &kLayoutP2A,
    &kLayoutP2B,  &kLayoutP2C,  &kLayoutP2D,  &kLayoutP2E,  &kLayoutP2ECamera, &kLayoutP2EBalance,
    &kLayoutP2W,  &kLayoutP2S,  &kLayoutP8,   &kLayoutP29,  &kLayoutP2K,
};

// Every field of a layout lies inside its filled size, and no layout
// overruns its part.
constexpr bool FieldsInside(const Layout& layout) {
  // Unused blocks are zero-initialised and have count 0, so their null field pointer is never
  // read.
  for (const Block& block : layout.blocks)
    for (int i = 0; i < block.count; ++i)
      if (block.base + block.fields[i].at + block.fields[i].width > layout.filled) return false;
  return true;
}
// Checks sizes only: overlapping fields, gaps and the order of the rows pass unnoticed.
constexpr bool RowsSound() {
  for (const Row& row : kRows)
    if (row.layout->filled > row.size || !FieldsInside(*row.layout)) return false;
  return true;
}
// Stops the build on a wrong offset, for example a 4-byte field at 82 in the 85 bytes of P2-B.
static_assert(RowsSound());

}  // namespace

// Types 1 and 2, and parts other than 1 and 2, match no row, so callers must test the layout for
// null before using it.
Choice ChooseLayout(int part, uint8_t effType, uint32_t fwVersion) {
  for (const Row& row : kRows)
    if (row.part == part && row.type == effType && fwVersion <= row.fwUpTo) return {row.layout, row.size};
  return {nullptr, 0};
}

// The array has static lifetime and stays owned here; count receives its length.
const Layout* const* AllLayouts(size_t& count) {
  count = std::size(kAllLayouts);
  return kAllLayouts;
}

}  // namespace qv::profile_wire
