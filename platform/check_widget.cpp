/*
 * Qt calls nextCheckState before it emits clicked, so code that handles BN_CLICKED already reads
 * the new state of an auto box.
 */
#include "platform/check_widget.h"

#include "platform/button_arrows.h"
#include "platform/widget_notify.h"

namespace platform::detail {

CheckWidget::CheckWidget(QWidget* parent) : QCheckBox(parent) {
  PassArrowsOn(this);
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

void CheckWidget::nextCheckState() {
  if (manual) return;
  const Qt::CheckState now = checkState();
  if (three_state) {
    setCheckState(now == Qt::Unchecked ? Qt::Checked : now == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
  } else {
    // An indeterminate box that is not three-state becomes checked here.
    setCheckState(now == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

}  // namespace platform::detail
