// A firmware upload of a full 128 KB image by the update dialog's own worker
// (the start button of dialog 153) to the emulated controller on a
// pseudo-terminal paced to 115200 baud: GetUpdCtx, then SetUpdBlk with the
// dialog's pause after each answer until the progress reaches 100. The
// transfer, from the start of GetUpdCtx to the end of the last SetUpdBlk, is
// reported as the ratio of its time to the wire time of the bytes it carried
// (goal at most 1.2, the median and the 90th percentile of five uploads).
// The controller then restarts and the dialog confirms the update, as it
// does for the user.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"
#include "link/connection_manager.h"
#include "link/device_key.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/service_dialogs.h"
#include "tools/firmware_update_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 31;
constexpr int kBaud = 115200;
constexpr double kGoalVsWire = 1.2;
constexpr int kRestartMs = 300;
constexpr int kUploads = 5;

std::string FullImage() {
  const uint32_t blocks = qv::kFirmwareImageRoom / qv::kFirmwareBlock - 1;
  std::string image(qv::kFirmwareImageRoom, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(image.data());
  for (size_t i = qv::kFirmwareBlock; i < image.size(); ++i) bytes[i] = uint8_t(i * 13 + (i >> 9));
  qv::PutLe32(bytes, blocks);
  qv::Md5Digest(bytes + qv::kFirmwareBlock, blocks * qv::kFirmwareBlock, bytes + 4);
  qv::PutLe32(bytes + 20, qv::Crc32(bytes, 20));
  qv::PutLe32(bytes + 24, 0xFFFA2700);        // device type 5
  qv::PutLe32(bytes + 28, 2 * 86400 + 3600);  // a build time
  return image;
}

// The manager's window: the outermost exchanges of the transfer, from the
// first one after Arm to the one that brought the progress to 100.
class TransferClock : public platform::RecordingWindow {
 public:
  TransferClock(qv::emu::PtyEmulator& emulator, qv::QVDRVManager*& manager) {
    SetHandler(platform::WM_QV_BUSY, [this, &emulator, &manager](platform::WPARAM w, platform::LPARAM) {
      const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut();
      std::lock_guard<std::mutex> lock(mutex_);
      if (!armed_ || done_) return platform::LRESULT(0);
      if (w == 0 && exchanges_++ == 0) {
        start_ = Clock::now();
        startBytes_ = bytes;
      } else if (w == 1 && manager && manager->GetUpdateProgress() >= 100) {
        done_ = true;
        seconds_ = std::chrono::duration<double>(Clock::now() - start_).count();
        bytes_ = bytes - startBytes_;
      }
      return platform::LRESULT(0);
    });
  }
  void Arm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
  }
  bool Done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
  }
  double Seconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seconds_;
  }
  uint64_t Bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
  }
  int Exchanges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return exchanges_;
  }

 private:
  mutable std::mutex mutex_;
  bool armed_ = false;
  bool done_ = false;
  int exchanges_ = 0;
  Clock::time_point start_;
  uint64_t startBytes_ = 0;
  double seconds_ = 0;
  uint64_t bytes_ = 0;
};

void BM_FirmwareUploadAt115200(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  char pattern[] = "/tmp/qv-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern) ? pattern : "/tmp";
  const std::string imagePath = folder + "/full.prg";
  if (std::FILE* f = std::fopen(imagePath.c_str(), "wb")) {
    const std::string image = FullImage();
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);
  }
  std::vector<double> seconds, ratios;
  uint64_t bytes = 0;
  int exchanges = 0;
  for (auto _ : state) {
    qv::emu::EmulatorConfig config;
    config.devType = 5;
    config.fw = 208;
    config.id = 1234;
    config.key = qv::kDefaultDeviceKey;
    qv::emu::PtyEmulator emulator(config, 0);
    std::string error;
    if (!emulator.Open(error)) {
      state.SkipWithError("no emulator");
      break;
    }
    emulator.With([](qv::emu::ControllerEmulator& e) { e.SetRestartAfterUpdate(kRestartMs); });
    emulator.SetThrottle(kBaud);
    emulator.Start();
    ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
    qv::QVDRVManager* managerSeen = nullptr;
    TransferClock clock(emulator, managerSeen);
    platform::ScopedMessageBoxAnswers boxes;
    {
      auto manager = std::make_unique<qv::QVDRVManager>(folder, clock.GetSafeHwnd());
      manager->GetContext().PacketLogOff = 1;
      if (!manager->SetPort(kBenchCom, 1) || !qv::IsAnswered(manager->Execute(500, qv::kUpdateHwMask, {}))) {
        state.SkipWithError("no emulator link");
        break;
      }
      managerSeen = manager.get();
      qv::CUpdatePODlg dialog(manager.get(), imagePath);
      dialog.imageBuffer = manager->GetFirmwareImage();
      dialog.timing = {50, 50, 100};  // the restart and confirmation, not measured
      dialog.Create();
      if (!platform::IsWindowEnabled(platform::GetDlgItem(dialog.GetSafeHwnd(), resources::kStartUpdateButton))) {
        state.SkipWithError("the dialog refused the image");
        break;
      }
      clock.Arm();
      platform::SendMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND,
                            platform::MAKEWPARAM(resources::kStartUpdateButton, platform::BN_CLICKED), 0);
      const bool transferred = platform::WaitUntil([&] { return clock.Done(); }, 120000);
      const bool ended = platform::WaitUntil([&] { return !dialog.Updating(); }, 30000);
      bool confirmed = false;
      for (const std::string& text : boxes.Texts()) confirmed |= text == qv::kUpdateDoneText;
      managerSeen = nullptr;
      if (!transferred || !ended || !confirmed) {
        state.SkipWithError(!transferred ? "the transfer did not end" : "the update was not confirmed");
        break;
      }
    }
    emulator.Stop();
    bytes = clock.Bytes();
    exchanges = clock.Exchanges();
    const double wire = std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), kBaud)).count();
    if (wire <= 0) {
      state.SkipWithError("the transfer carried no bytes");
      break;
    }
    seconds.push_back(clock.Seconds());
    ratios.push_back(clock.Seconds() / wire);
  }
  std::remove(imagePath.c_str());
  ::rmdir(folder.c_str());
  if (ratios.size() != size_t(state.iterations())) return;
  state.counters["bytes"] = double(bytes);
  state.counters["exchanges"] = double(exchanges);
  qv::bench::PutSamples(state, "transfer_s", seconds);
  qv::bench::PutSamples(state, "vs_wire", ratios);
  state.counters["goal"] = kGoalVsWire;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(ratios, kGoalVsWire),
                       "the dialog's transfer within 1.2 times its wire time (median and 90th percentile)");
}
BENCHMARK(BM_FirmwareUploadAt115200)->Unit(benchmark::kMillisecond)->Iterations(kUploads);

}  // namespace
