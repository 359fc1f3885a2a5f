/*
 * Reads and writes fixed-width text fields of the profile, and checks the server address before it
 * is stored. Setters test everything first, then clear the whole field and copy, so a refused text
 * changes nothing and a shorter one leaves no tail of its predecessor. Connection fields may be
 * filled to the last byte without a terminator, so reading them is bounded by the width.
 * ParseTagNumber is a separate helper that works on plain text.
 */
#include "engine/profile_text.h"

#include <cstring>

namespace qv {
namespace {

constexpr size_t kServerTextWidth = sizeof(QVDRV_Profile_t::ServerText);
constexpr size_t kLoginSlot = 18;       // login and password slots on the wire
constexpr size_t kLoginSlotType0 = 20;  // ... of the device type 0 layout

// Field, width and limit all go through this mapping, so a kind out of range, negative ones
// included, is treated as the password by all three.
int NormalKind(int kind) { return kind >= kConnApn && kind <= kConnWifiText ? kind : kConnPassword; }

char* Field(int kind, QVDRV_Profile_t& p, int set) {
  const bool one = set == 1;
  switch (NormalKind(kind)) {
    case kConnApn: return one ? p.Apn1 : p.Apn2;
    case kConnLogin: return one ? p.Login1 : p.Login2;
    case kConnSsid: return one ? p.Ssid1 : p.Ssid2;
    case kConnWifiKey: return one ? p.WifiKey1 : p.WifiKey2;
    case kConnWifiText: return p.WifiText;
    default: return one ? p.Password1 : p.Password2;
  }
}

const char* Field(int kind, const QVDRV_Profile_t& p, int set) {
  // The cast just reuses the selection above; nothing is written, and the result is const again.
  return Field(kind, const_cast<QVDRV_Profile_t&>(p), set);
}

bool SetConnText(int kind, int set, QVDRV_Profile_t& profile, const char* text, uint8_t devType) {
  const size_t n = text ? std::strlen(text) : 0;
  // Only set 1 insists on an APN; for the other kinds an empty text clears the field.
  if (NormalKind(kind) == kConnApn && set == 1 && n == 0) return false;
  if (n > ConnTextLimit(kind, set, devType)) return false;
  char* field = Field(kind, profile, set);
  std::memset(field, 0, ConnTextWidth(kind));
  // The test also keeps a null text, which counts as length 0, away from memcpy.
  if (n) std::memcpy(field, text, n);
  return true;
}

void GetConnText(int kind, int set, const QVDRV_Profile_t& profile, char* text) {
  if (!text) return;
  const char* field = Field(kind, profile, set);
  const size_t width = ConnTextWidth(kind);
  size_t n = 0;
  while (n < width && field[n]) ++n;
  std::memcpy(text, field, n);
  text[n] = 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Four groups of 1..3 digits, each at most 255, joined by single dots.
bool IsDottedQuad(const char* text, size_t n) {
  // Expects digits and dots only, since any other character would be skipped as if it were a dot;
  // CheckIpText makes sure of that. The loop runs once more at i == n, so the empty group behind a
  // trailing dot, as in "1.2.3.", is refused.
  int groups = 0;
  size_t i = 0;
  while (i <= n) {
    unsigned value = 0;
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
      value = value * 10 + unsigned(text[i] - '0');
      ++digits, ++i;
      if (digits > 3) return false;
    }
    if (digits == 0 || value > 255) return false;
    ++groups;
    if (i == n) break;
    ++i;  // the dot
  }
  return groups == 4;
}

}  // namespace

size_t ConnTextWidth(int kind) {
  switch (NormalKind(kind)) {
    case kConnApn:
    case kConnSsid: return 32;
    default: return 20;
  }
}

size_t ConnTextLimit(int kind, int set, uint8_t devType) {
  switch (NormalKind(kind)) {
    case kConnApn:
    case kConnSsid: return 32;
    case kConnWifiKey:
    case kConnWifiText: return 19;  // the writer terminates the field in its last byte
    // Both limits are below or at 19, less than the 20-byte profile field: the wire slot decides.
    // Type 0 gives one byte of its 20 to a terminator, while the 18-byte slot may be filled
    // completely.
    default: return set == 1 && devType == 0 ? kLoginSlotType0 - 1 : kLoginSlot;
  }
}

bool SetConn1Text(int kind, QVDRV_Profile_t& profile, const char* text, uint8_t devType) {
  return SetConnText(kind, 1, profile, text, devType);
}

bool SetConn2Text(int kind, QVDRV_Profile_t& profile, const char* text, uint8_t devType) {
  return SetConnText(kind, 2, profile, text, devType);
}

void GetConn1Text(int kind, const QVDRV_Profile_t& profile, char* text) { GetConnText(kind, 1, profile, text); }
void GetConn2Text(int kind, const QVDRV_Profile_t& profile, char* text) { GetConnText(kind, 2, profile, text); }

int CheckIpText(const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n >= kServerTextWidth) return -1;
  if (n == 0) return 1;
  int dots = 0;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '.') {
      if (++dots == 4) return 0;
    } else if (!IsDigit(text[i])) {
      return 0;
    }
  }
  return IsDottedQuad(text, n) ? 1 : -1;
}

bool SetServerText(QVDRV_Profile_t& profile, const char* text) {
  // Domain names pass as well as IPv4, and an empty or null text clears the address.
  if (CheckIpText(text) < 0) return false;
  std::memset(profile.ServerText, 0, kServerTextWidth);
  if (text) std::memcpy(profile.ServerText, text, std::strlen(text));
  return true;
}

void GetServerText(const QVDRV_Profile_t& profile, char* text) {
  if (!text) return;
  std::memcpy(text, profile.ServerText, kServerTextWidth);
  // Ends the text even when the stored field has no zero byte.
  text[kServerTextWidth - 1] = 0;
}

uint32_t ParseTagNumber(const char* text, const char* tag) {
  if (!text || !tag || !*tag) return 0;
  const char* at = std::strstr(text, tag);
  if (!at) return 0;
  uint32_t value = 0;
  // Stops at the first character that is not a digit, so "N:12x" with tag "N:" gives 12. Later
  // occurrences of the tag are not tried: "N:x N:5" gives 0.
  for (const char* p = at + std::strlen(tag); IsDigit(*p); ++p) value = value * 10 + uint32_t(*p - '0');
  return value;
}

}  // namespace qv
