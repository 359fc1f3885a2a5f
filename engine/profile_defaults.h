// The program's built-in profile values.
#pragma once
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// The configurable defaults: connection texts, keys and numbers that the
// program ships with. Every text must fit its profile field.
struct ProfileDefaults {
  const char* ServerText;
  const char* Apn;  // both SIM cards
  const char* Login;
  const char* Password;
  const char* Ssid1;
  const char* Ssid2;
  const char* WifiKey;  // both access points
  const char* WifiText;
  uint32_t WifiServerIp;
  const char* SmsCentre;  // Phone1 digits
};

extern const ProfileDefaults kBuiltInProfileDefaults;

// The fields of wire part 1 (connection, audio, WiFi).
void SetDefaultProfil1(QVDRV_Profile_t& profile, const ProfileDefaults& defaults = kBuiltInProfileDefaults);
// The fields of wire part 2 (SMS, recording, flags, ST tables); bits of the
// packed words that no view carries keep their values.
void SetDefaultProfil2(QVDRV_Profile_t& profile, const ProfileDefaults& defaults = kBuiltInProfileDefaults);
// Both parts: the built-in default profile.
void SetDefaultProfile(QVDRV_Profile_t& profile, const ProfileDefaults& defaults = kBuiltInProfileDefaults);

}  // namespace qv
