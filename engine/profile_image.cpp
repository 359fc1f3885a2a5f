/*
 * Converts a profile to and from its checksummed 1024-byte image by copying the byte ranges listed
 * in one table per image version. Saving uses the newest table alone and computes the checksum
 * last, over everything already written. Loading checks the checksum, then the version, and only
 * then copies through the matching table, so a rejected image never touches the profile. Fields
 * travel as raw memory, so numbers in them keep the host's byte order, unlike the big-endian
 * version and checksum.
 */
#include "engine/profile_image.h"

#include <cstring>
#include <iterator>

#include "engine/byte_order.h"
#include "engine/crc.h"

namespace qv {
namespace {

// The clearing table reuses this type with image set to 0, as only the profile offset and width
// matter there.
struct ImageRange {
  uint16_t image;
  uint16_t profile;
  uint16_t width;
};

// Version 3 ranges follow the profile's members if these move; the older tables hold plain numbers
// and would not.
#define AT(field) uint16_t(offsetof(QVDRV_Profile_t, field))

// Image offsets run without a gap: each entry starts where the one before ends, as 20 + 20 = 40.
constexpr ImageRange kVersion3[] = {
    {16, AT(ServerPort), 2},      {18, AT(GprsSession), 2},
    {20, AT(ServerText), 20},     {40, AT(Apn1), 32},
    {72, AT(Login1), 20},         {92, AT(Password1), 20},
    {112, AT(Pin1), 4},           {116, AT(Apn2), 32},
    {148, AT(Login2), 20},        {168, AT(Password2), 20},
    {188, AT(Pin2), 4},           {192, AT(VoicePhone), 8},
    {200, AT(AnswerRing), 10},   // AnswerRing .. ReportsOnConnect
    {210, AT(Phone1), 24},       // Phone1 .. Phone3
    {234, AT(SmsPeriod1A), 12},  // SmsPeriod1A .. SmsMask2
    {246, AT(SmsCfg), 4},         {250, AT(InputWords), 20},
    {270, AT(RptFieldSet), 4},    {274, AT(RptOptions1), 4},
    {278, AT(RptOptions2), 4},    {282, AT(StWord268), 4},
    {286, AT(RecDistance), 2},    {288, AT(RecPeriod), 2},
    {290, AT(MinInterval), 2},    {292, AT(CounterDelta), 2},
    {294, AT(ZeroSpeed), 6},  // ZeroSpeed .. AnDelta
    {300, AT(Flags288), 4},       {304, AT(Flags292), 4},
    {308, AT(Flags372), 24},      {332, AT(BalanceText1), 8},
    {340, AT(BalanceText2), 8},   {348, AT(OutCondWord), 20},  // OutCondWord, Word316, InCondValue
    {368, AT(AnCondLevel), 3},    {371, AT(IButtonKey1), 4},
    {375, AT(IButtonKey2), 4},    {379, AT(AuxServerIp), 4},
    {383, AT(AuxServerPort), 2},  {385, AT(Flags352), 16},  // Flags352 .. Word364
    {401, AT(AuxProtocol), 1},    {402, AT(Ssid1), 32},
    {434, AT(WifiKey1), 20},      {454, AT(Ssid2), 32},
    {486, AT(WifiKey2), 20},      {506, AT(WifiText), 20},
    {526, AT(WifiServerIp), 4},   {530, AT(WifiAuxServerIp), 4},
    {534, AT(WifiServerPort), 2}, {536, AT(WifiAuxServerPort), 2},
    {538, AT(StRules), 176},      {714, AT(StParams), 128},
    {842, AT(StParamEvents), 96}, {938, AT(StTimeEvents), 80},
};

// Older images, read only: image ranges onto profile byte ranges.
constexpr ImageRange kVersion0[] = {
    {16, 0, 96},    {112, 172, 58}, {170, 232, 12}, {182, 256, 4},
    {186, 272, 14}, {200, 288, 16}, {216, 312, 23}, {239, 336, 8},
};
// Adds to version 0 the profile bytes 344..349 and 352..368.
constexpr ImageRange kVersion1[] = {
    {16, 0, 96},    {112, 172, 58}, {170, 232, 12}, {182, 256, 4},  {186, 272, 14},
    {200, 288, 16}, {216, 312, 23}, {239, 336, 14}, {253, 352, 17},
};
// Adds profile bytes 96..171 and 304..311, which shifts the later image offsets.
constexpr ImageRange kVersion2[] = {
    {16, 0, 96},   {112, 172, 4},  {116, 96, 76},  {192, 176, 54}, {246, 232, 12},
    {258, 256, 4}, {262, 272, 14}, {276, 288, 47}, {323, 336, 14}, {337, 352, 17},
};
// What a version 0 image clears: AuxServerIp, AuxServerPort and 352..368.
constexpr ImageRange kVersion0Cleared[] = {{0, 344, 6}, {0, 352, 17}};

#undef AT

constexpr size_t kCrcAt = kProfileImageSize - 4;

struct VersionRanges {
  const ImageRange* ranges;
  size_t count;
};

// The index is the version number in the image, so the order must not change.
constexpr VersionRanges kVersions[] = {
    {kVersion0, std::size(kVersion0)},
    {kVersion1, std::size(kVersion1)},
    {kVersion2, std::size(kVersion2)},
    {kVersion3, std::size(kVersion3)},
};

// The fields end at 1018, so bytes 1018 and 1019 stay zero before the checksum at 1020.
static_assert(kVersion3[std::size(kVersion3) - 1].image + kVersion3[std::size(kVersion3) - 1].width == 1018);

}  // namespace

uint32_t SaveProfileImage(ProfileImage& image, const QVDRV_Profile_t& profile) {
  uint8_t* out = image.Bytes;
  const auto* in = reinterpret_cast<const uint8_t*>(&profile);
  // Clears the gaps too, so equal fields give equal images and checksums.
  std::memset(out, 0, kProfileImageSize);
  PutBe32(out, kProfileImageVersion);
  for (const ImageRange& r : kVersion3) std::memcpy(out + r.image, in + r.profile, r.width);
  const uint32_t crc = Crc32Mpeg2(out, kCrcAt);
  PutBe32(out + kCrcAt, crc);
  return crc;
}

int LoadProfileImage(QVDRV_Profile_t& profile, const ProfileImage& image) {
  const uint8_t* in = image.Bytes;
  // Running this CRC over the data and its own big-endian value leaves 0, so one pass over all
  // 1024 bytes checks both.
  if (Crc32Mpeg2(in, kProfileImageSize) != 0) return kImageBadCrc;
  const uint32_t version = GetBe32(in);
  if (version >= std::size(kVersions)) return kImageBadVersion;
  auto* out = reinterpret_cast<uint8_t*>(&profile);
  const VersionRanges& v = kVersions[version];
  for (size_t i = 0; i < v.count; ++i)
    std::memcpy(out + v.ranges[i].profile, in + v.ranges[i].image, v.ranges[i].width);
  // Without this, the bytes version 1 added would keep values from the profile loaded before.
  if (version == 0)
    for (const ImageRange& r : kVersion0Cleared) std::memset(out + r.profile, 0, r.width);
  return kImageLoaded;
}

}  // namespace qv
