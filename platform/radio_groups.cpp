/*
 * Gives each radio group one event filter, RadioGroupKeys, which picks the button that Tab reaches
 * and picks again when focus, check, enabled or shown state changes. The same filter turns arrow
 * keys into a focus move and a click. KeepRadioGroupsOneTabStop creates the filters, so the
 * buttons and their group lists must exist before it runs. Apart from that, a factory supplies
 * RadioAccessible for accessibility tools.
 */
#include "platform/radio_groups.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <set>
#include <vector>

#include "platform/control_widgets.h"

namespace platform::detail {
namespace {

// isHidden, unlike a test of isVisible, is false for a button whose dialog is not shown yet, so a
// Tab stop can be chosen while the dialog is being built.
bool CanTakeFocus(const QWidget* w) { return w && w->isEnabled() && !w->isHidden(); }

// Serves one group. The buttons are held through QPointer, so one deleted before the filter reads
// as null and is passed over.
class RadioGroupKeys : public QObject {
 public:
  RadioGroupKeys(QObject* parent, const std::vector<RadioWidget*>& radios) : QObject(parent) {
    for (RadioWidget* r : radios) {
      radios_.emplace_back(r);
      r->installEventFilter(this);
      connect(r, &QAbstractButton::toggled, this, [this] { Update(); });
    }
    Update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: return Arrow(watched, *static_cast<QKeyEvent*>(e));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::EnabledChange:
      case QEvent::ShowToParent:
      case QEvent::HideToParent: Update(); break;
      default: break;
    }
    return false;
  }

 private:
  // The button that stands for the group in the Tab order.
  QWidget* Stop() const {
    for (const auto& r : radios_)
      if (CanTakeFocus(r) && r->hasFocus()) return r;
    for (const auto& r : radios_)
      if (CanTakeFocus(r) && r->isChecked()) return r;
    for (const auto& r : radios_)
      if (CanTakeFocus(r)) return r;
    return nullptr;
  }

  void Update() {
    const QWidget* stop = Stop();
    // Tab skips a button with ClickFocus, but a mouse press still focuses it; the FocusIn that
    // follows makes it the stop.
    for (const auto& r : radios_)
      if (r) r->setFocusPolicy(r == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }

  bool Arrow(QObject* watched, const QKeyEvent& e) {
    // The keypad modifier is not in this mask, so the arrows of the numeric keypad work too.
    if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier)) return false;
    int step = 0;
    if (e.key() == Qt::Key_Up || e.key() == Qt::Key_Left) step = -1;
    if (e.key() == Qt::Key_Down || e.key() == Qt::Key_Right) step = 1;
    const int n = static_cast<int>(radios_.size());
    int at = 0;
    while (at < n && radios_[at] != watched) ++at;
    if (!step || at == n) return false;
    for (int i = 1; i < n; ++i) {
      // Adding n keeps the index from being negative: with n = 3, at = 0, step = -1 and i = 1, (-1
      // % 3 + 3) % 3 is 2, the last button. Since i stays below n, the search never comes back to
      // the button it started from.
      RadioWidget* next = radios_[((at + step * i) % n + n) % n];
      if (!CanTakeFocus(next)) continue;
      next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      // click() emits clicked, on which RadioWidget unchecks the rest of the group and sends
      // BN_CLICKED; setChecked alone would do neither.
      next->click();
      return true;
    }
    return true;  // alone in its group: the arrow goes nowhere
  }

  std::vector<QPointer<RadioWidget>> radios_;
};

// What a radio button is, and whether it is checked, for accessibility tools
// (Qt's own interface names a button that is not auto-exclusive a check box).
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(RadioWidget* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Radio()->isChecked();
    return s;
  }

  QString text(QAccessible::Text t) const override {
    // A name set explicitly wins; otherwise the label serves, without the ampersand that marks its
    // shortcut letter.
    if (t == QAccessible::Name && Radio()->accessibleName().isEmpty()) {
      QString name = Radio()->text();
      name.remove(QLatin1Char('&'));
      return name;
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction()) {
      Radio()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  RadioWidget* Radio() const { return static_cast<RadioWidget*>(widget()); }
};

// Asked for every object, the web engine's too: only a radio button is looked at.
QAccessibleInterface* RadioFactory(const QString& className, QObject* object) {
  // RadioWidget declares no Q_OBJECT, so its meta-object gives the name of its base; the cast
  // below then tells it from a plain QRadioButton.
  if (className != QLatin1String("QRadioButton")) return nullptr;
  auto* radio = dynamic_cast<RadioWidget*>(object);
  return radio ? new RadioAccessible(radio) : nullptr;
}

}  // namespace

void KeepRadioGroupsOneTabStop(QWidget* body) {
  std::set<const void*> seen;
  for (RadioWidget* r : body->findChildren<RadioWidget*>()) {
    const std::vector<RadioWidget*> alone{r};
    const std::vector<RadioWidget*>& group = r->group ? *r->group : alone;  // in the template's order
    // Buttons that share a list have the same first button, so a group of three passes here once
    // and is skipped twice.
    if (group.empty() || !seen.insert(group.front()).second) continue;
    // Owned by the group's first button and deleted with it.
    new RadioGroupKeys(group.front(), group);
  }
}

void InstallRadioAccessibility() { QAccessible::installFactory(&RadioFactory); }

}  // namespace platform::detail
