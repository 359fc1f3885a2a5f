/*
 * Waits by polling with zero-time-out joins inside WaitUntil, instead of blocking in Boost's join.
 */
#include "link/thread_joins.h"

#include <boost/chrono.hpp>

#include "link/exchange_interrupt.h"
#include "platform/wait.h"

namespace qv {

void JoinServing(boost::thread& t) {
  if (!t.joinable()) return;
  platform::WaitUntil([&] { return t.try_join_for(boost::chrono::milliseconds(0)); });
}

void StopWorker(boost::thread& t) {
  if (!t.joinable()) return;
  // The request comes before the wait, or a looping worker would be waited for without end.
  InterruptExchange(t);
  JoinServing(t);
}

void ReleaseEndedThreads(std::vector<boost::thread>& threads) {
  for (auto it = threads.begin(); it != threads.end();) {
    if (it->try_join_for(boost::chrono::milliseconds(0))) {
      it = threads.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
