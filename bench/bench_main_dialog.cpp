// The time to the shown main dialog (constructed, created, shown and painted
// once; the start dialog cancelled, no provider.ini; the median of five
// after a first one not counted), and against it in the
// same run reading a 10,000-provider file and filling six server-kind combos
// with it, as three server pages do ("vs_main_dialog" of each of twenty
// runs; the goal is below 0.05 for the median and the 90th percentile). The
// figures also go to the standard error.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "pages/provider_file.h"
#include "pages/provider_list.h"
#include "pages/server_choice.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "resources/main_resources.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kProviders = 10000;
constexpr int kCombos = 6;
constexpr double kGoal = 0.05;
constexpr int kStarts = 5;
// Pairs of starts with and without the file: its share is small beside the
// spread of one start.
constexpr int kPairs = 40;

std::string ProviderFileText() {
  std::string text;
  for (int i = 0; i < kProviders; ++i) {
    text += "[PROVIDER=Provider " + std::to_string(i) + "]\r\nIP=10." + std::to_string(i / 256 % 256) + "." +
            std::to_string(i % 256) + ".1\r\nPORT=" + std::to_string(20000 + i) + "\r\n";
  }
  return text;
}

// Seconds from construction to the shown main dialog.
double MainDialogSeconds() {
  platform::ScopedModalHook cancel([](platform::CDialog& d) {
    if (d.Template().id == resources::kStartDialog)
      platform::SendMessage(d.GetSafeHwnd(), platform::WM_COMMAND, platform::MAKEWPARAM(platform::IDCANCEL, 0), 0);
  });
  const auto start = Clock::now();
  auto dialog = std::make_unique<qv::CQuorvelRSetupDlg>();
  if (!dialog->Create()) return 0;
  platform::ShowWindow(dialog->GetSafeHwnd(), platform::SW_SHOW);
  QCoreApplication::processEvents();  // the first paint
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  dialog.reset();
  return seconds;
}

// The application (offscreen) and a fresh program folder of its own, with
// no controller port.
fs::path ProgramFolder(const std::string& prefix) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("QV_PROGRAM_DIR", folder.c_str(), 1);
  ::setenv("QV_DATA_DIR", (folder / "data").c_str(), 1);
  ::setenv("QV_COM1", (folder / "no-port").c_str(), 1);
  return folder;
}

