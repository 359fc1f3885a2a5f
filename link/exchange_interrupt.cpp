#include "link/exchange_interrupt.h"

#include <algorithm>
#include <boost/thread/thread.hpp>
#include <thread>

namespace qv {

namespace {
thread_local int uninterrupted = 0;
}  // namespace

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
