#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "gui_test.h"
#include "platform/shown_reporter.h"

using platform_test::GuiTest;

namespace {

using Clock = std::chrono::steady_clock;

long long Ns(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The number after "probe: window idle " in text, or -1.
long long IdleNs(const std::string& text) {
  const std::string idle = "probe: window idle ";
  const size_t at = text.find(idle);
  return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + idle.size());
}

// Shows a window with the reporter installed, runs busy (called after the
// show, until it returns false) on the window thread, then lets the loop
// wait; the standard error of it all.
std::string Report(const std::function<bool()>& busy) {
  testing::internal::CaptureStderr();
  {
    platform::ShownReporter reporter("probe");
    QCoreApplication::instance()->installEventFilter(&reporter);
    QWidget window;
    window.resize(120, 80);
    window.show();
    QEventLoop loop;
    std::function<void()> step = [&] {
      if (busy()) QTimer::singleShot(0, &window, step);
    };
    QTimer::singleShot(0, &window, step);
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&reporter);
  }
  return testing::internal::GetCapturedStderr();
}

class ShownReporterTest : public GuiTest {};

TEST_F(ShownReporterTest, TheIdleLineFollowsTheShownLineWhenTheLoopFirstWaits) {
  const auto before = Clock::now();
  const std::string text = Report([] { return false; });
  const size_t shown = text.find("probe: window shown\n");
  ASSERT_NE(shown, std::string::npos) << text;
  EXPECT_EQ(text.find("probe: window shown", shown + 1), std::string::npos) << "once only: " << text;
  ASSERT_GT(text.find("probe: window idle "), shown) << text;
  const long long idle = IdleNs(text);
  EXPECT_GE(idle, Ns(before));
  EXPECT_LE(idle, Ns(Clock::now()));
}

TEST_F(ShownReporterTest, ALoopThatKeepsFindingWorkIsNotIdle) {
  // Work queued one piece after the other for 200 ms: the loop never waits.
  Clock::time_point busyUntil;
  bool started = false;
  const std::string text = Report([&] {
    if (!started) {
      started = true;
      busyUntil = Clock::now() + std::chrono::milliseconds(200);
    }
    return Clock::now() < busyUntil;
  });
  const long long idle = IdleNs(text);
  ASSERT_GE(idle, 0) << text;
  EXPECT_GE(idle, Ns(busyUntil)) << text;
}

}  // namespace
