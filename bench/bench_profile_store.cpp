// The profile store with 1,000 and 10,000 .qvp files: loading the list,
// the start's load of one profile, and one save after a change, each the
// median of five, and the five runs' growths. Goal, for the median growth
// and the 90th percentile: the list load grows no faster than the files
// (10,000 files within 10 x 1.2 the time of 1,000), and the start and the
// save do not grow with them more than that either.
//
// Every figure is taken in the same state: after one untimed round of each
// folder, an untimed load of the same folder comes right before each timed
// load and start, so none follows a flushed save or the other folder. The
// two folders take turns at each step (the order swaps every run), and the
// growth is that of each run, so a change in the machine's load between
// runs does not show as growth.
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

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// One folder of count profile files and its readings, in seconds.
struct Store {
  int count = 0;
  fs::path folder;
  std::vector<double> load;   // the list from the folder
  std::vector<double> start;  // the list, then one profile as the start takes it
  std::vector<double> save;   // one entry changed and saved

  explicit Store(int files)
      : count(files),
        folder(fs::temp_directory_path() /
               ("qv_bench_store_" + std::to_string(::getpid()) + "_" + std::to_string(files))) {}
  ~Store() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::string Name() const { return "Profile " + std::to_string(count / 2); }
};

bool WriteFolder(const Store& store) {
  fs::remove_all(store.folder);
  fs::create_directories(store.folder);
  qv::QVDRV_Profile_t profile{};
  qv::SetDefaultProfile(profile);
  qv::ProfileImage image{};
  qv::SaveProfileImage(image, profile);
  // Plain writes: the store's own atomic, flushed writes would make the
  // setting up take minutes.
  for (int i = 0; i < store.count; ++i) {
    std::ofstream file(store.folder / ("Profile " + std::to_string(i) + ".qvp"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&image), sizeof image);
    if (!file) return false;
  }
  return true;
}

// The untimed load before each timed one.
void Settle(const Store& store) { benchmark::DoNotOptimize(qv::CProfileList(store.folder.string()).GetCount()); }

// One load of the folder, timed when timed is set; false when the store did
// not hold every file.
bool Load(Store& store, bool timed) {
  Settle(store);
  const auto t0 = Clock::now();
  const qv::CProfileList list(store.folder.string());
  const double seconds = SecondsSince(t0);
  if (list.GetCount() != store.count + 1) {
    std::fprintf(stderr, "%d entries for %d files\n", list.GetCount(), store.count);
    return false;
  }
  if (timed) store.load.push_back(seconds);
  return true;
}

// One start and one save; false when the profile was not found or the save
// failed.
bool StartAndSave(Store& store, bool timed) {
  Settle(store);
  auto t0 = Clock::now();
  qv::CProfileList started(store.folder.string());
  const int index = started.FindByName(store.Name());
  if (index <= 0) return false;
  benchmark::DoNotOptimize(started.LoadProfile(index));
  const double startSeconds = SecondsSince(t0);

  const qv::QVDRV_Profile_t changed = started.LoadProfile(index);
  t0 = Clock::now();
  started.SetProfile(index, changed);  // marked unsaved: SaveAll writes it
  const bool saved = started.SaveAll();
  const double saveSeconds = SecondsSince(t0);
  if (!saved) {
    std::fprintf(stderr, "the save failed\n");
    return false;
  }
  if (timed) {
    store.start.push_back(startSeconds);
    store.save.push_back(saveSeconds);
  }
  return true;
}

// The growth of each run: its large reading over the small one taken right
// beside it.
struct Growth {
  std::vector<double> load, start, save;
};

bool MeasureStores(Store& small, Store& large, Growth& growth) {
  if (!WriteFolder(small) || !WriteFolder(large)) return false;
  platform::ScopedMessageBoxAnswers boxes;
  for (Store* store : {&small, &large})
    if (!Load(*store, false) || !StartAndSave(*store, false)) return false;
  for (int run = 0; run < kRuns; ++run) {
    Store* const order[] = {run % 2 ? &large : &small, run % 2 ? &small : &large};
    for (Store* store : order)
      if (!Load(*store, true)) return false;
    for (Store* store : order)
      if (!StartAndSave(*store, true)) return false;
    growth.load.push_back(large.load.back() / small.load.back());
    growth.start.push_back(large.start.back() / small.start.back());
    growth.save.push_back(large.save.back() / small.save.back());
  }
  return true;
}

void BM_ProfileStoreGrowth(benchmark::State& state) {
  Store small(1000), large(10000);
  Growth growth;
  for (auto _ : state) {
    if (!MeasureStores(small, large, growth)) {
      state.SkipWithError("the store did not hold every file or a save failed");
      return;
    }
  }
  using qv::bench::PutSamples;
  PutSamples(state, "load_1k_ms", small.load, 1000);
  PutSamples(state, "load_10k_ms", large.load, 1000);
  PutSamples(state, "start_1k_ms", small.start, 1000);
  PutSamples(state, "start_10k_ms", large.start, 1000);
  PutSamples(state, "save_1k_ms", small.save, 1000);
  PutSamples(state, "save_10k_ms", large.save, 1000);
  PutSamples(state, "load_growth", growth.load);
  PutSamples(state, "start_growth", growth.start);
  PutSamples(state, "save_growth", growth.save);
  using qv::bench::MedianAndP90AtMost;
  const double limit = 10 * qv::bench::kLinearSlack;
  state.counters["goal_growth"] = limit;
  qv::bench::CheckGoal(state,
                       MedianAndP90AtMost(growth.load, limit) && MedianAndP90AtMost(growth.start, limit) &&
                           MedianAndP90AtMost(growth.save, limit),
                       "the profile store grows linearly from 1,000 to 10,000 files (within 1.2 times their growth; "
                       "median and 90th percentile)");
}
BENCHMARK(BM_ProfileStoreGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
