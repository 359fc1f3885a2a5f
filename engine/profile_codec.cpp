/*
 * Converts a profile between its in-memory bytes and the big-endian parts exchanged with a
 * controller. ChooseLayout picks a field table by part, device type and firmware, and ForEachField
 * walks it for packing, unpacking, checking and finding the profile bits that a write carries.
 * Packing checks first, then normalises the flags, zeroes the buffer and copies fields; unpacking
 * resets defaults and then fills fields. ForEachCarried and MarkCarried mirror UnpackField and
 * PackField, so a new Kind has to be considered in all four switches.
 */
#include "engine/profile_codec.h"

#include <cstddef>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/create_cmd.h"
#include "engine/memtext.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "engine/profile_layouts.h"

namespace qv {
namespace {

using profile_wire::Block;
using profile_wire::Choice;
using profile_wire::Field;
using profile_wire::Kind;
using profile_wire::Layout;

// The types for which packing clears SensorPolling. NormaliseFlags and ProfilCarriedBits share one
// test for them, so the reported bits agree with what is sent.
constexpr uint8_t kDevTypeOldest = 0;
constexpr uint8_t kDevTypeGsm3 = 3;

uint8_t* Bytes(QVDRV_Profile_t& p) { return reinterpret_cast<uint8_t*>(&p); }
const uint8_t* Bytes(const QVDRV_Profile_t& p) { return reinterpret_cast<const uint8_t*>(&p); }

template <typename Visit>
void ForEachField(const Layout& layout, Visit visit) {
  // The visitor gets the field's offset within the whole part: a block at base 10 with a field at
  // 4 gives 14.
  for (const Block& block : layout.blocks)
    for (int i = 0; i < block.count; ++i) visit(block.fields[i], size_t(block.base) + block.fields[i].at);
}

// --- the settings word ---

// One field of the settings word: its profile byte, its first bit and its
// width; an inverted field goes out as its complement.
struct CfgWordField {
  size_t at;
  unsigned shift;
  unsigned width;
  bool inverted;
};

// The fields take bits 0 to 17 without overlap (EchoMode has 15 and 16). Higher bits go out as 0
// and are ignored on receipt.
constexpr CfgWordField kCfgWordFields[] = {
    {offsetof(QVDRV_Profile_t, VoicePhoneIntl), 0, 1, false},   {offsetof(QVDRV_Profile_t, MainProtocol), 1, 1, false},
    {offsetof(QVDRV_Profile_t, AuxProtocol), 2, 1, false},      {offsetof(QVDRV_Profile_t, AnswerRing), 3, 3, false},
    {offsetof(QVDRV_Profile_t, MicLevel), 6, 3, false},         {offsetof(QVDRV_Profile_t, SpeakerLevel), 9, 3, false},
    {offsetof(QVDRV_Profile_t, EchoAttenuation), 12, 3, false}, {offsetof(QVDRV_Profile_t, EchoMode), 15, 2, false},
    {offsetof(QVDRV_Profile_t, ReportsOnConnect), 17, 1, true},
};

constexpr uint32_t MaskOf(const CfgWordField& f) { return (1u << f.width) - 1; }

uint32_t PackCfgWord(const QVDRV_Profile_t& p) {
  uint32_t word = 0;
  for (const CfgWordField& f : kCfgWordFields) {
    // The complement also sets the bits above the field, which the mask then drops:
    // ReportsOnConnect 1 sends 0 in bit 17, and 0 sends 1. Values too wide for their field lose
    // their high bits, so a MicLevel of 9 goes out as 1.
    const uint32_t value = f.inverted ? ~uint32_t(Bytes(p)[f.at]) : Bytes(p)[f.at];
    word |= (value & MaskOf(f)) << f.shift;
  }
  return word;
}

void UnpackCfgWord(uint32_t w, QVDRV_Profile_t& p) {
  for (const CfgWordField& f : kCfgWordFields) {
    const uint32_t bits = f.inverted ? ~w >> f.shift : w >> f.shift;
    // Replaces the whole profile byte, so bits above the field's width end up 0.
    Bytes(p)[f.at] = uint8_t(bits & MaskOf(f));
  }
}

// --- texts ---

size_t TextLength(const QVDRV_Profile_t& p, const Field& f) {
  return StrNLen(reinterpret_cast<const char*>(Bytes(p) + f.field), f.fieldWidth);
}

// The characters a text field keeps through a write.
size_t TextCapacity(const Field& f) {
  const size_t room = f.width < f.fieldWidth ? f.width : f.fieldWidth;
  // The last byte is lost to the terminator only when the slot reaches the end of the field: a
  // 32-byte field keeps 31 characters in a 32-byte slot, but 16 in a 16-byte slot.
  return (f.text & profile_wire::kTermPack) && room == f.fieldWidth ? room - 1 : room;
}

void PackText(uint8_t* out, QVDRV_Profile_t& p, const Field& f) {
  uint8_t* field = Bytes(p) + f.field;
  // Changes the profile itself, and before the copy, so that the wire and the profile hold the
  // same text.
  if (f.text & profile_wire::kTermPack) field[f.fieldWidth - 1] = 0;
  std::memset(out, 0, f.width);
  std::memcpy(out, field, f.width < f.fieldWidth ? f.width : f.fieldWidth);
}

void UnpackText(const uint8_t* in, QVDRV_Profile_t& p, const Field& f) {
  uint8_t* field = Bytes(p) + f.field;
  std::memset(field, 0, f.fieldWidth);
  const size_t room = f.width < f.fieldWidth ? f.width : f.fieldWidth;
  size_t n = room;
  // Without kFullSlot the copy stops at the first zero, so bytes after the terminator in the slot
  // never reach the profile.
  if (!(f.text & profile_wire::kFullSlot)) n = StrNLen(reinterpret_cast<const char*>(in), room);
  std::memcpy(field, in, n);
  // Has to follow the copy, which can fill the field up to its last byte.
  if (f.text & profile_wire::kTermUnpack) field[f.fieldWidth - 1] = 0;
}

// An empty server text goes out as 0.0.0.0; anything else must be dotted IPv4.
bool ServerIsIpv4OrEmpty(const QVDRV_Profile_t& p, uint32_t& address) {
  // ServerText may fill its array with no terminator, so it is parsed from a copy one byte longer.
  char text[sizeof p.ServerText + 1];
  std::memcpy(text, p.ServerText, sizeof p.ServerText);
  text[sizeof p.ServerText] = 0;
  address = 0;
  return text[0] == 0 || ParseIpText(text, address);
}

void UnpackIpText(const uint8_t* in, QVDRV_Profile_t& p) {
  std::memset(p.ServerText, 0, sizeof p.ServerText);
  char* cursor = p.ServerText;
  for (int i = 0; i < 4; ++i) {
    if (i) *cursor++ = '.';
    cursor = ByteToDec(cursor, in[i]);
  }
}

// --- one field ---

void PackField(uint8_t* out, QVDRV_Profile_t& p, const Field& f) {
  const uint8_t* field = Bytes(p) + f.field;
  switch (f.kind) {
    case Kind::Byte: *out = *field; break;
    case Kind::Num16: PutBe16(out, GetLe16(field)); break;
    case Kind::Num32: PutBe32(out, GetLe32(field)); break;
    // The profile stores numbers low byte first, so the first byte is the low one: 300 (0x012C)
    // goes out as 0x2C, which is 44.
    case Kind::Low8Of16:
    case Kind::Low8Of32: *out = *field; break;
    case Kind::Low16Of32: PutBe16(out, GetLe32(field)); break;
    case Kind::Raw: std::memcpy(out, field, f.width); break;
    case Kind::Text: PackText(out, p, f); break;
    case Kind::IpText: {
      uint32_t address = 0;
      // The result can be ignored because PackProfil has already run CheckProfilPack, which
      // refuses any text that fails here.
      ServerIsIpv4OrEmpty(p, address);
      PutBe32(out, address);
      break;
    }
    case Kind::CfgWord: PutBe32(out, PackCfgWord(p)); break;
    case Kind::CfgWordT0: PutBe32(out, PackCfgWordT0(p)); break;
    // Nothing is written, so the slot keeps the zeros PackProfil put there.
    case Kind::Zero:
    case Kind::Marker: break;
  }
}

void UnpackField(const uint8_t* in, QVDRV_Profile_t& p, const Field& f) {
  uint8_t* field = Bytes(p) + f.field;
  switch (f.kind) {
    case Kind::Byte: *field = *in; break;
    case Kind::Num16: PutLe16(field, GetBe16(in)); break;
    case Kind::Num32: PutLe32(field, GetBe32(in)); break;
    // Writes the full width, so the high bytes that the wire does not carry become 0.
    case Kind::Low8Of16: PutLe16(field, *in); break;
    case Kind::Low8Of32: PutLe32(field, *in); break;
    case Kind::Low16Of32: PutLe32(field, GetBe16(in)); break;
    case Kind::Raw: std::memcpy(field, in, f.width); break;
    case Kind::Text: UnpackText(in, p, f); break;
    case Kind::IpText: UnpackIpText(in, p); break;
    case Kind::CfgWord: UnpackCfgWord(GetBe32(in), p); break;
    case Kind::CfgWordT0: UnpackCfgWordT0(GetBe32(in), p); break;
    // Zero and Marker set the profile without reading the received bytes.
    case Kind::Zero: std::memset(field, 0, f.fieldWidth); break;
    case Kind::Marker: p.ExtMarker = kExtMarkerValid; break;
  }
}

// --- whole parts ---

bool PackClearsSensorPolling(uint8_t effType) { return effType == kDevTypeOldest || effType == kDevTypeGsm3; }

void NormaliseFlags(QVDRV_Profile_t& profile, uint8_t effType) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  if (PackClearsSensorPolling(effType)) flags.SensorPolling = 0;
  FlagsToProfile(flags, profile);
}

// Calls copy(offset, width) for each run of profile bytes that a layout fills.
template <typename Copy>
void ForEachCarried(const Layout& layout, Copy copy) {
  // Covers whole fields as UnpackField writes them, including Zero and Marker, whereas MarkCarried
  // counts only bits that packing sends.
  ForEachField(layout, [&](const Field& f, size_t) {
    switch (f.kind) {
      case Kind::CfgWord:
        for (const CfgWordField& word : kCfgWordFields) copy(word.at, 1);
        break;
      case Kind::CfgWordT0:  // AnswerRing .. EchoMode
        // Relies on the member order in QVDRV_Profile_t: everything from AnswerRing up to, but not
        // including, VoicePhoneIntl counts as filled.
        copy(offsetof(QVDRV_Profile_t, AnswerRing),
             offsetof(QVDRV_Profile_t, VoicePhoneIntl) - offsetof(QVDRV_Profile_t, AnswerRing));
        break;
      case Kind::Marker: copy(f.field, sizeof(QVDRV_Profile_t::ExtMarker)); break;
      default: copy(f.field, f.fieldWidth); break;
    }
  });
}

// Sets in bits the profile bits that the packer of a layout moves to the wire.
void MarkCarried(const Layout& layout, uint8_t* bits) {
  // Bits are only ever set here, so the marks of both parts add up in one array that the caller
  // has cleared first.
  const auto mark = [&](size_t at, size_t width) { std::memset(bits + at, 0xFF, width); };
  ForEachField(layout, [&](const Field& f, size_t) {
    switch (f.kind) {
      case Kind::Low8Of16:
      case Kind::Low8Of32: mark(f.field, 1); break;
      case Kind::Low16Of32: mark(f.field, 2); break;
      // Leaves out the characters that packing cuts off and the final byte it forces to 0.
      case Kind::Text: mark(f.field, TextCapacity(f)); break;
      case Kind::CfgWord:
        for (const CfgWordField& word : kCfgWordFields) bits[word.at] |= static_cast<uint8_t>(MaskOf(word));
        break;
      case Kind::CfgWordT0: {
        // The bits whose flip changes the word.
        QVDRV_Profile_t p{};
        // Each profile bit is set alone in a zeroed profile and the word compared with this one.
        // This finds a bit only if it changes the word by itself, a property PackCfgWordT0 has to
        // keep.
        const uint32_t none = PackCfgWordT0(p);
        for (size_t i = 0; i < sizeof p; ++i)
          for (unsigned bit = 0; bit < 8; ++bit) {
            Bytes(p)[i] = static_cast<uint8_t>(1u << bit);
            if (PackCfgWordT0(p) != none) bits[i] |= static_cast<uint8_t>(1u << bit);
            Bytes(p)[i] = 0;
          }
        break;
      }
      case Kind::Zero:
      case Kind::Marker: break;
      default: mark(f.field, f.fieldWidth); break;
    }
  });
}

// Resets the fields of one part to their defaults, except those that the
// other part's layout carries: they are that part's to fill (the ST model's
// part 1 carries fields of the part 2 defaults, most part-2 layouts Pin1),
// whichever part arrives first.
void ResetPartDefaults(QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion) {
  // The defaults overwrite fields that the other part may already have delivered, such as Pin1, so
  // their old values are saved here and copied back below.
  const QVDRV_Profile_t before = profile;
  if (part == 1)
    SetDefaultProfil1(profile);
  else
    SetDefaultProfil2(profile);
  // 3 - part turns 1 into 2 and 2 into 1.
  const Choice other = profile_wire::ChooseLayout(3 - part, effType, fwVersion);
  if (!other.layout) return;
  ForEachCarried(*other.layout,
                 [&](size_t at, size_t width) { std::memcpy(Bytes(profile) + at, Bytes(before) + at, width); });
}

// Camera input IN1, resolution, sending and period of both cameras.
void ResetCameras(QVDRV_Profile_t& profile) {
  // Goes through the flag record so that the other flags sharing these words, such as Cam1In2 and
  // Cam1In3, keep their values.
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  flags.Cam1In1 = 0;
  flags.Cam1Resolution = 0;
  flags.Cam1Send = 0;
  flags.Cam1Period = 0;
  flags.Cam2In1 = 0;
  flags.Cam2Resolution = 0;
  flags.Cam2Send = 0;
  flags.Cam2Period = 0;
  FlagsToProfile(flags, profile);
}

}  // namespace

