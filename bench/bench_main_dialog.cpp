// The main dialog: the time from construction to the window shown, and the
// CPU time the program spends per minute of idle presence polling (the
// controller on a pseudo-terminal, served by qv-emulator in its own process).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/wait.h"

namespace {

constexpr int kIdleSeconds = 15;

// qv-emulator as a child process; its first line is the terminal's path.
class EmulatorProcess {
 public:
  EmulatorProcess() {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(QV_EMULATOR_PROGRAM, QV_EMULATOR_PROGRAM, "--type", "5", "--fw", "104", "--id", "1234", "--key",
            "7777777777777777", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[256] = {};
    if (in && fgets(line, sizeof line, in)) {
      path_ = line;
      while (!path_.empty() && (path_.back() == '\n' || path_.back() == '\r')) path_.pop_back();
    }
    if (in) fclose(in);
  }
  ~EmulatorProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Path() const { return path_; }

 private:
  pid_t pid_ = -1;
  std::string path_;
};

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Environment {
  Environment() {
    platform::EnsureApplication();
    char pattern[] = "/tmp/qv-bench-XXXXXX";
    folder = mkdtemp(pattern) ? pattern : "/tmp";
    setenv("QV_PROGRAM_DIR", folder.c_str(), 1);
    setenv("QV_DATA_DIR", (folder + "/data").c_str(), 1);
  }
  std::string folder;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_MainDialogShown(benchmark::State& state) {
  Env();
  EmulatorProcess emulator;
  setenv("QV_COM1", emulator.Path().c_str(), 1);
  platform::ScopedMessageBoxAnswers boxes;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto dialog = std::make_unique<qv::CQuorvelRSetupDlg>();
    dialog->Create();
    const bool shown = dialog->GetWidget() && dialog->GetWidget()->isVisible();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!shown) state.SkipWithError("the main dialog was not shown");
    platform::WaitUntil([&] { return dialog->StartupDone(); }, 5000);
    dialog.reset();
  }
}
BENCHMARK(BM_MainDialogShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdlePollCpuPerMinute(benchmark::State& state) {
  Env();
  EmulatorProcess emulator;
  setenv("QV_COM1", emulator.Path().c_str(), 1);
  platform::ScopedMessageBoxAnswers boxes;
  double cpuMsPerMinute = 0;
  for (auto _ : state) {
    qv::CQuorvelRSetupDlg dialog;
    dialog.Create();
    platform::WaitUntil([&] { return dialog.StartupDone() && dialog.LinkFlag(); }, 5000);
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    platform::Sleep(kIdleSeconds * 1000);  // the window thread serves the poll's messages
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.SetIterationTime(wall);
    cpuMsPerMinute = cpu / wall * 60.0 * 1000.0;
    if (!dialog.LinkFlag()) state.SkipWithError("the controller was not present");
  }
  state.counters["cpu_ms_per_min"] = cpuMsPerMinute;
}
BENCHMARK(BM_IdlePollCpuPerMinute)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
