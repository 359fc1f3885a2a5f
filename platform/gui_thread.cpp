#include "platform/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct CallSync {
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  bool ran = false;
  std::exception_ptr error;

  void Finish(bool has_run) {
    {
      std::lock_guard lock(mutex);
      if (done) return;
      done = true;
      ran = has_run;
    }
    // Outside the lock: the woken waiter does not wait for it again.
    done_cv.notify_all();
  }
};

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CallEvent : public QEvent {
 public:
  CallEvent(std::function<void()> fn, std::shared_ptr<CallSync> sync)
      : QEvent(kCallEvent), fn_(std::move(fn)), sync_(std::move(sync)) {}
  // A call that is dropped unrun (its receiver went away) still frees its sender.
  ~CallEvent() override {
    if (sync_) sync_->Finish(false);
  }
  void Run() {
    try {
      fn_();
    } catch (...) {
      if (!sync_) {
        qWarning("platform: exception in a posted call was dropped");
      } else {
        std::lock_guard lock(sync_->mutex);
        sync_->error = std::current_exception();
      }
    }
    if (sync_) sync_->Finish(true);
  }

 private:
  std::function<void()> fn_;
  std::shared_ptr<CallSync> sync_;
};

class Dispatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == kCallEvent) {
      static_cast<CallEvent*>(e)->Run();
      return true;
    }
    return QObject::event(e);
  }
};

std::mutex g_dispatcher_mutex;
Dispatcher* g_dispatcher = nullptr;

// Released by every thread that queues a call, acquired on the GUI thread
// before an event is delivered (detail::SeeHandOvers).
std::atomic<unsigned> g_hand_overs{0};

// The calls this thread deferred while its batches live.
struct DeferredCalls {
  int batches = 0;
  std::vector<std::function<void()>> queued;
};
thread_local DeferredCalls t_deferred;

// fn, preceded by the calls this thread deferred (taken out of its queue).
std::function<void()> AfterDeferred(std::function<void()> fn) {
  return [queued = std::exchange(t_deferred.queued, {}), fn = std::move(fn)] {
    for (const auto& call : queued) {
      try {
        call();
      } catch (...) {
        qWarning("platform: exception in a deferred call was dropped");
      }
    }
    fn();
  };
}

bool Post(std::function<void()> fn, std::shared_ptr<CallSync> sync, bool urgent) {
  std::lock_guard lock(g_dispatcher_mutex);
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  if (!g_dispatcher) {  // a Qt application made without platform::Application
    g_dispatcher = new Dispatcher;
    g_dispatcher->moveToThread(app->thread());
  }
  auto* event = new CallEvent(std::move(fn), std::move(sync));
  g_hand_overs.fetch_add(1, std::memory_order_release);
  QCoreApplication::postEvent(g_dispatcher, event, urgent ? Qt::HighEventPriority : Qt::NormalEventPriority);
  return true;
}

}  // namespace

bool IsGuiThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool PostToGuiThread(std::function<void()> fn, bool urgent) {
  // What this thread deferred goes first, as the sends it stands for would have.
  if (!t_deferred.queued.empty()) CallOnGuiThread([] {});
  return Post(std::move(fn), nullptr, urgent);
}

ScopedCallBatch::ScopedCallBatch() { ++t_deferred.batches; }

ScopedCallBatch::~ScopedCallBatch() {
  if (!t_deferred.queued.empty()) CallOnGuiThread([] {});
  --t_deferred.batches;
}

bool DeferToGuiThread(std::function<void()> fn) {
  if (t_deferred.batches == 0 || IsGuiThread()) return false;
  t_deferred.queued.push_back(std::move(fn));
  return true;
}

bool SendToGuiThreadUnwaited(std::function<void()> fn) {
  if (IsGuiThread() || !QCoreApplication::instance()) return false;
  return Post(AfterDeferred(std::move(fn)), nullptr, true);
}

bool CallOnGuiThread(const std::function<void()>& fn) {
  // Without an application there is no GUI thread to wait for: run here.
  if (IsGuiThread() || !QCoreApplication::instance()) {
    if (t_deferred.queued.empty())
      fn();
    else
      AfterDeferred(fn)();
    return true;
  }
  auto sync = std::make_shared<CallSync>();
  if (!Post(t_deferred.queued.empty() ? fn : AfterDeferred(fn), sync, true)) return false;
  std::unique_lock lock(sync->mutex);
  sync->done_cv.wait(lock, [&] { return sync->done; });
  if (sync->error) std::rethrow_exception(sync->error);
  return sync->ran;
}

namespace detail {

void StartDispatcher() {
  std::lock_guard lock(g_dispatcher_mutex);
  if (!g_dispatcher) g_dispatcher = new Dispatcher;
}

void SeeHandOvers() { (void)g_hand_overs.load(std::memory_order_acquire); }

unsigned CallsQueued() {
  std::lock_guard lock(g_dispatcher_mutex);  // a call is counted and queued under it
  return g_hand_overs.load(std::memory_order_relaxed);
}

void StopDispatcher() {
  Dispatcher* old = nullptr;
  {
    std::lock_guard lock(g_dispatcher_mutex);
    old = g_dispatcher;
    g_dispatcher = nullptr;
  }
  delete old;  // pending calls are dropped and their senders released
}

}  // namespace detail
}  // namespace platform
