/*
 * A centred label that shows the icon LoadIcon gives for an id; it remembers the id so that a
 * change of size can render the icon again.
 */
#include "platform/icon_widget.h"

#include <QIcon>

#include "platform/icons.h"

namespace platform::detail {

IconWidget::IconWidget(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void IconWidget::SetIcon(int icon_id) {
  icon_ = icon_id;
  QIcon icon = LoadIcon(icon_id);
  if (icon.isNull()) {
    clear();
  } else {
    setPixmap(icon.pixmap(size_));
  }
}

void IconWidget::SetIconSize(int width, int height) {
  size_ = QSize(width, height);
  setMinimumSize(size_);
  setFixedSize(size_);
  SetIcon(icon_);
}

}  // namespace platform::detail
