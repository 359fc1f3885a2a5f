#include "engine/profile_defaults.h"

#include <cstring>

#include "engine/memtext.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_phone.h"
#include "engine/profile_rpt_fields.h"
#include "engine/profile_sms.h"

namespace qv {

const ProfileDefaults kBuiltInProfileDefaults = {
    "127.0.0.1",        // ServerText: the local machine
    "internet.qzk.ru",  // Apn
    "qzk",              // Login
    "qzk",              // Password
    "SSID1",            // Ssid1
    "SSID2",            // Ssid2
    "tarvoqin",         // WifiKey
    "default",          // WifiText
    0x7F000001,         // WifiServerIp: 127.0.0.1
    "70000000000",      // SmsCentre
};

namespace {

template <size_t N>
void SetText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, StrNLen(text, N));
}

// Flag record values of the default profile; every other field is 0.
QVDRV_Flags_t DefaultFlags() {
  QVDRV_Flags_t f{};
  f.FreezeWhenStill = 1;
  f.EconomyBatch = 63;
  f.EconomyPeriod = 10;
  f.RfidSound = 1;
  f.RfidLight = 1;
  f.StopFilter = 2;  // 60 s
  f.KeepGprs = 1;
  f.SensorPolling = 1;
  f.TcpTimeout = 3;  // 10 minutes
  f.PanicInput = 3;  // none
  f.In2CondOut = 1;  // each condition switches its own output
  f.In3CondOut = 2;
  f.An2CondOut = 1;
  f.An3CondOut = 2;
  f.InCondValue1 = 1;
  f.InCondValue2 = 1;
  f.InCondValue3 = 1;
  f.AnCondLevel1 = 127;
  f.AnCondLevel2 = 127;
  f.AnCondLevel3 = 127;
  f.Cam1Period = 30;
  f.Cam2Period = 30;
  f.AuxSwitchCount = 199;  // after 200 reports
  f.AuxSwitchPeriod = 29;  // every 30 minutes
  f.St42 = 15;
  f.St47 = 199;
  f.St48 = 29;
  f.St50 = 30;
  f.St51 = 30;
  return f;
}

QVDRV_InputCfg_t DefaultInputCfg() {
  QVDRV_InputCfg_t c{};
  c.An1Average = 3;  // 3 seconds
  c.An2Average = 3;
  c.An3Average = 3;
  c.RecPeriodOn = 1;
  c.RecDistanceOn = 1;
  c.CourseDeltaOn = 1;
  c.SpeedDeltaOn = 1;
  c.St9 = 15;
  c.StAn1Average = 3;
  c.StAn2Average = 3;
  c.StAn3Average = 3;
  return c;
}

constexpr SmsCfgForm kDefaultSmsCfg = {{0x68, 0x0C, 0x0C}};

void WriteDefaultProfil1(QVDRV_Profile_t& p, const ProfileDefaults& d) {
  SetText(p.ServerText, d.ServerText);
  p.ServerPort = 0;
  p.GprsSession = 0;
  SetText(p.Apn1, d.Apn);
  SetText(p.Apn2, d.Apn);
  SetText(p.Login1, d.Login);
  SetText(p.Login2, d.Login);
  SetText(p.Password1, d.Password);
  SetText(p.Password2, d.Password);
  p.Pin1 = kNoPin;
  p.Pin2 = kNoPin;
  std::memset(p.VoicePhone.Bytes, 0xFF, sizeof p.VoicePhone);
  p.AnswerRing = 3;
  p.AudioAux = 0;
  p.Melody = 0;
  p.MicLevel = 4;
  p.SpeakerLevel = 4;
  p.EchoAttenuation = 4;
  p.EchoMode = 0;
  p.VoicePhoneIntl = 1;
  p.MainProtocol = 0;
  p.ReportsOnConnect = 1;
  p.AuxProtocol = 0;
  SetText(p.Ssid1, d.Ssid1);
  SetText(p.WifiKey1, d.WifiKey);
  SetText(p.Ssid2, d.Ssid2);
  SetText(p.WifiKey2, d.WifiKey);
  SetText(p.WifiText, d.WifiText);
  p.WifiServerIp = d.WifiServerIp;
  p.WifiAuxServerIp = 0;
  p.WifiServerPort = 0;
  p.WifiAuxServerPort = 0;
}

