// Runs code on the GUI thread, the one thread that owns every window: directly
// when the caller is already on it, otherwise queued and (for calls) waited for.
#pragma once
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// True on the thread that created the application object.
bool IsGuiThread();

// Queues fn for the GUI thread (in order; urgent calls go before queued
// messages, as sent messages do). False when there is no application.
bool PostToGuiThread(std::function<void()> fn, bool urgent = false);

// Queues fn for the GUI thread as a call (after what this thread deferred,
// before later calls) without waiting for it; its exception is dropped.
// False, and nothing queued, on the GUI thread or without an application.
bool SendToGuiThreadUnwaited(std::function<void()> fn);

// Runs fn on the GUI thread and waits for it; exceptions reach the caller.
// Without any application object fn runs on the calling thread. False when
// it could not run (the application shut down meanwhile).
bool CallOnGuiThread(const std::function<void()>& fn);

// RunOnGuiThread(f) returns f()'s result, computed on the GUI thread; a
// default value when the call could not run.
template <class F>
auto RunOnGuiThread(F&& f) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  if (IsGuiThread()) return f();
  if constexpr (std::is_void_v<R>) {
    CallOnGuiThread([&] { f(); });
  } else {
    std::optional<R> result;
    CallOnGuiThread([&] { result.emplace(f()); });
    if (result) return std::move(*result);
    return R{};
  }
}

// While one lives on a thread other than the GUI thread, DeferToGuiThread
// queues calls instead of running them; the queue runs on the GUI thread, in
// order and in one turn, right before the thread's next CallOnGuiThread or
// PostToGuiThread, or when a batch of the thread ends, so that a run of calls
// wakes the GUI thread once. An exception of a queued call is dropped.
class ScopedCallBatch {
 public:
  ScopedCallBatch();
  ~ScopedCallBatch();  // runs what is still queued and waits for it
  ScopedCallBatch(const ScopedCallBatch&) = delete;
  ScopedCallBatch& operator=(const ScopedCallBatch&) = delete;
};

// Queues fn in the calling thread's batch; false (nothing queued) on the GUI
// thread or without a batch.
bool DeferToGuiThread(std::function<void()> fn);

namespace detail {
// Called by the application object on the GUI thread.
void StartDispatcher();
void StopDispatcher();
// Called by the application object before it delivers any event: what a
// thread did before it queued a call happens before the GUI thread looks at
// the call's event (Qt's event queue does order them, but through locks the
// thread sanitizer does not see).
void SeeHandOvers();
// How many calls were queued for the GUI thread so far; each one counted is in
// the GUI thread's queue (a test waits on it for a thread's call to be queued).
unsigned CallsQueued();
}  // namespace detail

}  // namespace platform
