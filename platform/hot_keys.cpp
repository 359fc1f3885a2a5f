/*
 * Turns key presses in the application's widgets into WM_HOTKEY messages. RegisterHotKey enters a
 * key in g_keys under its modifiers and virtual key; the application-wide filter translates a
 * press into the same pair, looks it up, posts to the registered window and swallows the press.
 * The filter object also carries the connection that tells top-level windows when the application
 * becomes active or inactive. g_mutex guards both the key and the atom tables.
 */
#include "platform/hot_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <mutex>
#include <string>

#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

struct HotKey {
  HWND hwnd;
  int id = 0;
  UINT modifiers = 0;
  UINT vk = 0;
};

std::mutex g_mutex;
std::map<std::pair<UINT, UINT>, HotKey> g_keys;  // (modifiers, vk) -> registration
std::map<std::string, ATOM> g_atoms;
ATOM g_next_atom = 0xC000;

UINT VirtualKeyOf(int key) {
  // Qt's codes for letters and digits are their upper-case ASCII values, as Win32 virtual keys
  // are: Key_A and 'A' are both 0x41.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<UINT>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  return 0;
}

// A keymap may turn Ctrl+Alt+F1..F12 into the keysyms that switch the text
// consoles (XF86Switch_VT_1..12); where one reaches the program it stands for
// its function key.
constexpr quint32 kSwitchVt1 = 0x1008FE01;
constexpr quint32 kSwitchVt12 = 0x1008FE0C;

UINT VirtualKeyOf(const QKeyEvent& e) {
  if (UINT vk = VirtualKeyOf(e.key())) return vk;
  const quint32 sym = e.nativeVirtualKey();
  // The keysyms run in step with the function keys: 0x1008FE03 gives VK_F1 + 2, which is VK_F3.
  if (sym >= kSwitchVt1 && sym <= kSwitchVt12) return VK_F1 + (sym - kSwitchVt1);
  return 0;
}

// Other modifiers, such as Meta or the keypad flag, are left out and so do not keep a press from
// matching.
UINT ModifiersOf(Qt::KeyboardModifiers m) {
  UINT mods = 0;
  if (m & Qt::ControlModifier) mods |= MOD_CONTROL;
  if (m & Qt::AltModifier) mods |= MOD_ALT;
  if (m & Qt::ShiftModifier) mods |= MOD_SHIFT;
  return mods;
}

class HotKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    UINT vk = VirtualKeyOf(*key);
    if (!vk) return false;
    UINT mods = ModifiersOf(key->modifiers());
    HotKey found;
    {
      std::lock_guard lock(g_mutex);
      auto it = g_keys.find({mods, vk});
      if (it == g_keys.end()) return false;
      // Copied, so that the lock is released before the message is posted.
      found = it->second;
      if (!IsWindow(found.hwnd)) {  // its window is gone: the key is free again
        g_keys.erase(it);
        return false;
      }
    }
    // For Ctrl+F5, MOD_CONTROL (2) and VK_F5 (0x74) make an lParam of 0x740002.
    PostMessage(found.hwnd, WM_HOTKEY, static_cast<WPARAM>(found.id), MAKELPARAM(mods, vk));
    return true;
  }
};

HotKeyFilter* g_filter = nullptr;

void BroadcastActivation(Qt::ApplicationState state) {
  WPARAM active = state == Qt::ApplicationActive ? 1 : 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    HWND h = detail::HandleOfWidget(w);
    if (h) SendMessage(h, WM_ACTIVATEAPP, active, 0);
  }
}

}  // namespace

bool RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (!IsWindow(hwnd)) return false;
  std::lock_guard lock(g_mutex);
  if (g_keys.count({modifiers, vk})) return false;
  // The map is ordered by key, so an id this window already uses has to be searched for.
  for (auto& [key, hk] : g_keys) {
    if (hk.hwnd == hwnd && hk.id == id) return false;
  }
  g_keys[{modifiers, vk}] = HotKey{hwnd, id, modifiers, vk};
  return true;
}

bool UnregisterHotKey(HWND hwnd, int id) {
  std::lock_guard lock(g_mutex);
  for (auto it = g_keys.begin(); it != g_keys.end(); ++it) {
    if (it->second.hwnd == hwnd && it->second.id == id) {
      g_keys.erase(it);
      return true;
    }
  }
  return false;
}

ATOM GlobalAddAtom(std::string_view name) {
  std::lock_guard lock(g_mutex);
  // A known name keeps its entry and its number; the counter moves on only for a new one.
  auto [it, added] = g_atoms.emplace(std::string(name), g_next_atom);
  if (added) ++g_next_atom;
  return it->second;
}

namespace detail {

void InstallHotKeyFilter() {
  if (g_filter) return;
  g_filter = new HotKeyFilter;
  qApp->installEventFilter(g_filter);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, g_filter, &BroadcastActivation);
}

void RemoveHotKeyFilter() {
  // Deleting the filter also takes it off the application and ends its activation connection; the
  // null pointer lets InstallHotKeyFilter make a new one.
  delete g_filter;
  g_filter = nullptr;
}

}  // namespace detail
}  // namespace platform
