/*
 * Maps each handle to its entry, and each registered widget back to its handle, behind one mutex.
 * Registering a widget ties its destroyed signal to UnregisterWindow, so an entry goes with its
 * widget or earlier, by an explicit call. The mutex guards the two maps, not the contents of an
 * entry: callers use what Find returns after the lock is released, which relies on entries being
 * added and removed on the GUI thread alone.
 */
#include "platform/window_registry.h"

#include <QTimer>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::detail {
namespace {

struct Registry {
  Registry() {
    entries.reserve(4096);
    handles.reserve(4096);
  }
  std::mutex mutex;
  std::unordered_map<uintptr_t, WindowEntry> entries;
  std::unordered_map<const QWidget*, uintptr_t> handles;  // each widget's handle
  uintptr_t next = 0x100;
};

Registry& Reg() {
  static Registry* registry = new Registry;  // lives until exit; windows may go late
  return *registry;
}

}  // namespace

HWND RegisterWindow(CWnd* wnd, QWidget* widget, HWND parent, int id) {
  auto& reg = Reg();
  HWND h;
  {
    std::lock_guard lock(reg.mutex);
    h = HWND{reg.next};
    // Numbers only grow, 0x100, 0x104, 0x108, so a handle kept after its window is gone finds
    // nothing.
    reg.next += 4;
    WindowEntry& e = reg.entries[h.value];
    e.wnd = wnd;
    e.widget = widget;
    e.raw_widget = widget;
    e.parent = parent;
    e.id = id;
    if (widget) reg.handles[widget] = h.value;
  }
  // This also fires for a widget whose handle was unregistered earlier; that second call finds no
  // entry and returns.
  if (widget) QObject::connect(widget, &QObject::destroyed, [h] { UnregisterWindow(h); });
  return h;
}

void UnregisterWindow(HWND h) {
  auto& reg = Reg();
  std::vector<HWND> controls;
  std::map<UINT_PTR, QTimer*> timers;
  {
    std::lock_guard lock(reg.mutex);
    auto it = reg.entries.find(h.value);
    if (it == reg.entries.end()) return;
    for (auto& [id, c] : it->second.controls) controls.push_back(c);
    timers.swap(it->second.timers);
    const auto mine = reg.handles.find(it->second.raw_widget);
    // The widget may have been registered again under a newer handle, and that mapping must stay.
    if (mine != reg.handles.end() && mine->second == h.value) reg.handles.erase(mine);
    reg.entries.erase(it);
  }
  for (auto& [id, t] : timers) {
    t->stop();
    t->deleteLater();
  }
  // Done after the lock is released, since the recursive call takes the same non-recursive mutex.
  for (HWND c : controls) UnregisterWindow(c);
}

bool Exists(HWND h) {
  if (!h) return false;
  auto& reg = Reg();
  std::lock_guard lock(reg.mutex);
  return reg.entries.count(h.value) != 0;
}

WindowEntry* Find(HWND h) {
  if (!h) return nullptr;
  auto& reg = Reg();
  std::lock_guard lock(reg.mutex);
  auto it = reg.entries.find(h.value);
  return it == reg.entries.end() ? nullptr : &it->second;
}

QWidget* WidgetOf(HWND h) {
  WindowEntry* e = Find(h);
  return e ? e->widget.data() : nullptr;
}

CWnd* WndOf(HWND h) {
  WindowEntry* e = Find(h);
  return e ? e->wnd : nullptr;
}

void SetWnd(HWND h, CWnd* wnd) {
  if (WindowEntry* e = Find(h)) e->wnd = wnd;
}

HWND ControlOf(HWND dialog, int id) {
  WindowEntry* e = Find(dialog);
  if (!e) return {};
  auto it = e->controls.find(id);
  return it == e->controls.end() ? HWND{} : it->second;
}

HWND HandleOfWidget(const QWidget* w) {
  auto& reg = Reg();
  std::lock_guard lock(reg.mutex);
  for (; w; w = w->parentWidget()) {
    const auto it = reg.handles.find(w);
    if (it != reg.handles.end()) return HWND{it->second};
  }
  return {};
}

void AddControl(HWND dialog, HWND control, int id) {
  if (WindowEntry* e = Find(dialog)) e->controls.emplace(id, control);
}

}  // namespace platform::detail
