// The scrolling frame (dialog 209) that holds one page of the newer models and
// moves it inside itself when the page is larger than the frame.
#pragma once
#include <memory>

#include "pages/page.h"
#include "pages/page_factory.h"
#include "platform/dialog.h"

namespace qv {

inline constexpr int kScrollFrameDialog = 209;
inline constexpr int kScrollBarVertical = 1280;
inline constexpr int kScrollBarHorizontal = 1281;

class CScrollDlg : public platform::CDialog {
 public:
  CScrollDlg(int pageDialogId, HWND parent, const PageFactory& factory = CreatePage);

  int PageDialogId() const { return pageDialogId_; }
  CQvPage* Page() const { return page_.get(); }
  // The page's client size right after its window was created.
  RECT PageSize() const { return pageSize_; }

  // Fits the bars and the page to the frame's client size; unscrolls the page.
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
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void Scroll(int bar, int code, int thumb);
  // Moves the page to the positions the bars hold.
  void PlacePage();

  int pageDialogId_;
  std::unique_ptr<CQvPage> page_;
  RECT pageSize_{};
  int wheelRest_ = 0;  // the part of a notch turned so far
};

}  // namespace qv
