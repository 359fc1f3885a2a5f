// Profile wire parts and the file image. Every pack, unpack, save and load
// is checked: one that fails ends the benchmark with an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"

namespace {

using namespace qv;

struct Model {
  uint8_t type;
  uint32_t fw;
};
constexpr Model kModels[] = {{0, 0}, {3, 112}, {4, 207}, {5, 104}, {6, 0}, {7, 0}, {10, 309}};

QVDRV_Profile_t DefaultProfile() {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  return p;
}

void BM_PackProfil(benchmark::State& state) {
  const Model m = kModels[state.range(0)];
  const int part = int(state.range(1));
  QVDRV_Profile_t profile = DefaultProfile();
  std::vector<uint8_t> out(1024);
  const size_t expected = part == 1 ? ProfilPart1Size(m.type, m.fw) : ProfilPart2Size(m.type, m.fw);
  for (auto _ : state) {
    const size_t n = PackProfil(out.data(), out.size(), profile, part, m.type, m.fw);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
    if (n == 0 || n != expected) {
      state.SkipWithError("the part was not packed");
      break;
    }
  }
  state.SetLabel(ProfilLayoutName(part, m.type, m.fw));
}

void BM_UnpackProfil(benchmark::State& state) {
  const Model m = kModels[state.range(0)];
  const int part = int(state.range(1));
  QVDRV_Profile_t profile = DefaultProfile();
  std::vector<uint8_t> wire(1024);
  const size_t n = PackProfil(wire.data(), wire.size(), profile, part, m.type, m.fw);
  if (n == 0) {
    state.SkipWithError("the part was not packed");
    return;
  }
  for (auto _ : state) {
    const size_t taken = UnpackProfil(profile, part, m.type, m.fw, wire.data(), n);
    benchmark::DoNotOptimize(taken);
    benchmark::ClobberMemory();
    if (taken != n) {
      state.SkipWithError("the part was not unpacked");
      break;
    }
  }
  state.SetLabel(ProfilLayoutName(part, m.type, m.fw));
}

void ModelsAndParts(benchmark::internal::Benchmark* b) {
  for (int m = 0; m < int(std::size(kModels)); ++m)
    for (int part = 1; part <= 2; ++part) b->Args({m, part});
}

BENCHMARK(BM_PackProfil)->Apply(ModelsAndParts);
BENCHMARK(BM_UnpackProfil)->Apply(ModelsAndParts);

void BM_SaveProfileImage(benchmark::State& state) {
  const QVDRV_Profile_t profile = DefaultProfile();
  ProfileImage image;
  QVDRV_Profile_t back = DefaultProfile();
  const uint32_t crc = SaveProfileImage(image, profile);
  if (LoadProfileImage(back, image) != kImageLoaded) {
    state.SkipWithError("the saved image does not load");
    return;
  }
  for (auto _ : state) {
    const uint32_t again = SaveProfileImage(image, profile);
    benchmark::DoNotOptimize(again);
    benchmark::ClobberMemory();
    if (again != crc) {
      state.SkipWithError("the image changed");
      break;
    }
  }
}
BENCHMARK(BM_SaveProfileImage);

void BM_LoadProfileImage(benchmark::State& state) {
  QVDRV_Profile_t profile = DefaultProfile();
  ProfileImage image;
  SaveProfileImage(image, profile);
  for (auto _ : state) {
    const int result = LoadProfileImage(profile, image);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
    if (result != kImageLoaded) {
      state.SkipWithError("the image did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadProfileImage);

}  // namespace
