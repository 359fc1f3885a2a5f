#include "platform/timers.h"

#include <QTimer>

#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform {

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms) {
  return RunOnGuiThread([&]() -> UINT_PTR {
    detail::WindowEntry* e = detail::Find(hwnd);
    if (!e) return 0;
    QTimer*& timer = e->timers[id];
    if (!timer) {
      timer = new QTimer;
      QObject::connect(timer, &QTimer::timeout, [hwnd, id] { SendMessage(hwnd, WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(elapse_ms));
    return id;
  });
}

bool KillTimer(HWND hwnd, UINT_PTR id) {
  return RunOnGuiThread([&] {
    detail::WindowEntry* e = detail::Find(hwnd);
    if (!e) return false;
    auto it = e->timers.find(id);
    if (it == e->timers.end()) return false;
    // Kept stopped for the next SetTimer of the id (a busy indicator starts
    // and stops one at every exchange); the window's end deletes it.
    if (!it->second->isActive()) return false;
    it->second->stop();
    return true;
  });
}

}  // namespace platform
