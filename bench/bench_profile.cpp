// Profile wire parts and the file image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/engine_bench.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"

namespace {

using namespace qv;
using qv::bench::Require;

// Times packing and unpacking a default profile's two wire parts for several controller models,
// then saving and loading its file image. Each benchmark prepares its profile and buffers before
// the timed loop and checks every iteration's result inside it, so the checks are part of the
// measured time.
struct Model {
  uint8_t type;
  uint32_t fw;
};
constexpr Model kModels[] = {{0, 0}, {3, 112}, {4, 207}, {5, 104}, {6, 0}, {7, 0}, {10, 309}};

// Value-initialised first, so a member the defaults leave alone is zero rather than indeterminate
// and every run works on the same bytes.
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
  // The expected size is looked up once, outside the timed loop; each pack must return exactly
  // this many bytes, not merely a nonzero count.
  const size_t size = part == 1 ? ProfilPart1Size(m.type, m.fw) : ProfilPart2Size(m.type, m.fw);
  for (auto _ : state) {
    const size_t n = PackProfil(out.data(), out.size(), profile, part, m.type, m.fw);
    Require(n != 0 && n == size, "the part was not packed");
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetLabel(ProfilLayoutName(part, m.type, m.fw));
}

void BM_UnpackProfil(benchmark::State& state) {
  const Model m = kModels[state.range(0)];
  const int part = int(state.range(1));
  QVDRV_Profile_t profile = DefaultProfile();
  std::vector<uint8_t> wire(1024);
  // Packed once, untimed; its length n is both the input size of every unpack and the count each
  // must consume.
  const size_t n = PackProfil(wire.data(), wire.size(), profile, part, m.type, m.fw);
  Require(n != 0, "the part was not packed");
  for (auto _ : state) {
    const size_t used = UnpackProfil(profile, part, m.type, m.fw, wire.data(), n);
    Require(used == n, "the part was not unpacked");
    benchmark::DoNotOptimize(used);
    benchmark::ClobberMemory();
  }
  state.SetLabel(ProfilLayoutName(part, m.type, m.fw));
}

// The first argument is an index into kModels, not a type: {2, 1} runs part 1 for type 4, fw 207.
// Seven models by two parts give 14 runs per benchmark.
void ModelsAndParts(benchmark::internal::Benchmark* b) {
  for (int m = 0; m < int(std::size(kModels)); ++m)
    for (int part = 1; part <= 2; ++part) b->Args({m, part});
}

BENCHMARK(BM_PackProfil)->Apply(ModelsAndParts);
BENCHMARK(BM_UnpackProfil)->Apply(ModelsAndParts);

void BM_SaveProfileImage(benchmark::State& state) {
  const QVDRV_Profile_t profile = DefaultProfile();
  ProfileImage image;
  const uint32_t crc = SaveProfileImage(image, profile);
  QVDRV_Profile_t back = DefaultProfile();
  // Proves the reference image loads before its checksum serves as the value every timed save must
  // repeat.
  Require(LoadProfileImage(back, image) == kImageLoaded, "the saved image does not load");
  for (auto _ : state) {
    const uint32_t again = SaveProfileImage(image, profile);
    Require(again == crc, "the image changed");
    benchmark::DoNotOptimize(again);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveProfileImage);

void BM_LoadProfileImage(benchmark::State& state) {
  QVDRV_Profile_t profile = DefaultProfile();
  ProfileImage image;
  SaveProfileImage(image, profile);
  for (auto _ : state) {
    const int result = LoadProfileImage(profile, image);
    Require(result == 0, "the image was not loaded");
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoadProfileImage);

}  // namespace
