/*
 * Drives messages between worker threads and the GUI thread and checks who runs them, in which
 * order, and what comes back. The test body itself runs on the GUI thread, so a worker's waiting
 * send is answered while the body serves messages, in calls such as WaitUntil and WaitForCount. A
 * body that just joined such a worker would block the very thread the worker waits for.
 * RecordingWindow and RecordingDialog keep what reached them, and the assertions compare those
 * records with the values the senders got back.
 */
#include <boost/thread.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "gui_test.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/timers.h"
#include "platform/user_messages.h"

using namespace platform;
using platform::tpl::Dialog;
using platform_test::GuiTest;
using platform_test::RecordingDialog;

namespace {

const DialogTemplate kEditDialog = Dialog(9101, "edit", {tpl::Edit(1001)});

class MessagesTest : public GuiTest {};

TEST_F(MessagesTest, SendFromBoostThreadRunsOnGuiThreadWhileItWaitsInTheHandOver) {
  RecordingWindow main_window;
  // The answer depends on wParam: 7 has to come back as 107, which shows that the argument went
  // over and the handler's result returned.
  main_window.SetHandler(WM_QV_BUSY, [](WPARAM w, LPARAM) { return static_cast<LRESULT>(w + 100); });
  RecordingDialog dialog(kEditDialog);
  ASSERT_TRUE(dialog.Create());

  ManualResetEvent stop;
  // Atomic because WaitUntil reads it while the worker runs. The plain variables answer and
  // read_back are read after the join, which orders them after the worker's writes.
  std::atomic<bool> poll_running{true};
  LRESULT answer = 0;
  std::string read_back;
  boost::thread poll([&] {
    stop.Wait();  // the poll is inside its exchange when the hand-over begins
    answer = SendMessage(main_window.GetSafeHwnd(), WM_QV_BUSY, 7, 0);
    // The text is set and read back from the worker, so the set must have taken effect on the edit
    // before the call returns.
    SetDlgItemText(dialog.GetSafeHwnd(), 1001, "из потока");
    read_back = GetDlgItemText(dialog.GetSafeHwnd(), 1001);
    poll_running = false;
  });
  stop.Set();
  // Gives the worker time to reach its sends. The test does not rest on this pause: the next line
  // waits up to five seconds for the flag.
  Sleep(300);
  EXPECT_TRUE(WaitUntil([&] { return !poll_running; }, 5000));
  // The flag is the worker's last statement, so once it is down no send is left that would need
  // this thread.
  poll.join();

  EXPECT_EQ(answer, 107);
  EXPECT_EQ(read_back, "из потока");
  const auto records = main_window.Records(WM_QV_BUSY);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].on_gui_thread);
  EXPECT_EQ(records[0].thread, std::this_thread::get_id());
  EXPECT_EQ(dialog.Count(1001, EN_CHANGE), 1);  // the edit's change, handled on this thread
}

TEST_F(MessagesTest, JoiningAWorkerThatSendsNeverDeadlocks) {
  RecordingWindow receiver;
  boost::thread worker([&] {
    // A send returns after its handler has run, so this thread has to serve the receiver twenty
    // times before the worker can end.
    for (int i = 0; i < 20; ++i) SendMessage(receiver.GetSafeHwnd(), WM_QV_LINK_ICON, static_cast<WPARAM>(i), 0);
  });
  // Tries the join for one millisecond at a time so that WaitUntil can serve messages in between.
  // An unbroken join would deadlock with the first send.
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  EXPECT_EQ(receiver.Count(), 20u);
}

TEST_F(MessagesTest, SendOnTheGuiThreadIsADirectCall) {
  RecordingWindow receiver;
  receiver.SetResult(WM_USER + 50, 42);
  EXPECT_EQ(SendMessage(receiver.GetSafeHwnd(), WM_USER + 50, 1, 2), 42);
  ASSERT_EQ(receiver.Count(), 1u);  // no serving needed
  EXPECT_EQ(receiver.Records()[0].wParam, 1u);
  EXPECT_EQ(receiver.Records()[0].lParam, 2);
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderAfterTheCurrentHandler) {
  RecordingWindow receiver;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(PostMessage(receiver.GetSafeHwnd(), WM_USER + 60, static_cast<WPARAM>(i)));
  EXPECT_EQ(receiver.Count(), 0u);  // queued, not run
  // Posts do not wait, so this worker can be joined without serving. The join also puts 50 to 99
  // in the queue behind 0 to 49 before the first one runs.
  boost::thread worker([&] {
    for (int i = 50; i < 100; ++i) PostMessage(receiver.GetSafeHwnd(), WM_USER + 60, static_cast<WPARAM>(i));
  });
  worker.join();
  ASSERT_TRUE(receiver.WaitForCount(100));
  const auto records = receiver.Records();
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].wParam, i);
}

