/*
 * Filters what is typed into an edit and checks its text when the focus leaves. PreSubclassWindow
 * hooks the edit widget; from then on HandleKey turns single-character key presses into OnChar
 * calls, which refuse the character, pass it on through DefaultChar or move the focus.
 * HandleFocusOut drops focus changes that don't count and leaves the rest to OnKillFocus, which
 * runs the validator and, on an error, queues the focus's return.
 */
#include "platform/auto_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

std::u32string ToU32(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String();
}

bool IsPrintableChar(char32_t ch) { return ch >= 0x20 && ch != 0x7F; }

}  // namespace

CAutoEdit::CAutoEdit() : balloon_(kBalloonColor) {}

CAutoEdit::~CAutoEdit() {
  // The hooks capture this and the edit may outlive the object, so they are taken off; edit_ is
  // null if the widget went first.
  RunOnGuiThread([this] {
    if (edit_) {
      edit_->char_hook = nullptr;
      edit_->focus_out_hook = nullptr;
    }
  });
}

// An empty string still sets a filter, one that refuses every printable character; only
// ClearAllowedChars lifts the filter.
void CAutoEdit::SetAllowedChars(std::string_view chars) { allowed_ = ToU32(chars); }

void CAutoEdit::ClearAllowedChars() { allowed_.reset(); }

void CAutoEdit::PreSubclassWindow() {
  edit_ = dynamic_cast<detail::EditWidget*>(GetWidget());
  if (!edit_) return;
  edit_->char_hook = [this](QKeyEvent* e) { return HandleKey(e); };
  edit_->focus_out_hook = [this](QFocusEvent* e) { HandleFocusOut(e); };
  balloon_.Create(detail::Find(GetSafeHwnd()) ? detail::Find(GetSafeHwnd())->parent : HWND{});
}

std::string CAutoEdit::Text() const { return edit_ ? edit_->text().toStdString() : std::string(); }

int CAutoEdit::Length() const { return edit_ ? static_cast<int>(edit_->text().size()) : 0; }

int CAutoEdit::CountSignChars() const {
  int n = 0;
  for (char c : Text()) n += (c == '+' || c == '-');
  return n;
}

void CAutoEdit::MoveSignToFront() {
  if (!edit_) return;
  QString t = edit_->text();
  if (t.contains('+') || t.contains('-')) {
    t.prepend(' ');
    for (qsizetype i = 1; i < t.size(); ++i) {
      if (t[i] == '+' || t[i] == '-') {
        // The sign overwrites the space put in front: "12-" becomes " 12-", then "-12".
        t[0] = t[i];
        t.remove(i, 1);  // the character that moves up is not looked at
      }
    }
  }
  edit_->SetTextFromCode(t);
  edit_->end(false);
}

bool CAutoEdit::HandleKey(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;  // dialog keys, not characters
    default: break;
  }
  const std::u32string chars = e->text().toStdU32String();
  if (chars.size() != 1) return false;  // not a character: the edit handles it
  // Set only while OnChar runs, so DefaultChar can replay this very key press; at other times it
  // does nothing.
  current_key_ = e;
  e->accept();
  OnChar(chars[0]);
  current_key_ = nullptr;
  return true;
}

void CAutoEdit::DefaultChar() {
  if (edit_ && current_key_) edit_->DefaultKeyPress(current_key_);
}

void CAutoEdit::OnChar(char32_t ch) {
  const HWND parent = GetParent(GetSafeHwnd());
  if (ch == static_cast<unsigned char>(advance_char_)) {
    SendMessage(parent, WM_NEXTDLGCTL, 0, 0);
    return;
  }
  if (!allowed_ || allowed_->find(ch) != std::u32string::npos) {
    if ((ch == '-' || ch == '+') && sign_switch_ && CountSignChars() > 0) {
      const int length = Length();
      const int start = edit_->hasSelectedText() ? static_cast<int>(edit_->selectionStart()) : edit_->cursorPosition();
      const int end = edit_->hasSelectedText() ? start + static_cast<int>(edit_->selectedText().size()) : start;
      // A second sign passes only if the selection covers the whole text and so replaces the old
      // sign. With "-12" all selected, start is 0 and end 3, and it passes; with the caret at the
      // end, start is 3 and it beeps.
      if (!(start == 0 && end >= length)) {
        MessageBeep(0xFFFFFFFF);
        return;
      }
    }
    DefaultChar();
    if (sign_to_front_) MoveSignToFront();
    // Measured after the edit took the character: with a maximum of 3, the third one typed moves
    // the focus.
    if (max_length_ >= 0 && Length() >= max_length_) SendMessage(parent, WM_NEXTDLGCTL, 0, 0);
    return;
  }
  if (IsPrintableChar(ch)) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  // Control characters such as Backspace work even when the allowed set lacks them.
  DefaultChar();
}

void CAutoEdit::HandleFocusOut(QFocusEvent* e) {
  // Switching to another program or opening a popup keeps the edit's focus.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (!edit_ || !edit_->window()->isVisible()) return;
  OnKillFocus(detail::HandleOfWidget(QApplication::focusWidget()));
}

void CAutoEdit::OnKillFocus(HWND new_focus) {
  const HWND parent = GetParent(GetSafeHwnd());
  HWND cancel = platform::GetDlgItem(parent, IDCANCEL);
  // The edit may sit on a page inside the dialog, so Cancel is also looked for one level up.
  if (!cancel) cancel = platform::GetDlgItem(platform::GetParent(parent), IDCANCEL);
  if ((cancel && new_focus == cancel) || !validator_ || !edit_) return;
  std::string text = Text();
  const std::string error = validator_(text);
  // Written back even on an error, since the validator may have changed the text.
  edit_->SetTextFromCode(QString::fromStdString(text));
  if (error.empty()) {
    balloon_.Hide();
    return;
  }
  // Give the focus back once the focus change is over.
  QPointer<detail::EditWidget> edit = edit_;
  // The edit and this object can die separately before the queued call runs, so each has its own
  // guard.
  std::weak_ptr<int> life = life_;
  QMetaObject::invokeMethod(
      edit_,
      [this, edit, life, error] {
        if (!edit || life.expired()) return;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        balloon_.Hide();
        balloon_.ShowNear(GetSafeHwnd(), error);
      },
      Qt::QueuedConnection);
}

}  // namespace platform
