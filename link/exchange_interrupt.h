// The one rule by which an exchange gives way to its owner: an exchange
// (QVDRVManager::Execute) run on a Boost thread whose interruption has been
// requested ends unanswered, result 0, within about kInterruptCheck, on the
// COM path (the answer wait of CSerialPort::ReadAnswer) and on the server
// path (the message wait) alike, and one started afterwards ends at once.
// Nothing is thrown through the manager and no error box is shown: the
// exchange still sends its closing window messages.
//
// So a dialog stops a worker that runs exchanges with StopWorker
// (link/thread_joins.h): interrupt, then join it serving the window thread.
// The worker's own Boost sleeps and interruption points throw
// boost::thread_interrupted as usual, so its loop ends there.
#pragma once
#include <chrono>

namespace qv {

// Every look wakes the waiting thread: at 25 ms a wait on a silent controller
// costs 40 wakes a second, and a closing dialog still ends its worker at once.
inline constexpr std::chrono::milliseconds kInterruptCheck{25};

// The calling thread's interruption has been requested (also while
// interruption is disabled; false on a thread not started by Boost).
bool ExchangeInterrupted();

// Sleeps for d, looking at the interruption request every kInterruptCheck;
// false, and at once, when it is requested. Never throws.
bool SleepUnlessInterrupted(std::chrono::milliseconds d);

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
