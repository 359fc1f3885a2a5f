// A diagnostics worker's exchange notices: the busy and link-icon ones do not
// wait for the window thread; the controller's state (its handler reads the
// manager) and the log lines (a pointer) still do, in the order sent.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/thread.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/unwaited_exchange_notices.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"

namespace qv::test {
namespace {

using namespace platform;

TEST(UnwaitedExchangeNotices, BusyAndIconGoAtOnceTheStateAndTheLogLineAreWaitedFor) {
  EnsureApplication();
  RecordingWindow window;
  const HWND h = window.GetSafeHwnd();
  window.SetResult(WM_QV_CONTROLLER_STATE, 7);
  std::string logged;
  window.SetHandler(WM_QV_LOG_TEXT, [&](WPARAM w, LPARAM) {
    logged = reinterpret_cast<const char*>(w);
    return LRESULT(5);
  });
  std::atomic<int> reached{0};
  LRESULT state = -1, log = -1;
  boost::thread worker([&] {
    const UnwaitedExchangeNotices notices(h);
    SendMessage(h, WM_QV_BUSY, 0);
    SendMessage(h, WM_QV_LINK_ICON, 0);
    reached = 1;
    state = SendMessage(h, WM_QV_CONTROLLER_STATE, 1);
    const std::string line = "answer not whole";
    log = SendMessage(h, WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()));
    SendMessage(h, WM_QV_LINK_ICON, 1);
    SendMessage(h, WM_QV_BUSY, 1);
    reached = 2;
  });
  // This thread serves nothing yet: the worker passes the two notices and
  // waits at the state.
  for (int i = 0; i < 500 && reached == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(window.Count(), 0u);
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(state, 7);
  EXPECT_EQ(log, 5);
  EXPECT_EQ(logged, "answer not whole");
  ASSERT_TRUE(WaitUntil([&] { return window.Count() == 6; }, 5000));
  std::vector<std::pair<UINT, WPARAM>> order;
  for (const auto& r : window.Records()) order.emplace_back(r.msg, r.wParam);
  const std::vector<std::pair<UINT, WPARAM>> sent = {
      {WM_QV_BUSY, 0},     {WM_QV_LINK_ICON, 0}, {WM_QV_CONTROLLER_STATE, 1},
      {WM_QV_LOG_TEXT, 0}, {WM_QV_LINK_ICON, 1}, {WM_QV_BUSY, 1}};
  ASSERT_EQ(order.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(order[i].first, sent[i].first) << i;
    if (sent[i].first != WM_QV_LOG_TEXT) {
      EXPECT_EQ(order[i].second, sent[i].second) << i;
    }
  }
}

}  // namespace
}  // namespace qv::test
