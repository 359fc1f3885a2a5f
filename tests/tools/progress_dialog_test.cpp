// The progress window run as the report viewers run it: modally from a thread
// of its own, told its progress and closed by messages, aborting by its button
// or by the watchdog, deaf to Esc and the close box, nested windows ending in
// reverse order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "platform/wait.h"
#include "resources/dialogs.h"
#include "resources/progress_template.h"
#include "support/user_thread.h"
#include "tools/progress_dialog.h"

namespace qv {
namespace {

using namespace platform;
namespace res = resources;

// Marks a DoModal that is still running, so it must differ from any result the dialog can return.
// The tests expect IDOK.
constexpr INT_PTR kNotReturned = -100;

// One progress thread: creates the dialog, runs it modally, keeps its result.
class ProgressThread {
 public:
  // The thread starts inside the constructor, so the window may open before the next line of the
  // test runs. Handlers on the owner must therefore be set beforehand.
  ProgressThread(HWND owner, bool cancelEnabled, uint32_t timeoutMs, std::string suffix = {})
      : dialog_(std::make_unique<CReportProcessDlg>("Информация об отчетах", "Обновление информации...",
                                                    std::move(suffix), cancelEnabled, timeoutMs, owner)),
        thread_([this] { result_ = dialog_->DoModal(); }) {}
  // Covers a test left early by a failed ASSERT: destroying a std::thread that is still joinable
  // would end the whole process. After an explicit Join() there is nothing left to do.
  ~ProgressThread() {
    if (thread_.joinable()) {
      SendMessage(Hwnd(), WM_QV_PROGRESS_CLOSE, 0, 0);
      Join();
    }
  }
  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  bool Returned() const { return result_ != kNotReturned; }
  // The ten seconds limit only the polling; join() then waits for as long as DoModal runs. A
  // second call just returns the stored result.
  INT_PTR Join() {
    WaitUntil([&] { return Returned(); }, 10000);
    if (thread_.joinable()) thread_.join();
    return result_;
  }
  CReportProcessDlg& Dialog() { return *dialog_; }

 private:
  // The order of these members matters. They are initialised from top to bottom, and the thread
  // uses the other two at once, so it must stay last.
  std::unique_ptr<CReportProcessDlg> dialog_;
  std::atomic<INT_PTR> result_{kNotReturned};
  std::thread thread_;
};

// Lets the window thread finish what the calls so far set off.
void Settle() {
  // One empty call flushes only what is already queued. The further rounds give messages that
  // those handlers post in turn a chance to run.
  for (int i = 0; i < 3; ++i) RunOnGuiThread([] {});
}

class ProgressDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before the first window is created.
    EnsureApplication();
    owner_.CreateMessageWindow();
  }
  // Waits for the n-th opening notice; returns the handle it names.
  HWND WaitOpened(size_t n = 1) {
    // n counts from 1. If the wait times out, the result is a null handle, which fails the
    // caller's comparison instead of reading past the end.
    WaitUntil([&] { return Notices(0).size() >= n; }, 10000);
    const auto notices = Notices(0);
    return notices.size() >= n ? HwndFromWParam(notices[n - 1].wParam) : HWND{};
  }
  // The kind travels in lParam: 0 tells that a window opened and carries its handle in wParam, 1
  // tells of an abort.
  std::vector<RecordingWindow::Record> Notices(LPARAM kind) const {
    std::vector<RecordingWindow::Record> out;
    for (const auto& r : owner_.Records(WM_QV_PROGRESS_NOTIFY))
      if (r.lParam == kind) out.push_back(r);
    return out;
  }
  void Progress(HWND dlg, uint32_t done, uint32_t total) {
    SendMessage(dlg, WM_QV_PROGRESS, done, static_cast<LPARAM>(total));
  }
  static std::pair<int, int> Range(HWND dlg) {
    // Starting at -1 makes a query that writes nothing show up as {-1, -1}, which no case expects.
    int lo = -1, hi = -1;
    ProgressGetRange(dlg, res::kProgressBar, &lo, &hi);
    return {lo, hi};
  }

