// The one rule by which an exchange gives way to its owner: an exchange
// (QVDRVManager::Execute) run on a Boost thread whose interruption has been
// requested ends unanswered, result 0: at once on the COM path (the answer
// wait of CSerialPort::ReadAnswer, woken by InterruptExchange), within about
// kInterruptCheck on the server path (the message wait), and one started
// afterwards ends at once.
// Nothing is thrown through the manager and no error box is shown: the
// exchange still sends its closing window messages.
//
// So a dialog stops a worker that runs exchanges with StopWorker
// (link/thread_joins.h): interrupt, then join it serving the window thread.
// The worker's own Boost sleeps and interruption points throw
// boost::thread_interrupted as usual, so its loop ends there.
#pragma once
#include <pthread.h>

#include <boost/thread/thread.hpp>
#include <chrono>

#include "link/wake_event.h"

namespace qv {

// How often the sleeps that have no wake event look at the request.
inline constexpr std::chrono::milliseconds kInterruptCheck{25};

// The calling thread's interruption has been requested (also while
// interruption is disabled; false on a thread not started by Boost).
bool ExchangeInterrupted();

// Sleeps for d, looking at the interruption request every kInterruptCheck;
// false, and at once, when it is requested. Never throws.
bool SleepUnlessInterrupted(std::chrono::milliseconds d);

// Requests t's interruption and signals the wake event of the exchange wait
// it is in, so that a wait on a silent line ends at once instead of at its
// time-out. Every owner interrupts a thread that runs exchanges this way.
void InterruptExchange(boost::thread& t);

// While one lives on a thread, InterruptExchange of that thread signals wake.
class ScopedInterruptWake {
 public:
  explicit ScopedInterruptWake(const WakeEvent& wake);
  ~ScopedInterruptWake();
  ScopedInterruptWake(const ScopedInterruptWake&) = delete;
  ScopedInterruptWake& operator=(const ScopedInterruptWake&) = delete;

 private:
  pthread_t thread_;
  const WakeEvent* previous_;
};

// While one lives on a thread, nobody interrupts that thread's exchanges:
// it ends by its own event between them (the presence poll). Its exchanges
// then need not look at the interruption request while they sleep through
// an answer (link/answer_pace.h); they still end at once when one is seen.
class ScopedUninterruptedExchanges {
 public:
  ScopedUninterruptedExchanges();
  ~ScopedUninterruptedExchanges();
  ScopedUninterruptedExchanges(const ScopedUninterruptedExchanges&) = delete;
  ScopedUninterruptedExchanges& operator=(const ScopedUninterruptedExchanges&) = delete;
};

// False inside a ScopedUninterruptedExchanges of the calling thread.
bool ExchangesInterruptible();

}  // namespace qv