TEST_F(MessagesTest, SentMessagesGoBeforeQueuedOnes) {
  RecordingWindow receiver;
  // The post goes in first, so a queue served strictly by arrival would deliver 61 before 62.
  PostMessage(receiver.GetSafeHwnd(), WM_USER + 61, 0);
  // Read after the post and before the sender starts, so growth of the counter shows that the send
  // has arrived.
  const unsigned queued = detail::CallsQueued();
  boost::thread sender([&] { SendMessage(receiver.GetSafeHwnd(), WM_USER + 62, 0); });
  // This thread serves nothing until the send waits in the queue behind the post.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (detail::CallsQueued() == queued && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Tells an arrived send from a loop that ran out of its ten seconds. Without both calls waiting,
  // the order below would prove nothing.
  ASSERT_GT(detail::CallsQueued(), queued);
  EXPECT_EQ(receiver.Count(), 0u);
  ASSERT_TRUE(receiver.WaitForCount(2));
  sender.join();
  EXPECT_EQ(receiver.Records()[0].msg, WM_USER + 62);
  EXPECT_EQ(receiver.Records()[1].msg, WM_USER + 61);
}

TEST_F(MessagesTest, ABatchHoldsPickedSendsUntilTheThreadsNextCallInOrder) {
  RecordingWindow window;
  RecordingWindow other;
  window.SetResult(WM_QV_LINK_ICON, 9);
  other.SetResult(WM_QV_BUSY, 5);
  std::vector<size_t> seen;  // the window's record count after each step
  // held starts at -1 so that the 0 expected later must have come from the held send.
  LRESULT icon = 0, elsewhere = 0, held = -1;
  boost::thread worker([&] {
    {
      // The inner block ends the batch before the last count is taken; its destructor is what
      // delivers number 8.
      ScopedSendBatch batch(window.GetSafeHwnd(), [](UINT msg, WPARAM) { return msg == WM_QV_BUSY; });
      held = SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 1);
      SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 2);
      seen.push_back(window.Count());
      icon = SendMessage(window.GetSafeHwnd(), WM_QV_LINK_ICON, 3);  // not picked: the held ones go first
      seen.push_back(window.Count());
      SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 4);
      elsewhere = SendMessage(other.GetSafeHwnd(), WM_QV_BUSY, 0);  // another window: at once, after them
      seen.push_back(window.Count());
      SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 5);
      CallOnGuiThread([] {});  // any call to the GUI thread takes them along
      seen.push_back(window.Count());
      SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 6);
      PostMessage(window.GetSafeHwnd(), WM_QV_LINK_ICON, 7);  // a post goes after them
      seen.push_back(window.Count());                         // 6 at least
      SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 8);
    }
    seen.push_back(window.Count());  // the batch's end delivers the rest (the post may wait)
  });
  // The worker's flushes wait for this thread, so it is joined in short tries while messages are
  // served.
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  EXPECT_EQ(held, 0);
  EXPECT_EQ(elsewhere, 5);
  EXPECT_EQ(icon, 9);
  ASSERT_EQ(seen.size(), 6u);
  // The post 7 may already have run when the worker counted, giving 7 instead of 6 here and 8
  // instead of 7 in the next entry. Cutting both to their minimum makes the comparison exact.
  seen[4] = std::min<size_t>(seen[4], 6);
  seen[5] = std::min<size_t>(seen[5], 7);
  // Step by step: 1 and 2 are held (0), the icon send brings them along (3), then 4 goes before
  // the other window's send (4), 5 before the call (5), 6 before the post (6), and 8 at the
  // batch's end (7).
  EXPECT_EQ(seen, (std::vector<size_t>{0, 3, 4, 5, 6, 7}));
  // The worker's end does not mean that the post has run, so the eighth record is waited for.
  ASSERT_TRUE(window.WaitForCount(8));
  std::vector<WPARAM> order;
  for (const auto& r : window.Records()) {
    order.push_back(r.wParam);
    EXPECT_TRUE(r.on_gui_thread);
  }
  // The post may go before or after the send that followed it, as in Win32.
  if (order.size() == 8 && order[6] == 8) std::swap(order[6], order[7]);
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(other.Count(), 1u);

  // On the GUI thread nothing is held.
  ScopedSendBatch batch(window.GetSafeHwnd(), [](UINT, WPARAM) { return true; });
  window.Clear();
  // The predicate picks every message, so a batch that held sends on this thread too would leave
  // the count at 0.
  SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 1);
  EXPECT_EQ(window.Count(), 1u);
}

