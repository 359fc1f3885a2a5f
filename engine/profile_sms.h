// Page forms of the SMS event masks and the SMS settings word.
#pragma once
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// Byte 0 = mask bits 0..7; byte 1 bits 0..5 = mask bits 8..13; byte 1
// bits 6..7 belong to the page.
struct SmsMaskForm {
  uint8_t Bytes[2];
};
static_assert(sizeof(SmsMaskForm) == 2);

// Bits 0..6 of byte 0, 1, 2 = SmsCfg bits 0..6, 18..24, 25..31; bit 7 of
// each byte belongs to the page.
struct SmsCfgForm {
  uint8_t Bytes[3];
};
static_assert(sizeof(SmsCfgForm) == 3);

// Mask bits 0..13 into the form; form byte 1 bits 6..7 are kept.
void PackSmsMask(uint16_t word, SmsMaskForm& form);
// Mask bits 0..13 from the form; the word's bits 14..15 are kept.
uint16_t UnpackSmsMask(uint16_t word, const SmsMaskForm& form);
void ProfileToSmsMask1(SmsMaskForm& form, const QVDRV_Profile_t& profile);
void ProfileToSmsMask2(SmsMaskForm& form, const QVDRV_Profile_t& profile);
void SmsMask1ToProfile(const SmsMaskForm& form, QVDRV_Profile_t& profile);
void SmsMask2ToProfile(const SmsMaskForm& form, QVDRV_Profile_t& profile);

// Bits 0..6 of each form byte from SmsCfg; bit 7 is kept.
void ProfileToSmsCfg(SmsCfgForm& form, const QVDRV_Profile_t& profile);
// SmsCfg anew from the form; bits 7..17 become 0.
void SmsCfgToProfile(const SmsCfgForm& form, QVDRV_Profile_t& profile);

}  // namespace qv
