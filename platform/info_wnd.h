// CInfoWnd: a balloon that shows one line of text in a coloured box next to a
// control, without taking the focus (window class "ST_InfoWnd": a frameless
// tool window). All instances paint with the colour of the first one made.
#pragma once
#include <QPointer>
#include <string>
#include <string_view>

#include "platform/wnd.h"

class QWidget;

namespace platform {

class CInfoWnd : public CWnd {
 public:
  static constexpr char kClassName[] = "ST_InfoWnd";

  explicit CInfoWnd(COLORREF background);
  ~CInfoWnd() override;

  // Makes the (hidden) window, owned by owner.
  virtual bool Create(HWND owner);
  // Places the balloon beside control and shows it; nothing when it does not
  // exist, is already shown, or no window of the program has the focus.
  void ShowNear(HWND control, std::string_view text);
  void Hide();

  // 1 below the control, bit 3 (8) right of it, bit 1 (2) left of it, else above.
  void SetPlacement(int placement) { placement_ = placement; }
  RECT GetTextRect() const { return text_rect_; }  // screen coordinates
  std::string GetText() const { return text_; }
  bool IsShown() const;
  static COLORREF SharedBackground();

 private:
  friend class InfoPopup;
  HWND owner_;
  RECT text_rect_;
  std::string text_;
  int horizontal_gap_ = 2;
  int vertical_gap_ = 2;
  int placement_ = 0;
  QPointer<QWidget> popup_;
};

}  // namespace platform
