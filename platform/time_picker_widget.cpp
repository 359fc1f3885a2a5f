/*
 * Edits a date and time field by field from typed digits. keyPressEvent collects the digits of the
 * current field in typed_, checks them against RangeOf and writes the value through WithSection
 * and setDateTime, whose change signal notifies the parent unless quiet is set. Leaving a field or
 * gaining the focus drops the digits collected, so a number never runs over from one field into
 * another.
 */
#include "platform/time_picker_widget.h"

#include <QDateTime>
#include <QKeyEvent>
#include <algorithm>

#include "platform/wheel_focus.h"
#include "platform/widget_notify.h"

namespace platform::detail {

TimePickerWidget::TimePickerWidget(QWidget* parent) : QDateTimeEdit(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setCalendarPopup(false);
  setWrapping(true);
  TakeWheelOnlyWithFocus(this);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!quiet) NotifyParent(this, DTN_DATETIMECHANGE);
  });
}

namespace {

struct SectionRange {
  int digits, low, high;
};

// Gives the most digits a field takes and its lowest and highest value; digits of 0 marks a
// section that typing does not fill.
SectionRange RangeOf(QDateTimeEdit::Section section) {
  switch (section) {
    case QDateTimeEdit::HourSection: return {2, 0, 23};
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection: return {2, 0, 59};
    case QDateTimeEdit::DaySection: return {2, 1, 31};
    case QDateTimeEdit::MonthSection: return {2, 1, 12};
    case QDateTimeEdit::YearSection: return {4, 1752, 7999};
    default: return {0, 0, 0};
  }
}

QDateTime WithSection(QDateTime dt, QDateTimeEdit::Section section, int value) {
  QDate d = dt.date();
  QTime t = dt.time();
  // The day is cut to the month's length, since QDateTimeEdit ignores an invalid date: 31 January
  // with month 2 becomes 28 or 29 February.
  auto date = [&](int y, int m, int day) { d = QDate(y, m, std::min(day, QDate(y, m, 1).daysInMonth())); };
  switch (section) {
    case QDateTimeEdit::HourSection: t.setHMS(value, t.minute(), t.second(), t.msec()); break;
    case QDateTimeEdit::MinuteSection: t.setHMS(t.hour(), value, t.second(), t.msec()); break;
    case QDateTimeEdit::SecondSection: t.setHMS(t.hour(), t.minute(), value, t.msec()); break;
    case QDateTimeEdit::DaySection: date(d.year(), d.month(), value); break;
    case QDateTimeEdit::MonthSection: date(d.year(), value, d.day()); break;
    case QDateTimeEdit::YearSection: date(value, d.month(), d.day()); break;
    default: break;
  }
  return QDateTime(d, t);
}

}  // namespace

// Typing as in a desktop picker: digits fill the current field and move on
// once no further digit fits; a separator or Right moves on (not again right
// after such a move); Backspace takes the last typed digit; Tab leaves the
// control as it leaves any other.
void TimePickerWidget::keyPressEvent(QKeyEvent* e) {
  // Asked for each key before any early return; only the separator branch uses the answer.
  const bool after_auto_move = auto_advance_.JustMoved(*e);
  const int last = sectionCount() - 1;
  const int index = currentSectionIndex();
  const QString text = e->text();
  auto go = [&](int to) {
    typed_.clear();
    setCurrentSectionIndex(std::clamp(to, 0, last));
  };
  if (isReadOnly() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QDateTimeEdit::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Home: return go(0);
    case Qt::Key_End: return go(last);
    case Qt::Key_Left: return go(index - 1);
    case Qt::Key_Right: return go(index + 1);
    default: break;
  }
  const SectionRange range = RangeOf(currentSection());
  if (range.digits > 0 && text.size() == 1 && text[0].isDigit()) {
    typed_ += text;
    int value = typed_.toInt();
    // In the hours, 2 then 7 makes 27, above 23, so the field starts again and takes 7.
    if (typed_.size() > 1 && value > range.high) {
      typed_ = text;  // starts the field again from this digit
      value = typed_.toInt();
    }
    // A field is full when one more digit could not fit: hour 3 is, as 30 exceeds 23, while minute
    // 5 waits, as 50 is within 59.
    const bool full = typed_.size() >= range.digits || value * 10 > range.high;
    // A value still below the range is kept in typed_ but not written: typing the year 2024 leaves
    // the date alone at 2, 20 and 202. A lone 0 for the month waits in the same way.
    if (value >= range.low) setDateTime(WithSection(dateTime(), currentSection(), std::max(value, range.low)));
    if (full) {
      typed_.clear();
      // The last field has nowhere to move on to; with typed_ cleared, the next digit starts it
      // afresh.
      if (index < last) {
        setCurrentSectionIndex(index + 1);
        auto_advance_.Moved();
      }
    }
    setSelectedSection(currentSection());
    return;
  }
  if (text == QStringLiteral(":") || text == QStringLiteral(".") || text == QStringLiteral("/") ||
      text == QStringLiteral(" ")) {
    // With 12:30 typed, the second digit has already moved to the minutes, so the colon must not
    // skip them.
    if (!after_auto_move) go(index + 1);
    setSelectedSection(currentSection());
    return;
  }
  if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
    if (!typed_.isEmpty()) typed_.chop(1);
    // With no digits left the field falls to its lowest value, and a shortened number is raised to
    // it: the year digits 202 cut to 20 give 1752.
    const int value = typed_.isEmpty() ? range.low : typed_.toInt();
    if (range.digits > 0) setDateTime(WithSection(dateTime(), currentSection(), std::max(value, range.low)));
    setSelectedSection(currentSection());
    return;
  }
  QDateTimeEdit::keyPressEvent(e);
}

void TimePickerWidget::focusInEvent(QFocusEvent* e) {
  typed_.clear();
  auto_advance_.Reset();
  QDateTimeEdit::focusInEvent(e);
}

// Goes past QDateTimeEdit's own version, which would make Tab step through the fields before
// leaving.
bool TimePickerWidget::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace platform::detail
