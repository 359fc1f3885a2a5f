/*
 * Carries out Win32 window and control calls on Qt widgets. A call goes to the GUI thread, turns
 * its handle or its pair of dialog and id into a QWidget, and picks the matching Qt call by
 * dynamic_cast. TextOf and SetTextOf hold that choice for texts and serve both the window and the
 * dialog item functions. A handle or id without a widget of the expected class is no error: the
 * call does nothing or returns a fallback such as an empty text, false or an empty RECT. The state
 * asked for is kept in the widgets themselves.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <cstdlib>

#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

using detail::ToQString;
using detail::ToStdString;

HWND GetDlgItem(HWND dialog, int id) {
  return RunOnGuiThread([&] { return detail::ControlOf(dialog, id); });
}

int GetDlgCtrlID(HWND control) {
  // The id comes from the window's registry entry, so 0 also answers a handle that has no entry.
  return RunOnGuiThread([&] {
    detail::WindowEntry* e = detail::Find(control);
    return e ? e->id : 0;
  });
}

HWND GetParent(HWND hwnd) {
  return RunOnGuiThread([&] {
    detail::WindowEntry* e = detail::Find(hwnd);
    return e ? e->parent : HWND{};
  });
}

namespace {

// Takes the first class that fits; a widget of none of these classes, such as a dialog, gives its
// window title.
QString TextOf(QWidget* w) {
  if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = dynamic_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  if (auto* l = dynamic_cast<QLabel*>(w)) return l->text();
  if (auto* b = dynamic_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = dynamic_cast<QGroupBox*>(w)) return detail::GroupTitle(g);
  // A pick-only combo without a selection gives an empty text. An editable one gives what stands
  // in its field, even when that matches no item and the index is -1.
  if (auto* c = dynamic_cast<QComboBox*>(w))
    return c->currentIndex() < 0 && !c->isEditable() ? QString() : c->currentText();
  if (auto* ip = dynamic_cast<detail::IpAddressWidget*>(w)) return ip->Text();
  if (auto* t = dynamic_cast<QDateTimeEdit*>(w)) return t->text();
  return w->windowTitle();
}

// The two edit classes come before the plain Qt ones, so that a text set by code goes through
// their SetTextFromCode and not through a bare setText.
void SetTextOf(QWidget* w, const QString& text) {
  if (auto* e = dynamic_cast<detail::EditWidget*>(w)) return e->SetTextFromCode(text);
  if (auto* e = dynamic_cast<detail::MultiEditWidget*>(w)) return e->SetTextFromCode(text);
  if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->setText(text);
  if (auto* l = dynamic_cast<QLabel*>(w)) return l->setText(text);
  if (auto* b = dynamic_cast<QAbstractButton*>(w)) return b->setText(text);
  if (auto* g = dynamic_cast<QGroupBox*>(w)) return detail::SetGroupTitle(g, text);
  if (auto* c = dynamic_cast<QComboBox*>(w)) {
    // A pick-only combo ignores the text: its selection changes by index, not by caption.
    if (c->isEditable()) c->setEditText(text);
    return;
  }
  if (auto* ip = dynamic_cast<detail::IpAddressWidget*>(w)) return ip->SetText(text);
  w->setWindowTitle(text);
}

}  // namespace

std::string GetWindowText(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, std::string(), [](QWidget* w) { return ToStdString(TextOf(w)); });
}

std::string WindowTextToString(HWND window) { return GetWindowText(window); }

std::string GetWindowTextString(HWND window) { return GetWindowText(window); }

// A text such as "12 mm" gives 12. A missing window gives an empty text and so 0, which the caller
// can't tell from a real 0.
double GetWindowTextNumber(HWND window) { return std::atof(GetWindowText(window).c_str()); }

void SetWindowText(HWND hwnd, std::string_view text) {
  RunOnGuiThread([&] {
    if (QWidget* w = detail::WidgetOf(hwnd)) SetTextOf(w, ToQString(text));
  });
}

std::string GetDlgItemText(HWND dialog, int id) {
  return detail::WithControl<QWidget>(dialog, id, std::string(), [](QWidget* w) { return ToStdString(TextOf(w)); });
}

void SetDlgItemText(HWND dialog, int id, std::string_view text) {
  detail::WithControl<QWidget>(dialog, id, [&](QWidget* w) { SetTextOf(w, ToQString(text)); });
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  detail::WithControl<QAbstractButton>(dialog, id, [&](QAbstractButton* b) {
    auto* box = dynamic_cast<QCheckBox*>(b);
    // The third state exists for check boxes. For another button BST_INDETERMINATE takes the other
    // branch, where it is not BST_CHECKED and so asks for unchecked.
    if (box && check == BST_INDETERMINATE) {
      box->setTristate(true);
      box->setCheckState(Qt::PartiallyChecked);
    } else {
      b->setChecked(check == BST_CHECKED);
    }
  });
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return detail::WithControl<QAbstractButton>(dialog, id, BST_UNCHECKED, [](QAbstractButton* b) -> UINT {
    // The partial state must be tested first: Qt's isChecked() is also true for a partially
    // checked box, which would then be reported as BST_CHECKED.
    if (auto* box = dynamic_cast<QCheckBox*>(b); box && box->checkState() == Qt::PartiallyChecked) {
      return BST_INDETERMINATE;
    }
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  });
}

void CheckRadioButton(HWND dialog, int first, int last, int check) {
  RunOnGuiThread([&] {
    // Ids in the range that have no button are skipped. With first 10, last 12 and check 11, the
    // buttons 10 and 12 are set to off and 11 to on; the whole range is handled in one visit to
    // the GUI thread.
    for (int id = first; id <= last; ++id) {
      if (auto* b = dynamic_cast<QAbstractButton*>(detail::ControlWidget(dialog, id))) b->setChecked(id == check);
    }
  });
}

bool EnableWindow(HWND hwnd, bool enable) {
  return detail::WithWindow<QWidget>(hwnd, false, [&](QWidget* w) {
    // WA_ForceDisabled marks a widget that was disabled itself. isEnabled() would also be false
    // under a disabled parent, and the caller would then take the parent's state for the control's
    // own.
    bool was_disabled = w->testAttribute(Qt::WA_ForceDisabled);
    // A held widget is not touched now: the wish is stored in its kAskedEnabled property. The
    // return value and IsWindowEnabled still tell the state the widget really has.
    if (detail::IsHeld(w)) {
      w->setProperty(detail::kAskedEnabled, enable);
      return was_disabled;
    }
    w->setEnabled(enable);
    return was_disabled;
  });
}

bool IsWindowEnabled(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); });
}

bool ShowWindow(HWND hwnd, int cmd) {
  return detail::WithWindow<QWidget>(hwnd, false, [&](QWidget* w) {
    // isHidden() is the widget's own state. isVisible() would be false for a shown control in a
    // dialog that is not on the screen yet.
    bool was_visible = !w->isHidden();
    if (cmd == SW_HIDE) {
      w->hide();
    } else {
      // Qt looks at this attribute while showing the window, so it has to be set before show().
      if (w->isWindow() && cmd == SW_SHOWNOACTIVATE) w->setAttribute(Qt::WA_ShowWithoutActivating);
      w->show();
    }
    return was_visible;
  });
}

bool IsWindowVisible(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) { return w->isVisible(); });
}

bool HasVisibleStyle(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) { return !w->isHidden(); });
}

HWND SetFocus(HWND hwnd) {
  return RunOnGuiThread([&] {
    // Read before the focus moves, since setFocus may replace it. With an unknown hwnd the focus
    // stays where it is and the call just reports it.
    HWND before = detail::HandleOfWidget(QApplication::focusWidget());
    if (QWidget* w = detail::WidgetOf(hwnd)) w->setFocus(Qt::OtherFocusReason);
    return before;
  });
}

HWND GetFocus() {
  return RunOnGuiThread([] { return detail::HandleOfWidget(QApplication::focusWidget()); });
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height) {
  return detail::WithWindow<QWidget>(hwnd, false, [&](QWidget* w) {
    // For a top-level window move() places the outer frame while resize() sets the area inside it.
    // setGeometry() would put the inner area at x, y and push the title bar above that point. A
    // child has no such frame, so one call does.
    if (w->isWindow()) {
      w->move(x, y);
      w->resize(width, height);
    } else {
      w->setGeometry(x, y, width, height);
    }
    return true;
  });
}

bool SetWindowSize(HWND hwnd, int width, int height) {
  return detail::WithWindow<QWidget>(hwnd, false, [&](QWidget* w) {
    w->resize(width, height);
    return true;
  });
}

RECT GetWorkArea(HWND hwnd) {
  return RunOnGuiThread([&] {
    const QWidget* w = detail::WidgetOf(hwnd);
    // A window without a screen, or no window at all, falls back to the primary screen. Without
    // any screen the QRect is empty and the result is 0, 0, 0, 0.
    const QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->availableGeometry() : QRect();
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself. A screen from 0 with a width of 1920 must give 1920, where r.right() would give
    // 1919.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  });
}

RECT GetChildRect(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, RECT{}, [](QWidget* w) {
    const QRect r = w->geometry();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  });
}

RECT GetWindowRect(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, RECT{}, [](QWidget* w) {
    // A top-level window is measured with its frame and title bar. A child's geometry is relative
    // to its parent, so its corner is first mapped to the screen.
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  });
}

RECT GetClientRect(HWND hwnd) {
  return detail::WithWindow<QWidget>(hwnd, RECT{}, [](QWidget* w) { return RECT{0, 0, w->width(), w->height()}; });
}

void InvalidateRect(HWND hwnd) {
  RunOnGuiThread([&] {
    // update() queues a repaint and merges repeated requests, so calling this often in a row is
    // cheap.
    if (QWidget* w = detail::WidgetOf(hwnd)) w->update();
  });
}

void EditLimitText(HWND dialog, int id, int max_chars) {
  RunOnGuiThread([&] {
    QWidget* w = detail::ControlWidget(dialog, id);
    if (auto* e = dynamic_cast<detail::EditWidget*>(w)) e->SetLimit(max_chars);
    if (auto* e = dynamic_cast<detail::MultiEditWidget*>(w)) e->limit = max_chars;
  });
}

void EditSetSel(HWND dialog, int id, int start, int end) {
  RunOnGuiThread([&] {
    QWidget* w = detail::ControlWidget(dialog, id);
    if (auto* e = dynamic_cast<QLineEdit*>(w)) {
      const int len = static_cast<int>(e->text().size());
      if (start < 0) {
        e->deselect();
      } else {
        // Both ends are clamped to the text. With 5 characters, start 2 and end 9, t becomes 5 and
        // 3 characters are selected from position 2. An end before start gives a negative length,
        // which Qt selects backwards.
        int s = std::min(start, len), t = (end < 0 || end > len) ? len : end;
        e->setSelection(s, t - s);
      }
    } else if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) {
      QTextCursor c = m->textCursor();
      // characterCount() also counts the paragraph end that closes every document, so an empty one
      // reports 1; less one, it is the last valid caret position.
      const int len = m->document()->characterCount() - 1;
      if (start < 0) {
        c.clearSelection();
      } else {
        // The first setPosition drops the old selection and sets the anchor; the second moves the
        // caret alone, and the text between them becomes the selection.
        c.setPosition(std::min(start, len));
        c.setPosition((end < 0 || end > len) ? len : end, QTextCursor::KeepAnchor);
      }
      // textCursor() returned a copy, so the widget changes nothing until it is handed back.
      m->setTextCursor(c);
    }
  });
}

void EditReplaceSel(HWND dialog, int id, std::string_view text) {
  RunOnGuiThread([&] {
    QWidget* w = detail::ControlWidget(dialog, id);
    // insert() and insertPlainText() replace the selected text, or insert at the caret when
    // nothing is selected.
    if (auto* e = dynamic_cast<QLineEdit*>(w)) e->insert(ToQString(text));
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) m->insertPlainText(ToQString(text));
  });
}

void EditScrollCaret(HWND dialog, int id) {
  RunOnGuiThread([&] {
    if (auto* m = dynamic_cast<QPlainTextEdit*>(detail::ControlWidget(dialog, id))) m->ensureCursorVisible();
  });
}

}  // namespace platform
