/*
 * Opens a send batch for its own lifetime, with two predicates that sort notices by message number
 * alone: none is deferred, two are unwaited.
 */
#include "diagnostics/unwaited_exchange_notices.h"

#include "platform/user_messages.h"

namespace qv {
namespace {

bool NoneDeferred(platform::UINT, platform::WPARAM) { return false; }

bool Unwaited(platform::UINT msg, platform::WPARAM) {
  return msg == platform::WM_QV_BUSY || msg == platform::WM_QV_LINK_ICON;
}

}  // namespace

UnwaitedExchangeNotices::UnwaitedExchangeNotices(platform::HWND notifyWindow)
    : batch_(notifyWindow, NoneDeferred, Unwaited) {}

}  // namespace qv