TEST_F(MessagesTest, ABatchSendsAnUnwaitedPickAfterTheHeldOnesWithoutWaitingForIt) {
  RecordingWindow window;
  window.SetResult(WM_QV_LINK_ICON, 9);
  std::atomic<bool> sent{false};
  LRESULT icon = -1;
  boost::thread worker([&] {
    // The second predicate names messages that are sent on without waiting. Here 1 is held, 2 goes
    // out behind it and returns at once, and 3 is held until the batch ends.
    ScopedSendBatch batch(
        window.GetSafeHwnd(), [](UINT msg, WPARAM) { return msg == WM_QV_BUSY; },
        [](UINT msg, WPARAM) { return msg == WM_QV_LINK_ICON; });
    SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 1);
    icon = SendMessage(window.GetSafeHwnd(), WM_QV_LINK_ICON, 2);
    SendMessage(window.GetSafeHwnd(), WM_QV_BUSY, 3);
    sent = true;
  });  // the batch's end waits for the window thread
  // This thread serves no message meanwhile: a send that waited would hang.
  for (int i = 0; i < 500 && !sent; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The flag is up while the window has no record yet, so the three sends returned before a
  // handler ran.
  EXPECT_TRUE(sent);
  EXPECT_EQ(window.Count(), 0u);
  // The worker is still in the batch's destructor, which needs this thread to serve messages
  // before it can finish.
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  // The window would answer 9, but an unwaited send returns before the handler runs and so gives
  // 0.
  EXPECT_EQ(icon, 0);
  std::vector<WPARAM> order;
  for (const auto& r : window.Records()) order.push_back(r.wParam);
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(MessagesTest, AHandleOfADestroyedWindowStaysDead) {
  HWND old;
  {
    // The inner scope destroys the window while its posted message is still in the queue.
    RecordingWindow receiver;
    old = receiver.GetSafeHwnd();
    EXPECT_TRUE(IsWindow(old));
    EXPECT_TRUE(PostMessage(old, WM_USER + 63));  // dropped when its turn comes
  }
  EXPECT_FALSE(IsWindow(old));
  RecordingWindow next;
  // A reused handle would make old valid again and lead the queued post to the wrong window.
  EXPECT_NE(next.GetSafeHwnd(), old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_FALSE(PostMessage(old, WM_USER + 63));
  EXPECT_EQ(SendMessage(old, WM_USER + 63), 0);
  // Joined without serving: a send to a dead handle must return 0 without waiting for the GUI
  // thread.
  boost::thread([&] { EXPECT_EQ(SendMessage(old, WM_USER + 63), 0); }).join();
  // Gives the post left from the destroyed window its turn, so the zero count shows it was dropped
  // and not passed to next.
  ServePendingMessages();
  EXPECT_EQ(next.Count(), 0u);
}

TEST_F(MessagesTest, TimersTickByIdUntilKilled) {
  RecordingWindow receiver;
  EXPECT_EQ(SetTimer(receiver.GetSafeHwnd(), 12345, 10), 12345u);
  EXPECT_EQ(SetTimer(receiver.GetSafeHwnd(), 12346, 10), 12346u);
  // Six ticks are counted over both timers together; the loop below then looks for each id.
  ASSERT_TRUE(WaitUntil([&] { return receiver.Records(WM_TIMER).size() >= 6; }, 5000));
  bool both = false, first = false;
  for (const auto& r : receiver.Records(WM_TIMER)) {
    first |= r.wParam == 12345u;
    both |= r.wParam == 12346u;
  }
  EXPECT_TRUE(first && both);
  EXPECT_TRUE(KillTimer(receiver.GetSafeHwnd(), 12345));
  // The first kill removed the timer, so a second one has nothing to remove and says so.
  EXPECT_FALSE(KillTimer(receiver.GetSafeHwnd(), 12345));
  // Lets a tick of 12345 that was already under way arrive before the records are cleared, so the
  // next 60 ms show ticks from after the kill.
  Sleep(30);
  receiver.Clear();
  Sleep(60);
  for (const auto& r : receiver.Records(WM_TIMER)) EXPECT_EQ(r.wParam, 12346u);
  // A timer needs a window; without one the returned id is 0, which stands for failure.
  EXPECT_EQ(SetTimer(HWND{}, 1, 10), 0u);
}

TEST_F(MessagesTest, ExceptionsOfMarshalledCallsReachTheCaller) {
  std::atomic<bool> caught{false};
  std::atomic<bool> ran_on_gui{false};
  boost::thread worker([&] {
    try {
      // The return type is spelled out because a body that only throws would be deduced as void.
      RunOnGuiThread([&]() -> int {
        ran_on_gui = IsGuiThread();
        throw std::runtime_error("boom");
      });
    } catch (const std::runtime_error&) {
      // Caught inside the worker, since an exception leaving a thread function would end the
      // process.
      caught = true;
    }
  });
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 5000));
  EXPECT_TRUE(ran_on_gui);
  EXPECT_TRUE(caught);
}

}  // namespace
