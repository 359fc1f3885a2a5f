/*
 * Sends EN_CHANGE for changes of a multi-line edit and beeps instead of inserting a typed
 * character past the limit.
 */
#include "platform/multi_edit_widget.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "platform/message_box.h"
#include "platform/printable_text.h"
#include "platform/widget_notify.h"

namespace platform::detail {

MultiEditWidget::MultiEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!quiet) NotifyCommand(this, EN_CHANGE);
  });
}

void MultiEditWidget::SetTextFromCode(const QString& text) {
  {
    // Mutes the textChanged handler, so the notification comes from the call below, even when the
    // text stays the same.
    Quiet q(quiet);
    setPlainText(text);
  }
  NotifyCommand(this, EN_CHANGE);
}

void MultiEditWidget::keyPressEvent(QKeyEvent* e) {
  // Typing replaces the selection, so it counts as room: with limit 10, 10 characters and 3
  // selected, 7 is below 10 and the key passes.
  if (limit > 0 && !isReadOnly() && IsPrintable(e->text()) &&
      toPlainText().size() - textCursor().selectedText().size() >= limit) {
    MessageBeep(0);
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

}  // namespace platform::detail
