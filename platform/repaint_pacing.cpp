#include "platform/repaint_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::detail {
namespace {

// On the widget: a repaint is held, or due (let through); on its window:
// the widget whose repaint waits for the frame.
constexpr char kHeld[] = "qv_repaint_held";
constexpr char kDue[] = "qv_repaint_due";
constexpr char kWaiting[] = "qv_repaint_waiting";

void Release(QWidget* widget) {
  if (!widget->property(kHeld).toBool()) return;
  widget->setProperty(kHeld, QVariant());
  widget->setProperty(kDue, true);
  QEvent repaint(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(widget, &repaint);
}

class RepaintPacing : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return false;
    if (object->isWindowType()) {
      auto* widget = qobject_cast<QWidget*>(object->property(kWaiting).value<QObject*>());
      if (!widget) return false;
      object->setProperty(kWaiting, QVariant());
      Release(widget);
      return true;
    }
    if (!object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    QWindow* window = widget->isWindow() ? widget->windowHandle() : nullptr;
    // A window that composes GL content (the map) keeps Qt's own pacing.
    if (!window || window->surfaceType() != QSurface::RasterSurface || widget->property(kDue).toBool()) {
      widget->setProperty(kDue, QVariant());
      return false;
    }
    // Qt asks no second repaint of a window before this one is done.
    if (widget->property(kHeld).toBool()) return true;
    widget->setProperty(kHeld, true);
    window->setProperty(kWaiting, QVariant::fromValue<QObject*>(widget));
    window->requestUpdate();
    QTimer::singleShot(kRepaintFrameWaitMs, widget, [widget] { Release(widget); });
    return true;
  }
};

RepaintPacing* g_pacing = nullptr;

}  // namespace

void InstallRepaintPacing() {
  if (g_pacing || QGuiApplication::platformName() != QLatin1String("wayland")) return;
  g_pacing = new RepaintPacing;
  qApp->installEventFilter(g_pacing);
}

void RemoveRepaintPacing() {
  delete g_pacing;
  g_pacing = nullptr;
}

}  // namespace platform::detail
