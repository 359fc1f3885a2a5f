#include "platform/user_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/control_access.h"
#include "platform/gui_thread.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// Widget property: the control's present focus came from the user.
constexpr char kChosen[] = "qvFocusChosen";
// Widget property: the control answers keys only when chosen.
constexpr char kGuarded[] = "qvKeysWhenChosen";

// The keys that move a combo's or a list's selection without opening anything.
bool MovesSelection(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
  switch (e.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: break;
  }
  // Typing a letter picks the item that starts with it.
  return !e.text().isEmpty() && e.text().at(0).isPrint() && e.key() != Qt::Key_Space;
}

// Watches the whole program: a Tab key pressed, then the focus that comes of it.
class ChosenFocus : public QObject {
 public:
  static ChosenFocus& Instance() {
    static auto* filter = [] {
      auto* f = new ChosenFocus;
      qApp->installEventFilter(f);
      return f;
    }();
    return *filter;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        tabPressed_ = tab;
        auto* w = qobject_cast<QWidget*>(watched);
        return !tab && w && w->property(kGuarded).toBool() && !w->property(kChosen).toBool() && MovesSelection(*key);
      }
      case QEvent::MouseButtonPress: tabPressed_ = false; break;
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->property(kGuarded).toBool()) {
          if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) {
            w->setProperty(kChosen, true);
          } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            w->setProperty(kChosen, tabPressed_);
          } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                     reason != Qt::MenuBarFocusReason) {
            w->setProperty(kChosen, false);  // code gave it
          }
        }
        tabPressed_ = false;  // the one focus that Tab moved has come
        break;
      }
      default: break;
    }
    return false;
  }

 private:
  bool tabPressed_ = false;
};

}  // namespace

void AnswerKeysOnlyWhenChosen(HWND dialog, int id) {
  RunOnGuiThread([&] {
    QWidget* w = detail::ControlWidget(dialog, id);
    if (!w) return;
    ChosenFocus::Instance();
    w->setProperty(kGuarded, true);
    w->setProperty(kChosen, false);
  });
}

void TakeFocusOnClick(HWND window) {
  RunOnGuiThread([&] {
    if (QWidget* w = detail::WidgetOf(window)) w->setFocusPolicy(Qt::ClickFocus);
  });
}

void OnFocusReaching(HWND window, std::function<void(HWND control)> reached) {
  RunOnGuiThread([&] {
    QWidget* w = detail::WidgetOf(window);
    if (!w || !qApp) return;
    QObject::connect(qApp, &QApplication::focusChanged, w, [w, reached = std::move(reached)](QWidget*, QWidget* now) {
      // A click scrolls nothing: the control under the pointer
      // stays there until the button is released.
      if (!now || !w->isAncestorOf(now) || QGuiApplication::mouseButtons() != Qt::NoButton) return;
      if (const HWND control = detail::HandleOfWidget(now)) reached(control);
    });
  });
}

}  // namespace platform
