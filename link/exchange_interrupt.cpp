#include "link/exchange_interrupt.h"

#include <algorithm>
#include <boost/thread/thread.hpp>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qv {

namespace {
thread_local int uninterrupted = 0;

// The wake event of each thread inside an exchange wait.
std::mutex wakesLock;
std::vector<std::pair<pthread_t, const WakeEvent*>> wakes;

// The entry of thread, or wakes.end(); under wakesLock.
auto WakeOf(pthread_t thread) {
  return std::find_if(wakes.begin(), wakes.end(), [&](const auto& w) { return pthread_equal(w.first, thread); });
}

// Makes wake (or none) the thread's event; gives the one it had.
const WakeEvent* SetWake(pthread_t thread, const WakeEvent* wake) {
  const std::lock_guard lock(wakesLock);
  const auto it = WakeOf(thread);
  const WakeEvent* had = it == wakes.end() ? nullptr : it->second;
  if (wake && it != wakes.end()) {
    it->second = wake;
  } else if (wake) {
    wakes.emplace_back(thread, wake);
  } else if (it != wakes.end()) {
    wakes.erase(it);
  }
  return had;
}
}  // namespace

void InterruptExchange(boost::thread& t) {
  if (!t.joinable()) return;
  t.interrupt();  // before the look: a wait that starts later sees the request
  const pthread_t thread = t.native_handle();
  const std::lock_guard lock(wakesLock);
  const auto it = WakeOf(thread);
  if (it != wakes.end()) it->second->Signal();
}

ScopedInterruptWake::ScopedInterruptWake(const WakeEvent& wake)
    : thread_(pthread_self()), previous_(SetWake(thread_, &wake)) {}

ScopedInterruptWake::~ScopedInterruptWake() { SetWake(thread_, previous_); }

bool ExchangeInterrupted() { return boost::this_thread::interruption_requested(); }

ScopedUninterruptedExchanges::ScopedUninterruptedExchanges() { ++uninterrupted; }
ScopedUninterruptedExchanges::~ScopedUninterruptedExchanges() { --uninterrupted; }

bool ExchangesInterruptible() { return uninterrupted == 0; }

bool SleepUnlessInterrupted(std::chrono::milliseconds d) {
  const auto end = std::chrono::steady_clock::now() + d;
  for (;;) {
    if (ExchangeInterrupted()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, kInterruptCheck));
  }
}

}  // namespace qv
