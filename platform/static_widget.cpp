/*
 * Adjusts QLabel's size hints in two steps: wrapped text gets its height at the fixed width, then
 * fixed_room, if set, replaces the width.
 */
#include "platform/static_widget.h"

#include <algorithm>

namespace platform::detail {

StaticWidget::StaticWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

int StaticWidget::heightForWidth(int width) const {
  // With a fixed width of 100 in a cell of 300, measuring at 300 would give too few lines.
  return QLabel::heightForWidth(FixedWidth() ? minimumWidth() : width);
}

QSize StaticWidget::WrappedAtFixedWidth(QSize hint) const {
  if (!wordWrap() || !FixedWidth()) return hint;
  return QSize(minimumWidth(), std::max(hint.height(), heightForWidth(minimumWidth())));
}

QSize StaticWidget::WithFixedRoom(QSize hint) const {
  if (fixed_room > 0) hint.setWidth(fixed_room);
  return hint;
}

QSize StaticWidget::sizeHint() const { return WithFixedRoom(WrappedAtFixedWidth(QLabel::sizeHint())); }

QSize StaticWidget::minimumSizeHint() const { return WithFixedRoom(WrappedAtFixedWidth(QLabel::minimumSizeHint())); }

}  // namespace platform::detail
