// Which profile bits a write reaches the controller with, per type and
// firmware: the fields each layout moves, and a bit-by-bit check against
// what packing really sends.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/profile.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"

namespace qv {
namespace {

struct Case {
  uint8_t type;
  uint32_t fw;
  size_t at;     // profile byte
  uint8_t bits;  // of that byte
  bool carried;
  const char* what;
};

#define AT(field) offsetof(QVDRV_Profile_t, field)

const Case kCases[] = {
    // The ST layouts carry neither Flags288 nor Flags292 nor the field set,
    // but the ST flag words, the first SMS number and both SIM cards.
    {7, 105, AT(Flags288), 0xFF, false, "ST: Flags288"},
    {7, 107, AT(Flags292) + 1, 0xFF, false, "ST: Flags292"},
    {7, 107, AT(RptFieldSet) + 2, 0xFF, false, "ST: field set"},
    {7, 107, AT(Flags372), 0xFF, true, "ST: Flags372"},
    {7, 107, AT(Phone1), 0xFF, true, "ST: Phone1"},
    {7, 107, AT(Phone2), 0xFF, false, "ST: Phone2"},
    {7, 107, AT(VoicePhone), 0xFF, false, "ST: voice number"},
    {7, 107, AT(Apn2), 0xFF, true, "ST: Apn2"},
    // The second SIM card from firmware 104 of type 5 only.
    {5, 103, AT(Apn2), 0xFF, false, "5/103: Apn2"},
    {5, 104, AT(Apn2), 0xFF, true, "5/104: Apn2"},
    {5, 103, AT(BalanceText2), 0xFF, false, "5/103: BalanceText2"},
    {5, 104, AT(BalanceText2), 0xFF, true, "5/104: BalanceText2"},
    {3, 112, AT(Pin2), 0xFF, false, "3/112: Pin2"},
    // A login slot of 18 bytes leaves the field's last two out.
    {3, 104, AT(Login1) + 17, 0xFF, true, "3/104: login byte 17"},
    {3, 104, AT(Login1) + 18, 0xFF, false, "3/104: login byte 18"},
    // The settings word takes three bits of the ring count.
    {4, 105, AT(AnswerRing), 0x07, true, "4/105: ring bits 0..2"},
    {4, 105, AT(AnswerRing), 0xF8, false, "4/105: ring bits 3..7"},
    {7, 107, AT(ReportsOnConnect), 0x01, true, "ST: reports on connect"},
    // Packing clears SensorPolling (Flags292 bit 9) on types 0 and 3 only.
    {3, 104, AT(Flags292) + 1, 0x02, false, "3/104: SensorPolling"},
    {3, 104, AT(Flags292) + 1, 0x01, true, "3/104: Flags292 bit 8"},
    {4, 105, AT(Flags292) + 1, 0x02, true, "4/105: SensorPolling"},
    // The oldest model sends one byte of the field set.
    {0, 102, AT(RptFieldSet), 0xFF, true, "0: field set byte 0"},
    {0, 102, AT(RptFieldSet) + 1, 0xFF, false, "0: field set byte 1"},
    // The outputs' conditions and the auxiliary server come with later parts.
    {4, 105, AT(OutCondWord), 0xFF, false, "4/105: conditions"},
    {4, 201, AT(OutCondWord), 0xFF, true, "4/201: conditions"},
    {4, 206, AT(AuxServerIp), 0xFF, false, "4/206: aux server"},
    {4, 207, AT(AuxServerIp), 0xFF, true, "4/207: aux server"},
    // Device code 10: the low half of the PINs and the extension word.
    {10, 309, AT(Pin1) + 1, 0xFF, true, "10: PIN low half"},
    {10, 309, AT(Pin1) + 2, 0xFF, false, "10: PIN high half"},
    {10, 309, AT(ExtFlags), 0xFF, true, "10: ExtFlags"},
    {10, 309, AT(Flags288), 0xFF, false, "10: Flags288"},
    {9, 104, AT(Apn1), 0xFF, false, "9: Apn1"},
    {9, 104, AT(ServerPort), 0xFF, true, "9: server port"},
    // No layout, nothing carried.
    {1, 104, AT(ServerPort), 0xFF, false, "1: server port"},
};

#undef AT

TEST(ProfileCarried, FieldsOfTheLayouts) {
  for (const Case& c : kCases) {
    QVDRV_CarriedBits_t carried;
    ProfilCarriedBits(carried, c.type, c.fw);
    EXPECT_EQ((carried.Bits[c.at] & c.bits) == c.bits, c.carried) << c.what;
    EXPECT_EQ((carried.Bits[c.at] & c.bits) != 0, c.carried) << c.what;
    QVDRV_Profile_t marked{};
    reinterpret_cast<uint8_t*>(&marked)[c.at] = c.bits;
    EXPECT_EQ(CarriesAnyOf(carried, marked), c.carried) << c.what;
  }
}

std::vector<uint8_t> Parts(QVDRV_Profile_t p, uint8_t type, uint32_t fw) {
  std::vector<uint8_t> out(2048);
  const size_t n1 = PackProfil(out.data(), 1024, p, 1, type, fw);
  const size_t n2 = PackProfil(out.data() + 1024, 1024, p, 2, type, fw);
  out.resize(1024 + n2);
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(n1), out.begin() + 1024);
  return out;
}

// A bit is carried exactly when flipping it changes what packing sends. The
// oldest model's server text is left out: it goes as the address its text
// parses to, so a single flipped bit makes most texts no address at all.
TEST(ProfileCarried, EveryBitAsPackingSendsIt) {
  // One firmware of every row of the layout choice.
  const std::pair<uint8_t, uint32_t> layouts[] = {
      {0, 102}, {3, 102}, {3, 103}, {3, 112}, {4, 102}, {4, 105}, {4, 106},  {4, 202},  {4, 207},  {5, 102},
      {5, 103}, {5, 104}, {6, 108}, {7, 107}, {8, 100}, {9, 104}, {10, 301}, {10, 302}, {10, 309},
  };
  for (const auto& [type, fw] : layouts) {
    QVDRV_Profile_t base{};
    if (type == 10) base.ExtMarker = kExtMarkerValid;  // as a read of that type leaves it
    const std::vector<uint8_t> sent = Parts(base, type, fw);
    QVDRV_CarriedBits_t carried;
    ProfilCarriedBits(carried, type, fw);
    std::string wrong;
    for (size_t at = 0; at < sizeof(QVDRV_Profile_t); ++at) {
      if (type == 0 && at >= offsetof(QVDRV_Profile_t, ServerText) &&
          at < offsetof(QVDRV_Profile_t, ServerText) + sizeof base.ServerText)
        continue;
      for (int bit = 0; bit < 8; ++bit) {
        QVDRV_Profile_t flipped = base;
        reinterpret_cast<uint8_t*>(&flipped)[at] ^= static_cast<uint8_t>(1u << bit);
        const bool changes = Parts(flipped, type, fw) != sent;
        if (changes != ((carried.Bits[at] >> bit & 1) != 0))
          wrong += " " + std::to_string(at) + "." + std::to_string(bit) + (changes ? "+" : "-");
      }
    }
    EXPECT_EQ(wrong, "") << "type " << int(type) << " firmware " << fw
                         << " (+ sent but not carried, - carried but not sent)";
  }
}

}  // namespace
}  // namespace qv
