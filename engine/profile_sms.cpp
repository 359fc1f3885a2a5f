/*
 * Splits the SMS words of the profile into bytes for a page and joins them again. Each step masks
 * its input, so the bits a page keeps in its bytes never reach the profile, and filling a form
 * leaves them in place.
 */
#include "engine/profile_sms.h"

namespace qv {

void PackSmsMask(uint16_t word, SmsMaskForm& form) {
  form.Bytes[0] = uint8_t(word);
  form.Bytes[1] = uint8_t((form.Bytes[1] & 0xC0) | ((word >> 8) & 0x3F));
}

// The old word is a parameter because its top two bits have no place in the form. Old word 0xC000
// with bytes 0x05 and 0x2A gives 0xEA05.
uint16_t UnpackSmsMask(uint16_t word, const SmsMaskForm& form) {
  return uint16_t((word & 0xC000) | (form.Bytes[1] & 0x3F) << 8 | form.Bytes[0]);
}

void ProfileToSmsMask1(SmsMaskForm& form, const QVDRV_Profile_t& profile) { PackSmsMask(profile.SmsMask1, form); }
void ProfileToSmsMask2(SmsMaskForm& form, const QVDRV_Profile_t& profile) { PackSmsMask(profile.SmsMask2, form); }
void SmsMask1ToProfile(const SmsMaskForm& form, QVDRV_Profile_t& profile) {
  profile.SmsMask1 = UnpackSmsMask(profile.SmsMask1, form);
}
void SmsMask2ToProfile(const SmsMaskForm& form, QVDRV_Profile_t& profile) {
  profile.SmsMask2 = UnpackSmsMask(profile.SmsMask2, form);
}

void ProfileToSmsCfg(SmsCfgForm& form, const QVDRV_Profile_t& profile) {
  const uint32_t w = profile.SmsCfg;
  // Bits 7..17 are passed over. SmsCfg 0x06080003 gives the parts 3, 2 and 3.
  const uint8_t parts[3] = {uint8_t(w & 0x7F), uint8_t((w >> 18) & 0x7F), uint8_t((w >> 25) & 0x7F)};
  for (int i = 0; i < 3; ++i) form.Bytes[i] = uint8_t((form.Bytes[i] & 0x80) | parts[i]);
}

void SmsCfgToProfile(const SmsCfgForm& form, QVDRV_Profile_t& profile) {
  profile.SmsCfg = uint32_t(form.Bytes[0] & 0x7F) | uint32_t(form.Bytes[1] & 0x7F) << 18 |
                   uint32_t(form.Bytes[2] & 0x7F) << 25;
}

}  // namespace qv
