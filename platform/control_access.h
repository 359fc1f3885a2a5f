// Internal: finding a dialog's control widget by id and running code on it on
// the GUI thread.
#pragma once
#include <QWidget>

#include "platform/gui_thread.h"
#include "platform/window_registry.h"

namespace platform::detail {

inline QWidget* ControlWidget(HWND dialog, int id) { return WidgetOf(ControlOf(dialog, id)); }

// Widget properties of a control held disabled (HoldDlgItemDisabled): what
// EnableWindow and SetDlgItemToolTip asked for while it was held.
inline constexpr char kHeldDisabled[] = "qvHeldDisabled";
inline constexpr char kAskedEnabled[] = "qvAskedEnabled";
inline constexpr char kOwnToolTip[] = "qvOwnToolTip";
inline bool IsHeld(const QWidget* w) { return w->property(kHeldDisabled).toBool(); }

// f(W*) on the GUI thread when control id of dialog is a W; else fallback.
template <class W, class R, class F>
R WithControl(HWND dialog, int id, R fallback, F&& f) {
  return RunOnGuiThread([&]() -> R {
    auto* w = dynamic_cast<W*>(ControlWidget(dialog, id));
    return w ? static_cast<R>(f(w)) : fallback;
  });
}

template <class W, class F>
void WithControl(HWND dialog, int id, F&& f) {
  RunOnGuiThread([&] {
    if (auto* w = dynamic_cast<W*>(ControlWidget(dialog, id))) f(w);
  });
}

// The same for a window handle of any kind.
template <class W, class R, class F>
R WithWindow(HWND hwnd, R fallback, F&& f) {
  return RunOnGuiThread([&]() -> R {
    auto* w = dynamic_cast<W*>(WidgetOf(hwnd));
    return w ? static_cast<R>(f(w)) : fallback;
  });
}

}  // namespace platform::detail
