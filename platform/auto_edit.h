// CAutoEdit: a single-line edit with input filtering. It refuses characters
// outside an allowed set, moves the focus on when the advance character is
// typed or the text reaches a maximum length, can keep one sign in front, and
// validates its text when it loses the focus (not to the Cancel button),
// showing the validator's message in a CInfoWnd balloon beside it.
// Attach it to an edit of a dialog with SubclassDlgItem(id, dialog).
#pragma once
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/info_wnd.h"
#include "platform/wnd.h"

class QKeyEvent;
class QFocusEvent;

namespace platform {

namespace detail {
class EditWidget;
}

class CAutoEdit : public CWnd {
 public:
  static constexpr COLORREF kBalloonColor = 0x8181FF;

  // Gets the text (it may change it); returns the error text, empty when valid.
  using Validator = std::function<std::string(std::string& text)>;

  CAutoEdit();
  ~CAutoEdit() override;

  void SetAllowedChars(std::string_view chars);
  void ClearAllowedChars();  // every character allowed again
  void SetAdvanceChar(char c) { advance_char_ = c; }
  void SetMaxLength(int n) { max_length_ = n; }  // -1: none
  void SetSignSwitch(bool on) { sign_switch_ = on; }
  void SetSignToFront(bool on) { sign_to_front_ = on; }
  void SetValidator(Validator validator) { validator_ = std::move(validator); }

  int CountSignChars() const;
  void MoveSignToFront();
  CInfoWnd& Balloon() { return balloon_; }

 protected:
  void PreSubclassWindow() override;
  virtual void OnChar(char32_t ch);
  virtual void OnKillFocus(HWND new_focus);
  // The edit's own handling of the character being typed.
  void DefaultChar();

 private:
  bool HandleKey(QKeyEvent* e);
  void HandleFocusOut(QFocusEvent* e);
  std::string Text() const;
  int Length() const;

  char advance_char_ = '.';
  int max_length_ = -1;
  std::optional<std::u32string> allowed_;
  bool sign_switch_ = false;
  bool sign_to_front_ = false;
  Validator validator_;
  CInfoWnd balloon_;
  QPointer<detail::EditWidget> edit_;
  QKeyEvent* current_key_ = nullptr;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // queued calls check it
};

}  // namespace platform
