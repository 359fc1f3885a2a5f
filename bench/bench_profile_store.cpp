// The profile store with 1,000 and 10,000 .qvp files: loading the list,
// the start's load of one profile, and one save after a change, each the
// median of five. Goal: the list load grows no faster than the files
// (10,000 files within 10 x 1.2 the time of 1,000), and the start and the
// save do not grow with them more than that either.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "common/profile_list.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"
#include "platform/message_box.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRuns = 5;

struct StoreTimes {
  double load = 0;   // the list from the folder
  double start = 0;  // the list, then one profile as the start takes it
  double save = 0;   // one entry changed and saved
};

// Times for a folder of count files; false when the store did not hold them.
bool MeasureStore(int count, StoreTimes& times) {
  const fs::path folder =
      fs::temp_directory_path() / ("qv_bench_store_" + std::to_string(::getpid()) + "_" + std::to_string(count));
  fs::remove_all(folder);
  fs::create_directories(folder);
  qv::QVDRV_Profile_t profile{};
  qv::SetDefaultProfile(profile);
  // Plain writes: the store's own atomic, flushed writes would make the
  // setting up take minutes.
  for (int i = 0; i < count; ++i) {
    qv::ProfileImage image{};
    qv::SaveProfileImage(image, profile);
    std::ofstream file(folder / ("Profile " + std::to_string(i) + ".qvp"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&image), sizeof image);
    if (!file) return false;
  }
  platform::ScopedMessageBoxAnswers boxes;
  std::vector<double> load, start, save;
  bool ok = true;
  for (int run = 0; run < kRuns && ok; ++run) {
    auto t0 = Clock::now();
    qv::CProfileList list(folder.string());
    load.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    ok = list.GetCount() == count + 1;
    if (!ok) std::fprintf(stderr, "%d entries for %d files\n", list.GetCount(), count);

    t0 = Clock::now();
    qv::CProfileList started(folder.string());
    const int last = started.FindByName("Profile " + std::to_string(count / 2));
    const bool found = last > 0;
    if (found) benchmark::DoNotOptimize(started.LoadProfile(last));
    ok = ok && found;
    start.push_back(std::chrono::duration<double>(Clock::now() - t0).count());

    const qv::QVDRV_Profile_t changed = started.LoadProfile(last);
    t0 = Clock::now();
    started.SetProfile(last, changed);  // marked unsaved: SaveAll writes it
    const bool saved = started.SaveAll();
    if (!saved) std::fprintf(stderr, "the save failed\n");
    ok = ok && saved;
    save.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  fs::remove_all(folder);
  if (!ok) return false;
  times = {qv::bench::Median(load), qv::bench::Median(start), qv::bench::Median(save)};
  return true;
}

void BM_ProfileStoreGrowth(benchmark::State& state) {
  StoreTimes small, large;
  for (auto _ : state) {
    if (!MeasureStore(1000, small) || !MeasureStore(10000, large)) {
      state.SkipWithError("the store did not hold every file or a save failed");
      return;
    }
  }
  state.counters["load_1k_ms"] = small.load * 1000;
  state.counters["load_10k_ms"] = large.load * 1000;
  state.counters["start_1k_ms"] = small.start * 1000;
  state.counters["start_10k_ms"] = large.start * 1000;
  state.counters["save_1k_ms"] = small.save * 1000;
  state.counters["save_10k_ms"] = large.save * 1000;
  const double loadGrowth = large.load / small.load;
  const double startGrowth = large.start / small.start;
  const double saveGrowth = large.save / small.save;
  state.counters["load_growth"] = loadGrowth;
  state.counters["start_growth"] = startGrowth;
  state.counters["save_growth"] = saveGrowth;
  const double limit = 10 * qv::bench::kLinearSlack;
  state.counters["goal_growth"] = limit;
  qv::bench::CheckGoal(state, loadGrowth <= limit && startGrowth <= limit && saveGrowth <= limit,
                       "the profile store grows linearly from 1,000 to 10,000 files (within 1.2 times their growth)");
}
BENCHMARK(BM_ProfileStoreGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
