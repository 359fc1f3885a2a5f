/*
 * Puts profile and server address answers into the device's profile record. Both parsers return
 * the position behind their item, or null when it cannot be read.
 */
#include "engine/parse_profile.h"

#include <cstring>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/context.h"
#include "engine/memtext.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"

namespace qv {
namespace {

// One flag byte, four address bytes and a two-byte port; the longer form has 20 bytes of text in
// place of the address.
constexpr size_t kIpAnswerT0 = 7;
constexpr size_t kIpAnswer = 23;
constexpr size_t kServerChars = sizeof(QVDRV_Profile_t::ServerText);

void DottedQuad(char (&out)[kServerChars], const uint8_t* ip) {
  // The cleared area supplies the terminating zero; the longest address takes 15 characters.
  std::memset(out, 0, sizeof out);
  char* p = out;
  for (int i = 0; i < 4; ++i) {
    if (i) *p++ = '.';
    p = ByteToDec(p, ip[i]);
  }
}

}  // namespace

const uint8_t* ParseProfil(QVDRV_Device_t& device, uint8_t code, uint8_t devType, const uint8_t* data, size_t length) {
  const int part = code == GetProfil1 ? 1 : 2;
  const uint8_t eff = EffectiveDevType(devType, device.HwInfo);
  const size_t used = UnpackProfil(device.Profile, part, eff, device.HwInfo.FwVersion, data, length);
  return used ? data + used : nullptr;
}

const uint8_t* ParseGetIp(const uint8_t* data, QVDRV_Device_t& device, size_t length, uint8_t devType) {
  const size_t size = devType == 0 ? kIpAnswerT0 : kIpAnswer;
  if (!data || length < size) return nullptr;
  QVDRV_Profile_t& profile = device.Profile;
  QVDRV_Flags_t flags{};
  // The profile is unpacked, changed and packed again so that only the navigation system, from the
  // low two bits, is replaced.
  ProfileToFlags(flags, profile);
  flags.NavSystem = data[0] & 0x03;
  FlagsToProfile(flags, profile);
  if (devType == 0) {
    DottedQuad(profile.ServerText, data + 1);
  } else {
    std::memcpy(profile.ServerText, data + 1, kServerChars);
    // Ends the text even when the sender filled the whole field.
    profile.ServerText[kServerChars - 1] = 0;
  }
  profile.ServerPort = GetBe16(data + size - 2);
  return data + size;
}

}  // namespace qv
