/*
 * Makes a repeatable profile: defaults first, then seeded random bytes unpacked over them for part
 * 1 and part 2. After each part FitCredentials shortens the credential texts. One generator feeds
 * both parts, so the bytes of part 2 depend on the size of part 1.
 */
#include "emulator/random_profile.h"

#include <random>
#include <vector>

#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/profile_layouts.h"

namespace qv::emu {
namespace {

// Cuts each credential text to what its slot keeps through a write, as a
// controller that took it from this program holds it.
void FitCredentials(QVDRV_Profile_t& profile, int part, uint8_t effType, uint32_t fw) {
  const profile_wire::Choice choice = profile_wire::ChooseLayout(part, effType, fw);
  if (!choice.layout) return;
  auto* bytes = reinterpret_cast<uint8_t*>(&profile);
  for (const profile_wire::Block& block : choice.layout->blocks)
    for (int i = 0; i < block.count; ++i) {
      const profile_wire::Field& f = block.fields[i];
      if (f.kind != profile_wire::Kind::Text || !(f.text & profile_wire::kCredential)) continue;
      const size_t room = f.width < f.fieldWidth ? f.width : f.fieldWidth;
      // A kTermPack text as wide as its field gives its last byte to the terminator: a room of 16
      // keeps 15.
      const size_t keeps = (f.text & profile_wire::kTermPack) && room == f.fieldWidth ? room - 1 : room;
      // A text that fills the whole field gets no zero, which would land in the next field.
      if (keeps < f.fieldWidth) bytes[f.field + keeps] = 0;
    }
}

}  // namespace

QVDRV_Profile_t RandomProfile(uint8_t effType, uint32_t fw, uint32_t seed) {
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  std::mt19937 random(seed);
  for (int part = 1; part <= 2; ++part) {
    const size_t size = part == 1 ? ProfilPart1Size(effType, fw) : ProfilPart2Size(effType, fw);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    if (size == 0) continue;
    UnpackProfil(profile, part, effType, fw, bytes.data(), size);
    FitCredentials(profile, part, effType, fw);
  }
  return profile;
}

}  // namespace qv::emu
