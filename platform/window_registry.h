// Internal: the table of live window handles and what each names (a message
// receiver, a widget, the controls of a dialog, its timers).
#pragma once
#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/win_types.h"

class QTimer;

namespace platform {
class CWnd;

namespace detail {

struct WindowEntry {
  CWnd* wnd = nullptr;                  // receives the messages; none for plain controls
  QPointer<QWidget> widget;             // none for message-only windows
  const QWidget* raw_widget = nullptr;  // the key of its handle, also once gone
  HWND parent;                          // the dialog of a control, the owner of a dialog
  int id = 0;                           // control id
  std::map<int, HWND> controls;         // a dialog's controls by id
  std::map<UINT_PTR, QTimer*> timers;
};

// All functions but Exists run on the GUI thread.
HWND RegisterWindow(CWnd* wnd, QWidget* widget, HWND parent, int id);
void UnregisterWindow(HWND h);
bool Exists(HWND h);  // any thread
WindowEntry* Find(HWND h);
QWidget* WidgetOf(HWND h);
CWnd* WndOf(HWND h);
void SetWnd(HWND h, CWnd* wnd);
HWND ControlOf(HWND dialog, int id);
// The handle of the widget or of its nearest registered ancestor.
HWND HandleOfWidget(const QWidget* w);
// Adds a control to a dialog's table (the first control of an id wins).
void AddControl(HWND dialog, HWND control, int id);

}  // namespace detail
}  // namespace platform
