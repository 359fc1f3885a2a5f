// Profile wire parts and the file image.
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
  for (auto _ : state) {
    benchmark::DoNotOptimize(PackProfil(out.data(), out.size(), profile, part, m.type, m.fw));
    benchmark::ClobberMemory();
  }
  state.SetLabel(ProfilLayoutName(part, m.type, m.fw));
}

void BM_UnpackProfil(benchmark::State& state) {
  const Model m = kModels[state.range(0)];
  const int part = int(state.range(1));
  QVDRV_Profile_t profile = DefaultProfile();
  std::vector<uint8_t> wire(1024);
  const size_t n = PackProfil(wire.data(), wire.size(), profile, part, m.type, m.fw);
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnpackProfil(profile, part, m.type, m.fw, wire.data(), n));
    benchmark::ClobberMemory();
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
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveProfileImage(image, profile));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveProfileImage);

void BM_LoadProfileImage(benchmark::State& state) {
  QVDRV_Profile_t profile = DefaultProfile();
  ProfileImage image;
  SaveProfileImage(image, profile);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadProfileImage(profile, image));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoadProfileImage);

}  // namespace
