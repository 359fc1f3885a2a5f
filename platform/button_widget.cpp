/*
 * A push button that reports each click through NotifyCommand as BN_CLICKED and hands arrow keys
 * on to its parents.
 */
#include "platform/button_widget.h"

#include "platform/button_arrows.h"
#include "platform/widget_notify.h"

namespace platform::detail {

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(true);
  PassArrowsOn(this);
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

}  // namespace platform::detail
