// Joining the program's worker threads. The workers send to windows, so on
// the window thread every join keeps serving marshalled calls.
#pragma once
#include <boost/thread/thread.hpp>
#include <vector>

namespace qv {

// Waits until t has ended; nothing when it is not joinable.
void JoinServing(boost::thread& t);

// How a dialog stops its worker: requests its interruption (InterruptExchange), so that an
// exchange it runs ends unanswered at once (link/exchange_interrupt.h) and
// its next Boost sleep throws, then JoinServing. Nothing when not joinable.
void StopWorker(boost::thread& t);

// Joins and drops the threads of the list that have already ended.
void ReleaseEndedThreads(std::vector<boost::thread>& threads);

}  // namespace qv
