// Runs a test body on a thread of its own, as a user or a worker does, while
// the window thread keeps serving the dialogs and the marshalled calls.
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "platform/wait.h"

namespace qv::test {

inline void RunOnUserThread(const std::function<void()>& body) {
  std::atomic<bool> done{false};
  std::thread user([&] {
    body();
    done = true;
  });
  platform::WaitUntil([&] { return done.load(); });
  user.join();
}

}  // namespace qv::test