  // Runs body on a thread of its own, as the owner's worker, while the
  // window thread serves the dialogs' loops.
  void OnWorker(const std::function<void()>& body) { test::RunOnUserThread(body); }

  RecordingWindow owner_;
};

TEST(ProgressDialogTemplate, SizeAndControls) {
  const auto* tpl = res::FindDialog(res::kProgressDialog);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->width, 186);
  EXPECT_EQ(tpl->height, 71);
  EXPECT_EQ(tpl->caption, "");
  std::vector<std::pair<int, platform::ControlKind>> controls;
  for (const auto* c : platform::ControlsOf(*tpl)) controls.emplace_back(c->id, c->kind);
  // The identifiers are spelled out as numbers, so a changed constant is noticed too. The button's
  // 1 is IDOK.
  const std::vector<std::pair<int, platform::ControlKind>> expected = {
      {1161, platform::ControlKind::Static},
      {1160, platform::ControlKind::Progress},
      {1162, platform::ControlKind::Static},
      {1, platform::ControlKind::Button},
  };
  EXPECT_EQ(controls, expected);
  for (const auto* c : platform::ControlsOf(*tpl)) {
    if (c->id == 1) {
      EXPECT_EQ(c->text, "Прервать");
      EXPECT_TRUE(c->flags & platform::style::DefaultButton);
    }
    if (c->kind == platform::ControlKind::Static) {
      EXPECT_TRUE(c->flags & platform::style::AlignCenter);
    }
  }
}

TEST(ProgressCounter, DoneAndTotalEachWithTheSuffix) {
  EXPECT_EQ(ProgressCounterText(0, 0, ""), "0 / 0");
  // The suffix is added as it stands, so it has to bring its own space.
  EXPECT_EQ(ProgressCounterText(0, 0, " Кб"), "0 Кб / 0 Кб");
  EXPECT_EQ(ProgressCounterText(1500, 300000, ""), "1500 / 300000");
  EXPECT_EQ(ProgressCounterText(-1, 7, "x"), "-1x / 7x");
}

TEST_F(ProgressDialog, OpensWithItsTextsAndTellsTheOwnerItsHandle) {
  OnWorker([&] {
    ProgressThread progress(owner_.GetSafeHwnd(), true, 10000);
    const HWND dlg = WaitOpened();
    ASSERT_EQ(dlg, progress.Hwnd());
    EXPECT_EQ(GetWindowText(dlg), "Информация об отчетах");
    EXPECT_EQ(GetDlgItemText(dlg, res::kProgressMessage), "Обновление информации...");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, res::kProgressAbortButton)));
    EXPECT_EQ(GetDlgItemText(dlg, res::kProgressAbortButton), "Прервать");
    // DoModal is called on a thread of its own, yet the owner must receive the notice on the
    // window thread.
    EXPECT_TRUE(owner_.Records(WM_QV_PROGRESS_NOTIFY)[0].on_gui_thread);
    SendMessage(dlg, WM_QV_PROGRESS_CLOSE, 0, 0);
    EXPECT_EQ(progress.Join(), IDOK);
    // Closing by message is the normal end of a task and must not look like an abort.
    EXPECT_TRUE(Notices(1).empty());
  });
}