void WriteDefaultProfil2(QVDRV_Profile_t& p, const ProfileDefaults& d) {
  p.BalanceText1[0] = 0;
  p.BalanceText2[0] = 0;
  if (!PhoneToBcd(d.SmsCentre, p.Phone1)) std::memset(p.Phone1.Bytes, 0xFF, sizeof p.Phone1);
  std::memset(p.Phone2.Bytes, 0xFF, sizeof p.Phone2);
  std::memset(p.Phone3.Bytes, 0xFF, sizeof p.Phone3);
  p.SmsPeriod1A = 1000;
  p.SmsPeriod2A = 1800;
  p.SmsPeriod1B = 1000;
  p.SmsPeriod2B = 1800;
  const SmsMaskForm noEvents{};
  SmsMask1ToProfile(noEvents, p);
  SmsMask2ToProfile(noEvents, p);
  SmsCfgToProfile(kDefaultSmsCfg, p);
  InputCfgToProfile(DefaultInputCfg(), p);
  RptFieldsToProfile(QVDRV_RptFields_t{}, p);
  p.RecDistance = 300;
  p.RecPeriod = 600;
  p.MinInterval = 0;
  p.CounterDelta = 100;
  p.ZeroSpeed = 2;
  p.CourseDelta = 3;
  p.SpeedDelta = 12;
  p.AnDelta[0] = p.AnDelta[1] = p.AnDelta[2] = 3;
  FlagsToProfile(DefaultFlags(), p);
  p.IButtonKey1 = 0;
  p.IButtonKey2 = 0;
  p.AuxServerIp = 0;
  p.AuxServerPort = 0;
  std::memset(p.StRules, 0, sizeof p.StRules);
  std::memset(p.StParams, 0, sizeof p.StParams);
  std::memset(p.StParamEvents, 0, sizeof p.StParamEvents);
  std::memset(p.StTimeEvents, 0, sizeof p.StTimeEvents);
}

// What a part's defaults do to any profile. They read nothing of it: each
// bit either keeps its value or takes the default's, so writing them once
// over a profile of zeros and once over one of ones tells which. Each
// received part resets its defaults, and a pass over the profile's bytes
// costs far less than the bit links of the flag words.
struct DefaultBits {
  uint8_t keep[sizeof(QVDRV_Profile_t)];
  uint8_t set[sizeof(QVDRV_Profile_t)];
};

DefaultBits BitsOf(void (*write)(QVDRV_Profile_t&, const ProfileDefaults&)) {
  QVDRV_Profile_t zeros;
  QVDRV_Profile_t ones;
  std::memset(&zeros, 0, sizeof zeros);
  std::memset(&ones, 0xFF, sizeof ones);
  write(zeros, kBuiltInProfileDefaults);
  write(ones, kBuiltInProfileDefaults);
  DefaultBits bits;
  const auto* z = reinterpret_cast<const uint8_t*>(&zeros);
  const auto* o = reinterpret_cast<const uint8_t*>(&ones);
  for (size_t i = 0; i < sizeof(QVDRV_Profile_t); ++i) {
    bits.keep[i] = uint8_t(z[i] ^ o[i]);
    bits.set[i] = z[i];
  }
  return bits;
}

void Apply(const DefaultBits& bits, QVDRV_Profile_t& profile) {
  auto* p = reinterpret_cast<uint8_t*>(&profile);
  for (size_t i = 0; i < sizeof(QVDRV_Profile_t); ++i) p[i] = uint8_t((p[i] & bits.keep[i]) | bits.set[i]);
}

}  // namespace

// The built-in table's bits are found at the first use and never change.
void SetDefaultProfil1(QVDRV_Profile_t& profile, const ProfileDefaults& defaults) {
  if (&defaults != &kBuiltInProfileDefaults) return WriteDefaultProfil1(profile, defaults);
  static const DefaultBits bits = BitsOf(WriteDefaultProfil1);
  Apply(bits, profile);
}

void SetDefaultProfil2(QVDRV_Profile_t& profile, const ProfileDefaults& defaults) {
  if (&defaults != &kBuiltInProfileDefaults) return WriteDefaultProfil2(profile, defaults);
  static const DefaultBits bits = BitsOf(WriteDefaultProfil2);
  Apply(bits, profile);
}

void SetDefaultProfile(QVDRV_Profile_t& profile, const ProfileDefaults& defaults) {
  SetDefaultProfil1(profile, defaults);
  SetDefaultProfil2(profile, defaults);
}

}  // namespace qv
