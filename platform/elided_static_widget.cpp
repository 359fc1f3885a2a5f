/*
 * Paints a label's text shortened in the middle to fit its width, and gives the whole text as the
 * tooltip. ShownText and paintEvent work out the same inner rectangle, so both must change
 * together for ShownText to report what is drawn.
 */
#include "platform/elided_static_widget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace platform::detail {

ElidedStaticWidget::ElidedStaticWidget(QWidget* parent) : StaticWidget(parent) {}

QString ElidedStaticWidget::ShownText() const {
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
}

bool ElidedStaticWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(e);
    if (text().isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text(), this);
    }
    // Handled here even for an empty text, so the base class gets no chance to show a tooltip of
    // its own.
    return true;
  }
  return StaticWidget::event(e);
}

void ElidedStaticWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, room, int(alignment()), palette(), isEnabled(), ShownText(), foregroundRole());
}

}  // namespace platform::detail
