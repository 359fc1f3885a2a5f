// Keys and the wheel as a user's keyboard and mouse give them: each key to
// the widget that has the focus at that moment, Shift pressed before a
// character that needs it, the wheel to the widget under the pointer and on
// to its parents when that one leaves it. Needs Qt6::Test.
#pragma once
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <string>
#include <string_view>

namespace user_input {

// Shows a top-level window and makes it the active one.
inline bool ShowActive(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  return QTest::qWaitForWindowActive(w, 2000);
}

// Characters typed with Shift held on a common keyboard.
inline bool NeedsShift(char ch) {
  return (ch >= 'A' && ch <= 'Z') || std::string_view("~!@#$%^&*()_+{}|:\"<>?").find(ch) != std::string_view::npos;
}

// Each character to whatever has the focus now; '\b' is Backspace, '\t' Tab.
inline void TypeKeyByKey(const std::string& text) {
  for (char ch : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no focus before '" << ch << "'";
    if (ch == '\b') {
      QTest::keyClick(target, Qt::Key_Backspace);
    } else if (ch == '\t') {
      QTest::keyClick(target, Qt::Key_Tab);
    } else {
      // QTest sends the Shift press first, as the keyboard does.
      QTest::keyClick(target, ch, NeedsShift(ch) ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }
}

// notches of the wheel (positive: away from the user) at the middle of w, to
// the innermost widget there, as the window system delivers them.
inline void TurnWheel(QWidget* w, int notches) {
  const QPoint middle = w->rect().center();
  const QPoint global = w->mapToGlobal(middle);
  QWidget* window = w->window();
  QWidget* target = window->childAt(window->mapFromGlobal(global));
  if (!target) target = window;
  const QPoint local = target->mapFromGlobal(global);
  QWheelEvent wheel(local, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);  // only such events go on to the parents
  qApp->notify(target, &wheel);
}

}  // namespace user_input
