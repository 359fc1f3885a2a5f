/*
 * Builds an IPv4 entry box from four line edits and keeps them working as one control. Keys pass
 * through eventFilter first, which handles pasting, separators, Backspace at a field's start and
 * overflow into the next field; what it lets through reaches the line edit, whose textEdited
 * handler caps the number and moves the focus on. An edit on either path drops the held text and
 * notifies the parent. Setting the address or text from code changes the fields without those
 * notifications.
 */
#include "platform/ip_address_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "platform/message_box.h"
#include "platform/printable_text.h"
#include "platform/widget_notify.h"

namespace platform::detail {

namespace {

// One field of a dotted quad: one to three digits, at most 255.
bool IsOctet(const QString& part) {
  // The length test comes first, so toInt below sees at most 999 and cannot overflow.
  if (part.isEmpty() || part.size() > 3) return false;
  for (QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return part.toInt() <= 255;
}

bool IsDottedQuad(const QStringList& parts) {
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), IsOctet);
}

}  // namespace

IpAddressWidget::IpAddressWidget(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000"));
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      auto* dot = new QLabel(QStringLiteral("."), this);
      dot->setTextFormat(Qt::PlainText);
      layout->addWidget(dot);
    }
    fields_[i] = new QLineEdit(this);
    fields_[i]->setFrame(false);
    fields_[i]->setAlignment(Qt::AlignCenter);
    fields_[i]->setMaxLength(3);
    fields_[i]->setFixedWidth(width);
    fields_[i]->installEventFilter(this);
    connect(fields_[i], &QLineEdit::textEdited, this, [this, i] {
      // textEdited comes from the user's edits and not from setText, so the correction does not
      // call this handler again: 300 becomes 255 with one notification.
      if (fields_[i]->text().toInt() > 255) {
        MessageBeep(0);
        fields_[i]->setText(QStringLiteral("255"));
      }
      // The cursor has to be at the end: a digit put in at the front of a field leaves the focus
      // where it is.
      if (fields_[i]->text().size() == 3 && i < 3 && fields_[i]->cursorPosition() == 3) {
        MoveTo(i + 1);
        auto_advance_.Moved();
      }
      holding_ = false;
      NotifyParent(this, IPN_FIELDCHANGED, i);
      NotifyCommand(this, EN_CHANGE);
    });
    connect(fields_[i], &QLineEdit::editingFinished, this, [this, i] {
      if (fields_[i]->text().toInt() > 255) fields_[i]->setText(QStringLiteral("255"));
    });
    layout->addWidget(fields_[i]);
  }
  setFocusProxy(fields_[0]);
}

void IpAddressWidget::MoveTo(int i) {
  fields_[i]->setFocus();
  fields_[i]->selectAll();
}

bool IpAddressWidget::eventFilter(QObject* watched, QEvent* e) {
  // Any arrival of the focus ends it; the automatic move marks itself after its own.
  if (e->type() == QEvent::FocusIn) auto_advance_.Reset();
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  int i = 0;
  while (i < 4 && fields_[i] != watched) ++i;
  if (i == 4) return false;
  const bool after_auto_move = auto_advance_.JustMoved(*key);
  if (key->matches(QKeySequence::Paste)) {
    Paste(i);
    return true;
  }
  QLineEdit* field = fields_[i];
  const QString text = key->text();
  if (text == QStringLiteral(".") || text == QStringLiteral(" ")) {
    // A dot typed out of habit after a third digit finds the focus already moved; after_auto_move
    // keeps it from skipping a field that already has text. An empty field holds the focus too.
    if (!after_auto_move && i < 3 && !field->text().isEmpty()) MoveTo(i + 1);
    return true;
  }
  if (key->key() == Qt::Key_Backspace && i > 0 && field->cursorPosition() == 0 && !field->hasSelectedText()) {
    QLineEdit* before = fields_[i - 1];
    before->setFocus();
    before->end(false);
    if (before->text().isEmpty()) return true;
    before->backspace();
    holding_ = false;
    NotifyParent(this, IPN_FIELDCHANGED, i - 1);
    NotifyCommand(this, EN_CHANGE);
    return true;
  }
  if (IsPrintable(text) && !text.at(0).isDigit()) {
    MessageBeep(0);
    return true;
  }
  // A digit typed past the end of a full field goes on into the next one.
  if (IsPrintable(text) && i < 3 && field->text().size() == 3 && field->cursorPosition() == 3 &&
      !field->hasSelectedText()) {
    MoveTo(i + 1);
    // MoveTo has selected the next field's text, so the digit replaces it, and the selection also
    // keeps this branch from passing the same key on again.
    QApplication::sendEvent(fields_[i + 1], e);
    return true;
  }
  return false;
}

void IpAddressWidget::Paste(int i) {
  const QString pasted = QGuiApplication::clipboard()->text().trimmed();
  const QStringList parts = pasted.split(QLatin1Char('.'));
  if (IsDottedQuad(parts)) {
    for (int f = 0; f < 4; ++f) fields_[f]->setText(QString::number(parts[f].toInt()));
    fields_[3]->setFocus();
    fields_[3]->end(false);
    i = 3;
  } else if (parts.size() == 1 && IsOctet(pasted)) {
    fields_[i]->setText(QString::number(pasted.toInt()));
  } else {
    MessageBeep(0);
    return;
  }
  holding_ = false;
  NotifyParent(this, IPN_FIELDCHANGED, i);
  NotifyCommand(this, EN_CHANGE);
}

void IpAddressWidget::SetAddress(DWORD address) {
  holding_ = false;
  // The highest byte goes to the first field: 0xC0A80001 shifted by 24, 16, 8 and 0 gives 192,
  // 168, 0 and 1.
  for (int i = 0; i < 4; ++i) fields_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

int IpAddressWidget::GetAddress(DWORD* address) const {
  DWORD value = 0;
  int filled = 0;
  for (int i = 0; i < 4; ++i) {
    const QString t = fields_[i]->text();
    if (!t.isEmpty()) ++filled;
    value = (value << 8) | static_cast<DWORD>(std::min(t.toInt(), 255));
  }
  if (address) *address = value;
  return filled;
}

void IpAddressWidget::Clear() {
  holding_ = false;
  for (QLineEdit* f : fields_) f->clear();
}

void IpAddressWidget::SetText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  const bool quad = IsDottedQuad(parts);
  for (int i = 0; i < 4; ++i) fields_[i]->setText(quad ? QString::number(parts[i].toInt()) : QString());
  // A text that is no dotted quad survives only here, as the fields are blank for it.
  holding_ = true;
  held_ = text;
}

QString IpAddressWidget::Text() const { return holding_ ? held_ : FieldsText(); }

QString IpAddressWidget::FieldsText() const {
  DWORD a = 0;
  // Four blank fields give an empty text and not 0.0.0.0.
  if (GetAddress(&a) == 0) return {};
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}

}  // namespace platform::detail
