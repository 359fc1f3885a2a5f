/*
 * On a click, unchecks the other checked buttons of the group before BN_CLICKED is sent, so the
 * receiver sees the final state.
 */
#include "platform/radio_widget.h"

#include "platform/widget_notify.h"

namespace platform::detail {

RadioWidget::RadioWidget(QWidget* parent) : QRadioButton(parent) {
  // Qt's own exclusivity goes by the parent widget, not by group.
  setAutoExclusive(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (group) {
      for (RadioWidget* other : *group) {
        if (other != this && other->isChecked()) other->setChecked(false);
      }
    }
    NotifyCommand(this, BN_CLICKED);
  });
}

}  // namespace platform::detail