TEST_F(ProgressDialog, TheBarAndTheCounterFollowTheProgress) {
  OnWorker([&] {
    ProgressThread progress(owner_.GetSafeHwnd(), true, 10000, " шт");
    const HWND dlg = WaitOpened();
    // Range and position are a third of the numbers sent, rounded down: 5 of 9 gives position 1 in
    // a range up to 3, and 1000000 gives 333333. The counter text and LastTotal() keep the full
    // numbers.
    const struct {
      uint32_t done, total;
      std::pair<int, int> range;
      int pos;
      const char* counter;
    } cases[] = {
        {0, 0, {0, 0}, 0, "0 шт / 0 шт"},
        {5, 9, {0, 3}, 1, "5 шт / 9 шт"},
        {196605, 196605, {0, 65535}, 65535, "196605 шт / 196605 шт"},
        // Past 16 bits after the division: still to scale.
        {150000, 300000, {0, 100000}, 50000, "150000 шт / 300000 шт"},
        {1000000, 1000000, {0, 333333}, 333333, "1000000 шт / 1000000 шт"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.counter);
      Progress(dlg, c.done, c.total);
      EXPECT_EQ(Range(dlg), c.range);
      EXPECT_EQ(ProgressGetPos(dlg, res::kProgressBar), c.pos);
      EXPECT_EQ(GetDlgItemText(dlg, res::kProgressCounter), c.counter);
      EXPECT_EQ(progress.Dialog().LastTotal(), static_cast<int32_t>(c.total));
    }
    // Reaching the total, as some cases do, does not close the window; that takes a message of its
    // own.
    EXPECT_FALSE(progress.Returned());
  });
}

TEST_F(ProgressDialog, EscAndTheCloseBoxDoNothing) {
  OnWorker([&] {
    ProgressThread progress(owner_.GetSafeHwnd(), true, 10000);
    const HWND dlg = WaitOpened();
    // Qt widgets may be touched only on the window thread, and sendEvent returns after the event
    // has been handled.
    RunOnGuiThread([&] {
      QWidget* w = progress.Dialog().GetWidget();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(w, &esc);
      w->close();
    });
    SendMessage(dlg, WM_CLOSE, 0, 0);
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Without this pause a close still under way could slip past the checks that nothing happened.
    Settle();
    EXPECT_FALSE(progress.Returned());
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_TRUE(Notices(1).empty());
    SendMessage(dlg, WM_QV_PROGRESS_CLOSE, 0, 0);
    EXPECT_EQ(progress.Join(), IDOK);
  });
}

TEST_F(ProgressDialog, TheButtonAbortsTheTaskAndCloses) {
  OnWorker([&] {
    ProgressThread progress(owner_.GetSafeHwnd(), true, 10000);
    const HWND dlg = WaitOpened();
    // Enter presses the default button "Прервать".
    RunOnGuiThread([&] {
      // The key goes to the dialog itself and not to the button, so it tests that the dialog
      // passes Enter on to its default button.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(progress.Dialog().GetWidget(), &enter);
    });
    // An abort returns IDOK just like a normal end, so only the notice of kind 1 lets the owner
    // tell them apart.
    EXPECT_EQ(progress.Join(), IDOK);
    const auto aborts = Notices(1);
    ASSERT_EQ(aborts.size(), 1u);
    EXPECT_EQ(aborts[0].wParam, 0u);
    // By the time DoModal has returned, the window is destroyed and not merely hidden.
    EXPECT_FALSE(IsWindow(dlg));
  });
}

TEST_F(ProgressDialog, WithTheButtonDisabledOnlyTheWorkerOrTheTimeOutClose) {
  OnWorker([&] {
    ProgressThread progress(owner_.GetSafeHwnd(), false, 10000);
    const HWND dlg = WaitOpened();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, res::kProgressAbortButton)));
    RunOnGuiThread([&] {
      // The same key press aborts in the test above; here the disabled button must swallow it.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(progress.Dialog().GetWidget(), &enter);
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(progress.Dialog().GetWidget(), &esc);
    });
    Settle();
    EXPECT_FALSE(progress.Returned());
    EXPECT_TRUE(Notices(1).empty());
    SendMessage(dlg, WM_QV_PROGRESS_CLOSE, 0, 0);
    EXPECT_EQ(progress.Join(), IDOK);
  });
}