uint16_t ProfilPart1Size(uint8_t effType, uint32_t fwVersion) {
  return profile_wire::ChooseLayout(1, effType, fwVersion).size;
}

uint16_t ProfilPart2Size(uint8_t effType, uint32_t fwVersion) {
  return profile_wire::ChooseLayout(2, effType, fwVersion).size;
}

const char* ProfilLayoutName(int part, uint8_t effType, uint32_t fwVersion) {
  const Choice choice = profile_wire::ChooseLayout(part, effType, fwVersion);
  return choice.layout ? choice.layout->name : nullptr;
}

ProfilPackCheck CheckProfilPack(const QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion) {
  const Choice choice = profile_wire::ChooseLayout(part, effType, fwVersion);
  if (!choice.layout) return ProfilPackCheck::NoLayout;
  ProfilPackCheck result = ProfilPackCheck::Ok;
  ForEachField(*choice.layout, [&](const Field& f, size_t) {
    // The walk cannot be stopped early, so later visits do nothing and the first failure in layout
    // order is reported.
    if (result != ProfilPackCheck::Ok) return;
    uint32_t address;
    if (f.kind == Kind::IpText && !ServerIsIpv4OrEmpty(profile, address)) result = ProfilPackCheck::ServerNotIpv4;
    // Only credentials are refused for length; other texts are cut to fit. An unterminated 32-byte
    // login in a 32-byte slot has length 32 against a capacity of 31 and fails.
    if (f.kind == Kind::Text && (f.text & profile_wire::kCredential) && TextLength(profile, f) > TextCapacity(f))
      result = ProfilPackCheck::CredentialTooLong;
  });
  return result;
}

