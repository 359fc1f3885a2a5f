// The whole program against a faulty controller, with real boxes and a user
// who answers every box, prompt and dialog with Return while the profile is
// read and written and the diagnostics and reports are opened over and over:
// the program lives on, its modal loops never nest deeper than a few levels,
// and it closes at the end. One case per fault switch of the emulator.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "main_dialog_fixture.h"
#include "platform/hot_keys.h"
#include "platform/modal_loops.h"
#include "support/return_presser.h"

namespace qv::test {
namespace {

using namespace platform;

// How long each fault is answered with Return: about two minutes for all,
// the cases run side by side.
constexpr auto kStormTime = std::chrono::seconds(12);
constexpr int kCommandPauseMs = 400;
// Far beyond any wait of the program: only a hang lasts this long.
constexpr auto kHangTime = std::chrono::seconds(60);
// A tool dialog, the key prompt of its worker and the box of the prompt's
// trial: three loops at most, whatever repeats.
constexpr int kModalDepthBound = 3;

struct FaultCase {
  const char* name;
  std::function<void(emu::Faults&)> set;
};

class BoxesUnderFaults : public MainDialogFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BoxesUnderFaults, ReturnOnEveryBoxKeepsTheModalLoopsShallowAndTheProgramAlive) {
  emu::EmulatorConfig config = DefaultKeyController(5, 104);
  GetParam().set(config.faults);
  Controller(config);
  SetMessageBoxAnswerer(nullptr);  // real boxes, for the presser
  ResetPeakModalLoopDepth();
  ReturnPresser presser(std::chrono::milliseconds(200));
  // A program that hangs fails here rather than at the run's time-out.
  std::atomic<bool> done{false};
  std::thread watchdog([&done] {
    const auto limit = std::chrono::steady_clock::now() + kStormTime + kHangTime;
    while (!done && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done) return;
    std::fprintf(stderr, "the program hangs: modal loops nested %d deep\n", ModalLoopDepth());
    std::_Exit(1);
  });
  Start();

  // The hot keys come whatever is open, as the user presses them.
  const HWND main = Hwnd();
  std::atomic<bool> stop{false};
  std::thread keys([&] {
    const char* const commands[] = {"Ctrl-R", "Ctrl-W", "Ctrl-R", "Ctrl-D", "Ctrl-R", "Ctrl-M"};
    for (size_t i = 0; !stop; ++i) {
      PostMessage(main, WM_HOTKEY, GlobalAddAtom(commands[i % std::size(commands)]), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(kCommandPauseMs));
    }
  });
  const auto end = std::chrono::steady_clock::now() + kStormTime;
  while (std::chrono::steady_clock::now() < end) Sleep(100);
  stop = true;
  keys.join();
  dialog_.reset();  // closes while Return is still pressed
  done = true;
  watchdog.join();
  RecordProperty("peak_modal_depth", PeakModalLoopDepth());
  RecordProperty("returns_pressed", presser.Presses());
  EXPECT_LE(PeakModalLoopDepth(), kModalDepthBound);
  EXPECT_EQ(ModalLoopDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, BoxesUnderFaults,
                         ::testing::Values(FaultCase{"none", [](emu::Faults&) {}},
                                           FaultCase{"silence", [](emu::Faults& f) { f.silence = true; }},
                                           FaultCase{"bad_crc", [](emu::Faults& f) { f.badCrc = true; }},
                                           FaultCase{"split", [](emu::Faults& f) { f.splitWrites = 5; }},
                                           FaultCase{"garbage", [](emu::Faults& f) { f.garbage = true; }},
                                           FaultCase{"two_frames", [](emu::Faults& f) { f.twoFrames = true; }},
                                           FaultCase{"wrong_key", [](emu::Faults& f) { f.wrongKey = true; }},
                                           FaultCase{"first_part_only", [](emu::Faults& f) { f.firstPartOnly = true; }},
                                           FaultCase{"babble", [](emu::Faults& f) { f.babble = true; }}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
