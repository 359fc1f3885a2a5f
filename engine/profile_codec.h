// The two wire parts of the profile, per device type and firmware.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// Part sizes for the effective device type; 0 when the type has no layout
// (codes 1, 2, 255 and above 10).
uint16_t ProfilPart1Size(uint8_t effType, uint32_t fwVersion);
uint16_t ProfilPart2Size(uint8_t effType, uint32_t fwVersion);

// Why a part cannot be packed from a profile.
enum class ProfilPackCheck : uint8_t {
  Ok,
  NoLayout,           // the device type has no layout, or part is not 1 or 2
  ServerNotIpv4,      // device type 0 carries the server as an IPv4 address only
  CredentialTooLong,  // a login, password or WiFi key longer than its wire slot keeps
};
ProfilPackCheck CheckProfilPack(const QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion);

// Packs part 1 or 2 of the profile into out (room bytes). Returns the part
// size, 0 when room is short or CheckProfilPack refuses (profile unchanged).
// Before packing it normalises the profile in place: the flag words are
// rewritten through the flag record (SensorPolling cleared for types 0 and
// 3) and the last byte of each login, password, WiFi key, WiFi text and
// balance text is set to 0. Bytes of the part beyond its layout are zero.
size_t PackProfil(uint8_t* out, size_t room, QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion);

// Unpacks part 1 or 2 received from a controller. When length holds the part
// size, the part's fields are first reset to their defaults (but for those
// that the other part's layout carries), then filled from data; returns the
// part size. Returns 0 and changes nothing when the data is
// short or the type has no layout.
size_t UnpackProfil(QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fwVersion, const uint8_t* data,
                    size_t length);

// The profile bits a write to a controller of this type and firmware can
// change: a bit of Bits is set when that bit of the profile byte reaches the
// wire in part 1 or 2 (all clear for a type without layouts). Bits that the
// packing clears first (SensorPolling on types 0 and 3) are not carried.
struct QVDRV_CarriedBits_t {
  uint8_t Bits[sizeof(QVDRV_Profile_t)];
};
void ProfilCarriedBits(QVDRV_CarriedBits_t& carried, uint8_t effType, uint32_t fwVersion);
// True when a bit set in marked is carried.
bool CarriesAnyOf(const QVDRV_CarriedBits_t& carried, const QVDRV_Profile_t& marked);

// The name of the layout of a part ("P2-E"), or null; for logs and tests.
const char* ProfilLayoutName(int part, uint8_t effType, uint32_t fwVersion);

}  // namespace qv
