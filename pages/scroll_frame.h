// The scrolling frame (dialog 209) that holds one page of the newer models and
// moves it inside itself when the page is larger than the frame.
#pragma once
#include <memory>

#include "pages/page.h"
#include "pages/page_factory.h"
#include "platform/dialog.h"

namespace qv {

inline constexpr int kScrollBarVertical = 1280;
inline constexpr int kScrollBarHorizontal = 1281;

class CScrollDlg : public platform::CDialog {
 public:
  CScrollDlg(int pageDialogId, HWND parent, const PageFactory& factory = CreatePage);

  int PageDialogId() const { return pageDialogId_; }
  CQvPage* Page() const { return page_.get(); }
  // The page's client size right after its window was created.
  RECT PageSize() const { return pageSize_; }

  // The smallest frame within most that shows a page of this size whole where
  // most allows it: a way that is cut takes a bar's room from the other.
  static platform::SIZE FrameSizeFor(platform::SIZE page, platform::SIZE most);

  // Fits the bars and the page to the frame's client size; unscrolls the page.
  // The frame runs it itself on every change of its size too.
  void LayoutScrollBars();
  // Scrolls the page so that one of its controls lies in the frame's visible
  // area (its top left corner first when it is larger).
  void ScrollIntoView(HWND control);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  // The wheel moves the page 40 px a notch down or up (across where only the
  // horizontal bar shows); without a bar it goes on to the frame's parent.
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void Scroll(int bar, int code, int thumb);
  // Moves the bar to pos (kept within its range) and the page with it.
  void ScrollTo(int bar, int pos);
  // Moves the page to the positions the bars hold.
  void PlacePage();

  int pageDialogId_;
  std::unique_ptr<CQvPage> page_;
  RECT pageSize_{};
  int wheelRest_ = 0;  // the part of a notch turned so far
};

}  // namespace qv