void BM_ProviderListVsMainDialog(benchmark::State& state) {
  const fs::path folder = ProgramFolder("qv_bench_providers_");
  platform::ScopedMessageBoxAnswers boxes;
  // The first start loads what every later one finds loaded.
  bool started = MainDialogSeconds() > 0;
  std::vector<double> starts;
  for (int i = 0; i < kStarts; ++i) starts.push_back(MainDialogSeconds());
  started = started && *std::min_element(starts.begin(), starts.end()) > 0;
  const double mainSeconds = qv::bench::Median(starts);
  const std::string path = (folder / "lists.ini").string();  // not the program's provider.ini
  std::ofstream(path, std::ios::binary) << ProviderFileText();

  std::vector<platform::ControlTemplate> combos;
  for (int i = 0; i < kCombos; ++i) combos.push_back(platform::tpl::Combo(1036 + i));
  platform::CDialog page(platform::tpl::Dialog(9701, "", combos));
  if (!started || !page.Create()) {
    state.SkipWithError("no main dialog or page");
    fs::remove_all(folder);
    return;
  }
  std::vector<double> runs;
  double parseSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kCombos; ++i) platform::ComboResetContent(page.GetSafeHwnd(), 1036 + i);
    state.ResumeTiming();
    const auto start = Clock::now();
    // One reading for the three server pages of two combos each.
    const qv::SharedProviderList list = qv::ReadProviderList(path);
    const auto parsed = Clock::now();
    for (int i = 0; i < kCombos; i += 2) qv::AddProviderItems(page.GetSafeHwnd(), {1036 + i, 1037 + i}, *list);
    runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    parseSeconds += std::chrono::duration<double>(parsed - start).count();
    if (list->entries.size() != size_t(kProviders) || platform::ComboGetCount(page.GetSafeHwnd(), 1041) != kProviders) {
      state.SkipWithError("the list or a combo is incomplete");
      break;
    }
  }
  page.DestroyWindow();
  fs::remove_all(folder);
  if (runs.size() != size_t(state.iterations())) return;
  std::vector<double> ratios;
  for (double run : runs) ratios.push_back(run / mainSeconds);
  qv::bench::PutSamples(state, "main_dialog_ms", starts, 1000);
  qv::bench::PutSamples(state, "providers_ms", runs, 1000);
  state.counters["parse_ms"] = parseSeconds / double(runs.size()) * 1000;
  qv::bench::PutSamples(state, "vs_main_dialog", ratios);
  state.counters["goal"] = kGoal;
  std::fprintf(stderr, "main dialog %.1f ms, providers %.1f ms (parse %.1f ms), ratio %.3f, p90 %.3f\n",
               mainSeconds * 1000, qv::bench::Median(runs) * 1000, parseSeconds / double(runs.size()) * 1000,
               qv::bench::Median(ratios), qv::bench::P90(ratios));
  qv::bench::CheckGoal(state,
                       ratios.size() >= qv::bench::kMinSamples && qv::bench::Median(ratios) < kGoal &&
                           qv::bench::P90(ratios) < kGoal,
                       "providers under 5 % of the time to the shown main dialog (median and 90th percentile)");
}
BENCHMARK(BM_ProviderListVsMainDialog)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the file costs the start itself: the main dialog shown with the
// 10,000-provider provider.ini in its program folder and without it, in
// turns (the order turns each round) after one untimed start of each.
void BM_ProviderFileAtStart(benchmark::State& state) {
  const fs::path folder = ProgramFolder("qv_bench_provider_start_");
  platform::ScopedMessageBoxAnswers boxes;
  const fs::path file = folder / qv::kProviderFileName;
  const std::string text = ProviderFileText();
  const auto startWith = [&](bool withFile) {
    if (withFile)
      std::ofstream(file, std::ios::binary) << text;
    else
      fs::remove(file);
    return MainDialogSeconds();
  };
  std::vector<double> with, without;
  bool started = startWith(true) > 0 && startWith(false) > 0;
  for (auto _ : state) {
    for (int round = 0; round < kPairs && started; ++round) {
      const bool fileFirst = round % 2 == 0;
      const double first = startWith(fileFirst);
      const double second = startWith(!fileFirst);
      started = first > 0 && second > 0;
      with.push_back(fileFirst ? first : second);
      without.push_back(fileFirst ? second : first);
    }
  }
  fs::remove_all(folder);
  if (!started) {
    state.SkipWithError("no main dialog");
    return;
  }
  qv::bench::PutSamples(state, "start_ms_with_file", with, 1000);
  qv::bench::PutSamples(state, "start_ms_without_file", without, 1000);
  const double median = qv::bench::Median(with) / qv::bench::Median(without) - 1;
  const double p90 = qv::bench::P90(with) / qv::bench::P90(without) - 1;
  state.counters["added_share"] = median;
  state.counters["added_share_p90"] = p90;
  state.counters["goal"] = kGoal;
  std::fprintf(stderr, "main dialog %.1f ms with the file, %.1f ms without, +%.3f, p90 +%.3f\n",
               qv::bench::Median(with) * 1000, qv::bench::Median(without) * 1000, median, p90);
  qv::bench::CheckGoal(state, with.size() >= qv::bench::kMinSamples && median < kGoal && p90 < kGoal,
                       "a 10,000-provider file adds under 5 % to the shown main dialog (median and 90th percentile)");
}
BENCHMARK(BM_ProviderFileAtStart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
