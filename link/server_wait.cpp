/*
 * Polls the client's incoming queue for one message, logging the start and the outcome of the
 * wait. Each round first tests the reasons to give up, then looks for a goodbye, the awaited
 * message and a matching error, in that order, and pauses if none is there. A null result stands
 * for every ending but success; the hooks tell a goodbye or a server error apart from the rest.
 */
#include "link/server_wait.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "link/exchange_interrupt.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

void Log(const WaitHooks& hooks, const char* what, const MessageKeys& keys) {
  if (hooks.log) hooks.log(std::string(what) + KeysText(keys));
}

}  // namespace

std::string KeysText(const MessageKeys& keys) {
  // Five numbers at their longest, with the blanks and terminator, take 69 characters, so the text
  // is never cut.
  char text[96];
  std::snprintf(text, sizeof text, "%i %" PRId64 " %i %i %i", keys.id, keys.devId, keys.devProtocol, keys.type,
                keys.msgType);
  return text;
}

MessagePtr WaitForServerMessage(LocalServerClientManager& client, std::chrono::milliseconds timeout,
                                const MessageKeys& keys, const WaitHooks& hooks, std::chrono::milliseconds interval) {
  Log(hooks, "Waiting: ", keys);
  const Clock::time_point start = Clock::now();
  for (;;) {
    // The time is tested before the queue, so a zero time-out returns null without looking for a
    // message.
    if (Clock::now() - start >= timeout) {
      Log(hooks, "Waiting timeout: ", keys);
      return nullptr;
    }
    if (hooks.deviceStillCurrent && !hooks.deviceStillCurrent()) {
      Log(hooks, "Waiting connectionIndex error: ", keys);
      return nullptr;
    }
    if (hooks.abandoned && hooks.abandoned()) {
      Log(hooks, "Waiting abandoned: ", keys);
      return nullptr;
    }
    if (ExchangeInterrupted()) {
      Log(hooks, "Waiting interrupted: ", keys);
      return nullptr;
    }
    // A goodbye wins over an awaited message queued beside it, which then stays in the queue. A
    // wait for the goodbye itself also ends here, with null, and reports success only through
    // byeAnswered.
    if (MessagePtr bye = client.TakeMessage(keys.id, kNoDevice, kProtocolControl, Type_Answer, kControlBye)) {
      Log(hooks, "Waiting Bye: ", keys);
      if (hooks.byeAnswered) hooks.byeAnswered();
      return nullptr;
    }
    if (MessagePtr message = client.TakeMessage(keys.id, keys.devId, keys.devProtocol, keys.type, keys.msgType)) {
      Log(hooks, "Recv: ", keys);
      return message;
    }
    // An error answer carries the same keys as the awaited message except for its type, so errors
    // meant for other requests are left alone.
    if (MessagePtr error = client.TakeMessage(keys.id, keys.devId, keys.devProtocol, Type_Error, keys.msgType)) {
      const size_t length = std::min(error->data.size(), kServerErrorTextLimit);
      const std::string text(error->data.begin(), error->data.begin() + long(length));
      if (hooks.serverError) hooks.serverError(text);
      Log(hooks, "Waiting error: ", keys);
      return nullptr;
    }
    if (hooks.pause) {
      hooks.pause(interval);
    } else {
      // An interruption only shortens this sleep; the next round notices it and ends the wait.
      SleepUnlessInterrupted(interval);
    }
  }
}

}  // namespace qv
