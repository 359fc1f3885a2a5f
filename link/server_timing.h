// Pacing of the manager's server side: the waits for control answers, the
// pauses of the status cycle and the client's turns. Tests shorten them.
#pragma once
#include <chrono>

#include "link/local_server_client.h"
#include "link/server_wait.h"

namespace qv {

struct ServerTiming {
  std::chrono::milliseconds controlWait{5000};  // Hello, Bye, status and firmware answers
  std::chrono::milliseconds statusPause{1000};  // each of the two pauses of a status cycle
  std::chrono::milliseconds waitPoll = kWaitPollInterval;
  std::chrono::milliseconds closeLimit{3000};  // waits still running when the server is disconnected
  ClientTiming client;
};

}  // namespace qv
