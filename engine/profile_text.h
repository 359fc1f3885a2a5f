// The profile's connection texts and the main server address text.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// Text kinds of the two connection sets (SIM or access point 1 and 2).
enum ConnTextKind : int {
  kConnApn = 0,
  kConnLogin = 1,
  kConnPassword = 2,  // also every kind above 5
  kConnSsid = 3,
  kConnWifiKey = 4,
  kConnWifiText = 5,  // the same field in both sets
};

inline constexpr uint8_t kAnyDevType = 255;
inline constexpr size_t kConnTextRoom = 33;    // the widest field and a terminator
inline constexpr size_t kServerTextRoom = 20;  // 19 characters and a terminator

// Width of the profile field of a kind.
size_t ConnTextWidth(int kind);
// Longest text of a kind that every write keeps whole: login and password
// 18 characters (19 on device type 0, set 1 only), WiFi key and text 19,
// APN and SSID 32. devType kAnyDevType takes the limit of every model.
size_t ConnTextLimit(int kind, int set, uint8_t devType = kAnyDevType);

// Stores a text of set 1 zero-padded; fails (field unchanged) on an empty
// APN or a text above ConnTextLimit.
bool SetConn1Text(int kind, QVDRV_Profile_t& profile, const char* text, uint8_t devType = kAnyDevType);
// The same for set 2; an empty APN is accepted.
bool SetConn2Text(int kind, QVDRV_Profile_t& profile, const char* text, uint8_t devType = kAnyDevType);
// The field up to its first zero byte or its width, terminated; text holds
// kConnTextRoom.
void GetConn1Text(int kind, const QVDRV_Profile_t& profile, char* text);
void GetConn2Text(int kind, const QVDRV_Profile_t& profile, char* text);

// Classifies a server address: 1 dotted IPv4 (or empty), 0 a domain name,
// -1 invalid (20 characters or more, or digits and dots that are no IPv4).
int CheckIpText(const char* text);
// Stores ServerText zero-padded; fails (unchanged) when CheckIpText gives -1.
bool SetServerText(QVDRV_Profile_t& profile, const char* text);
// ServerText, at most 19 characters, terminated; text holds kServerTextRoom.
void GetServerText(const QVDRV_Profile_t& profile, char* text);

// The decimal digits right behind the first occurrence of tag, as a number
// (wrapping); 0 when the tag is absent or no digit follows.
uint32_t ParseTagNumber(const char* text, const char* tag);

}  // namespace qv
