// LoadProfileImage on any 1024 bytes, then what the program does with a
// loaded profile: the flag views and packing both wire parts for a model.
// The first byte: bit 0 gets the image a valid CRC, so that the loader
// reads the fields; bits 1-7 choose the model.
#include <cstring>
#include <iterator>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"
#include "engine/profile_image.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_rpt_fields.h"
#include "fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool fixCrc = data[0] & 1;
  const uint8_t model = data[0] >> 1;
  ++data;
  --size;
  qv::ProfileImage image{};
  std::memcpy(image.Bytes, data, size < sizeof image.Bytes ? size : sizeof image.Bytes);
  if (fixCrc) {
    image.Bytes[3] &= 3;  // versions 0..3
    image.Bytes[0] = image.Bytes[1] = image.Bytes[2] = 0;
    qv::PutBe32(image.Bytes + qv::kProfileImageSize - 4, qv::Crc32Mpeg2(image.Bytes, qv::kProfileImageSize - 4));
  }
  qv::QVDRV_Profile_t profile{};
  if (qv::LoadProfileImage(profile, image) != qv::kImageLoaded) return 0;

  qv::QVDRV_Flags_t flags{};
  qv::ProfileToFlags(flags, profile);
  qv::FlagsToProfile(flags, profile);
  qv::QVDRV_InputCfg_t input{};
  qv::ProfileToInputCfg(input, profile);
  qv::QVDRV_RptFields_t rpt{};
  qv::ProfileToRptFields(rpt, profile);

  static constexpr uint8_t kTypes[] = {0, 3, 4, 5, 6, 7, 8, 9, 10};
  static constexpr uint32_t kFirmware[] = {102, 103, 104, 112, 207, 211, 301, 309};
  const uint8_t type = kTypes[(model & 0x0F) % std::size(kTypes)];
  const uint32_t fw = kFirmware[model >> 4];
  uint8_t out[1024];
  for (int part = 1; part <= 2; ++part) {
    qv::QVDRV_Profile_t copy = profile;
    const size_t n = qv::PackProfil(out, sizeof out, copy, part, type, fw);
    if (n) qv::UnpackProfil(copy, part, type, fw, out, n);
  }

  qv::ProfileImage saved{};
  qv::SaveProfileImage(saved, profile);
  qv::QVDRV_Profile_t again{};
  if (qv::LoadProfileImage(again, saved) != qv::kImageLoaded) __builtin_trap();
  return 0;
}