TEST_F(ProgressDialog, TheWatchdogAbortsWhenNoProgressCame) {
  OnWorker([&] {
    // With the button disabled and no close message sent, the time-out of 1 ms is the only thing
    // left that can end the window.
    ProgressThread progress(owner_.GetSafeHwnd(), false, 1);
    WaitOpened();
    EXPECT_EQ(progress.Join(), IDOK);
    EXPECT_EQ(Notices(1).size(), 1u);
  });
}

TEST_F(ProgressDialog, AnOwnerGoneClosesItAtOnceWithoutANotice) {
  OnWorker([&] {
    HWND gone;
    {
      // The inner scope destroys the window but keeps its handle, giving an owner that is not null
      // and yet no longer exists. The null handle is tried separately below.
      RecordingWindow owner;
      owner.CreateMessageWindow();
      gone = owner.GetSafeHwnd();
    }
    ASSERT_FALSE(IsWindow(gone));
    ProgressThread progress(gone, true, 10000);
    EXPECT_EQ(progress.Join(), IDOK);
    ProgressThread noOwner(HWND{}, true, 10000);
    EXPECT_EQ(noOwner.Join(), IDOK);
  });
}

TEST_F(ProgressDialog, AnOwnerGoneMeanwhileIsNotToldOfTheTimeOut) {
  OnWorker([&] {
    auto owner = std::make_unique<RecordingWindow>();
    owner->CreateMessageWindow();
    ProgressThread progress(owner->GetSafeHwnd(), true, 1);
    // This owner is not owner_, so WaitOpened() cannot be used. The first message it records shows
    // that the dialog has reached it.
    WaitUntil([&] { return owner->Count() >= 1; }, 10000);
    // From here on the dialog's owner handle is stale, and the watchdog must still end the loop.
    owner.reset();
    EXPECT_EQ(progress.Join(), IDOK);
  });
}

TEST_F(ProgressDialog, AnOwnerThatClosesItOnItsNoticeEndsItBeforeItsLoop) {
  OnWorker([&] {
    owner_.SetHandler(WM_QV_PROGRESS_NOTIFY, [](WPARAM w, LPARAM l) -> LRESULT {
      // The close is sent from inside the opening notice, before the modal loop has begun, so the
      // dialog has to remember it; otherwise Join() would wait for the time-out.
      if (l == 0) SendMessage(HwndFromWParam(w), WM_QV_PROGRESS_CLOSE, 0, 0);
      return 0;
    });
    ProgressThread progress(owner_.GetSafeHwnd(), true, 10000);
    EXPECT_EQ(progress.Join(), IDOK);
    EXPECT_EQ(Notices(0).size(), 1u);
    EXPECT_TRUE(Notices(1).empty());
  });
}

TEST_F(ProgressDialog, NestedWindowsEndInReverseOrder) {
  OnWorker([&] {
    ProgressThread outer(owner_.GetSafeHwnd(), true, 10000);
    // Waiting here before the second window is made ensures that the first notice belongs to the
    // outer one.
    const HWND first = WaitOpened(1);
    ProgressThread inner(owner_.GetSafeHwnd(), true, 10000);
    const HWND second = WaitOpened(2);
    ASSERT_NE(first, second);
    // The outer window is told to close first, on purpose. Its request has to be kept until the
    // inner loop has ended.
    SendMessage(first, WM_QV_PROGRESS_CLOSE, 0, 0);
    Settle();
    // The outer loop cannot return while the inner one runs.
    EXPECT_FALSE(outer.Returned());
    EXPECT_FALSE(inner.Returned());
    SendMessage(second, WM_QV_PROGRESS_CLOSE, 0, 0);
    // The inner one is joined first because the outer DoModal can return only after it. Leaving
    // the scope early keeps that order, as locals are destroyed in reverse.
    EXPECT_EQ(inner.Join(), IDOK);
    EXPECT_EQ(outer.Join(), IDOK);
    EXPECT_TRUE(Notices(1).empty());
  });
}

}  // namespace
}  // namespace qv