void ProfilCarriedBits(QVDRV_CarriedBits_t& carried, uint8_t effType, uint32_t fwVersion) {
  std::memset(carried.Bits, 0, sizeof carried.Bits);
  for (int part = 1; part <= 2; ++part) {
    const Choice choice = profile_wire::ChooseLayout(part, effType, fwVersion);
    if (choice.layout) MarkCarried(*choice.layout, carried.Bits);
  }
  if (!PackClearsSensorPolling(effType)) return;
  QVDRV_Flags_t polling{};
  polling.SensorPolling = 1;
  // Finds where SensorPolling lies by writing a record with only that flag set into an empty
  // profile, so the position stays defined by the flag links alone.
  QVDRV_Profile_t cleared{};
  FlagsToProfile(polling, cleared);
  for (size_t i = 0; i < sizeof carried.Bits; ++i) carried.Bits[i] &= static_cast<uint8_t>(~Bytes(cleared)[i]);
}

// marked serves as a bit mask over the profile's bytes, not as a set of values.
bool CarriesAnyOf(const QVDRV_CarriedBits_t& carried, const QVDRV_Profile_t& marked) {
  for (size_t i = 0; i < sizeof carried.Bits; ++i)
    if (carried.Bits[i] & Bytes(marked)[i]) return true;
  return false;
}

