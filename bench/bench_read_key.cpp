// The user's Ctrl+R on the real main dialog, its controller (GSM 5,
// firmware 104) on COM1 at 115200 baud: from the key press, through the
// hand-over (the poll stopped, the pause), the profile read, the pages
// loaded on the window thread, to the presence poll running again. Less
// the hand-over's pause, that time against the wire time of the read's own
// bytes ("vs_wire"); eleven presses at different moments of the poll's
// cycle, goal at most 1.25 for the median and the 90th percentile. Where
// the time goes is shown beside it: from the key to the read's first byte,
// less the pause ("before_read_ms"), and from that byte to the poll
// running again, less the wire time ("beyond_wire_ms": the exchange's own
// cost, the pages loaded, the poll started). The packet log is off.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_dialog.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "common/app_settings.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wait.h"
#include "platform/window_registry.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaud = 115200;
constexpr int kPresses = 11;
constexpr double kGoal = 1.25;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What a watcher saw of one press, on its own thread, every 100 µs: the
// poll stopping, the read's first byte in, the poll running again.
struct Press {
  Clock::time_point key, stopped, firstIn, polling;
  uint64_t bytes = 0;  // both ways, from the poll stopped to running again
};

bool WatchPress(qv::CQuorvelRSetupDlg& main, qv::emu::PtyEmulator& emulator, QWidget* target, Press& press) {
  std::atomic<bool> done{false};
  bool seen = false;
  std::thread watcher([&] {
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (main.PollRunning() && Clock::now() < give_up) std::this_thread::sleep_for(std::chrono::microseconds(100));
    press.stopped = Clock::now();
    const uint64_t in0 = emulator.BytesIn(), out0 = emulator.BytesOut();
    bool firstSeen = false;
    while (!main.PollRunning() && Clock::now() < give_up) {
      if (!firstSeen && emulator.BytesIn() != in0) {
        press.firstIn = Clock::now();
        firstSeen = true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    press.polling = Clock::now();
    press.bytes = emulator.BytesIn() - in0 + emulator.BytesOut() - out0;
    seen = main.PollRunning() && firstSeen && emulator.BytesOut() != out0;
    done = true;
  });
  // A key press as the keyboard delivers it to the focused window: the hot
  // keys take it before the window does.
  press.key = Clock::now();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
  QApplication::sendEvent(target, &key);
  platform::WaitUntil([&] { return done.load(); }, 20000);
  watcher.join();
  return seen;
}

void BM_ReadKeyVsWire(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  char pattern[] = "/tmp/qv-bench-read-key-XXXXXX";
  const std::string folder = mkdtemp(pattern) ? pattern : "/tmp";
  ::setenv(platform::kProgramDirVariable, folder.c_str(), 1);
  ::setenv(platform::kDataDirVariable, (folder + "/data").c_str(), 1);
  {
    qv::CAppSettings settings(folder);
    settings.ReadSettings();
    settings.COM = 1;
    settings.BAUD = 1;  // 115200
    settings.WriteSettings();
  }
  qv::emu::PtyEmulator emulator(qv::bench::BenchController(), 0);
  if (!qv::bench::StartOnPort(emulator, kBaud, 1)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const qv::bench::QuietStdout quiet;
  platform::ScopedMessageBoxAnswers boxes;
  auto main = std::make_unique<qv::CQuorvelRSetupDlg>();
  if (!main->Create() || !platform::WaitUntil([&] { return main->StartupDone() && main->PollRunning(); }, 20000) ||
      !platform::WaitUntil([&] { return main->LinkFlag(); }, 10000)) {
    state.SkipWithError("the main dialog did not find the controller");
    return;
  }
  main->Manager()->GetContext().PacketLogOff = 1;
  platform::ShowWindow(main->GetSafeHwnd(), platform::SW_SHOW);
  // The program's hot keys are there while it is the active application.
  platform::SendMessage(main->GetSafeHwnd(), platform::WM_ACTIVATEAPP, 1, 0);
  QWidget* target = platform::detail::WidgetOf(main->GetSafeHwnd());
  std::vector<double> ratios, before, beyond, wire;
  int press = 0;
  for (auto _ : state) {
    // A different moment of the poll's 750 ms cycle each time.
    platform::Sleep(200 + 137 * (press++ % 5));
    Press p;
    if (!target || !WatchPress(*main, emulator, target, p)) {
      state.SkipWithError("the key did not read the profile and start the poll again");
      break;
    }
    const double w = Ms(qv::emu::WireTime(size_t(p.bytes), kBaud));
    const double took = Ms(p.polling - p.key) - qv::kHandOverPauseMs;
    ratios.push_back(took / w);
    wire.push_back(w);
    before.push_back(Ms(p.firstIn - p.key) - qv::kHandOverPauseMs);
    beyond.push_back(Ms(p.polling - p.firstIn) - w);
    state.SetIterationTime(took / 1000.0);
  }
  main.reset();
  emulator.Stop();
  ::unsetenv("QV_COM1");
  if (ratios.size() != size_t(state.iterations())) return;
  qv::bench::PutSamples(state, "wire_ms", wire);
  qv::bench::PutSamples(state, "before_read_ms", before);
  qv::bench::PutSamples(state, "beyond_wire_ms", beyond);
  qv::bench::PutSamples(state, "vs_wire", ratios);
  state.counters["hand_over_pause_ms"] = qv::kHandOverPauseMs;
  state.counters["goal"] = kGoal;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(ratios, kGoal),
                       "Ctrl+R, less the hand-over's pause (" + std::to_string(qv::kHandOverPauseMs) +
                           " ms), within 1.25 times the read's wire time (median and 90th percentile)");
}
BENCHMARK(BM_ReadKeyVsWire)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPresses);

}  // namespace
