/*
 * A line edit that reports text and focus changes through NotifyCommand and filters what is typed
 * or pasted. A key press goes to char_hook first; if the hook does not take it, DefaultKeyPress
 * applies the allowed characters and the length limit before it inserts. Text set from code passes
 * through neither rule.
 */
#include "platform/edit_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "platform/message_box.h"
#include "platform/printable_text.h"
#include "platform/widget_notify.h"

namespace platform::detail {

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet) NotifyCommand(this, EN_CHANGE);
  });
}

void EditWidget::SetTextFromCode(const QString& text) {
  {
    Quiet q(quiet);
    setText(text);
  }
  // Sent after the quiet scope and without a condition: setText with an unchanged text emits no
  // textChanged, yet the caller still gets its EN_CHANGE.
  NotifyCommand(this, EN_CHANGE);
}

void EditWidget::SetTypingRules(int limit, QString allowed) {
  has_rules_ = limit > 0 || !allowed.isEmpty();
  limit_ = limit;
  allowed_ = std::move(allowed);
}

void EditWidget::keyPressEvent(QKeyEvent* e) {
  if (char_hook && char_hook(e)) return;
  DefaultKeyPress(e);
}

void EditWidget::DefaultKeyPress(QKeyEvent* e) {
  if (!has_rules_ || isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QString typed;
  if (e->matches(QKeySequence::Paste)) {
    typed = QGuiApplication::clipboard()->text();
  } else if (IsPrintable(e->text())) {
    typed = e->text();
  } else {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QString accepted;
  for (QChar c : typed) {
    if (allowed_.isEmpty() || allowed_.contains(c)) accepted += c;
  }
  if (limit_ > 0) {
    // The insert replaces the selection, so selected characters count as free: limit 5, text of 5
    // with 2 selected leaves room for 2. A longer text set from code makes room negative, hence
    // the clamp to 0.
    qsizetype room = limit_ - (text().size() - selectedText().size());
    if (accepted.size() > room) accepted.truncate(std::max<qsizetype>(room, 0));
  }
  if (accepted.size() < typed.size()) MessageBeep(0);
  // With nothing accepted the selection stays; insert would delete it even for an empty string.
  if (!accepted.isEmpty()) insert(accepted);
}

void EditWidget::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  NotifyCommand(this, EN_SETFOCUS);
}

void EditWidget::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  NotifyCommand(this, EN_KILLFOCUS);
  if (focus_out_hook) focus_out_hook(e);
}

}  // namespace platform::detail