size_t PackProfil(uint8_t* out, size_t room, QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion) {
  const Choice choice = profile_wire::ChooseLayout(part, effType, fwVersion);
  if (!out || !choice.layout || room < choice.size) return 0;
  // Comes before anything is written, so a refusal leaves both out and the profile as they were.
  if (CheckProfilPack(profile, part, effType, fwVersion) != ProfilPackCheck::Ok) return 0;
  // Must precede the field copies, which read the flag words straight from the profile.
  NormaliseFlags(profile, effType);
  std::memset(out, 0, choice.size);
  ForEachField(*choice.layout, [&](const Field& f, size_t at) { PackField(out + at, profile, f); });
  return choice.size;
}

size_t UnpackProfil(QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion, const uint8_t* data,
                    size_t length) {
  const Choice choice = profile_wire::ChooseLayout(part, effType, fwVersion);
  // Longer data is accepted and the excess ignored. The test precedes the reset so that short data
  // cannot wipe the profile.
  if (!data || !choice.layout || length < choice.size) return 0;
  ResetPartDefaults(profile, part, effType, fwVersion);
  ForEachField(*choice.layout, [&](const Field& f, size_t at) { UnpackField(data + at, profile, f); });
  // Runs after the fill, since received flag words would otherwise overwrite the zeros. The camera
  // periods end at 0, not at their default of 30.
  if (choice.layout->post == profile_wire::kCameraReset) ResetCameras(profile);
  return choice.size;
}

}  // namespace qv
