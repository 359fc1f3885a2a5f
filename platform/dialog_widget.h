// Internal: the window of a CDialog. It turns Enter, Escape and the close box
// into the dialog's commands, as the Win32 dialog manager does, and holds the
// menu bar, the body built from the template and the status bar. A change of
// its size reaches the dialog as WM_SIZE; the wheel that no control took
// reaches it as WM_MOUSEWHEEL, which a child dialog passes on to its parent.
#pragma once
#include <QDialog>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <map>

#include "platform/dialog_template.h"
#include "platform/win_types.h"

class QAction;
class QSpacerItem;

namespace platform {
class CDialog;

namespace detail {

class DialogWidget : public QDialog {
 public:
  DialogWidget(CDialog* owner, QWidget* parent, bool child);

  CDialog* owner() const { return owner_; }
  bool is_child() const { return child_; }
  QWidget* body() const { return body_; }
  QVBoxLayout* outer() const { return outer_; }
  void MoveFocus(bool next) { focusNextPrevChild(next); }
  void DetachOwner() { owner_ = nullptr; }

  int default_id = 0;
  // From now on a child's controls keep the room they prefer: a smaller
  // window shows part of them (the window around it scrolls them).
  void KeepPreferred();
  QMenuBar* menu_bar = nullptr;
  std::map<int, QAction*> menu_items;

  // A top-level window is at least as wide as its title bar needs
  // (TitleBarWidth), its title changed by code too.
  void KeepTitleRoom();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The size the shown controls of a child prefer (at least what they need
  // and what its template asks for).
  QSize Preferred() const;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // A child's body keeps the room its controls need; a smaller window shows
  // part of it, as a Win32 page clips the controls it cannot hold. A change of
  // its preferred size (a control shown or hidden) is told to the parent
  // dialog (WM_CHILD_NEEDS).
  void PlaceChildBody();

  CDialog* owner_;
  bool child_;
  QSize told_size_;  // the preferred size its parent dialog heard of last
  bool keeps_preferred_ = false;
  bool placed_ = false;                // a window opens centred on its owner once
  QSpacerItem* title_room_ = nullptr;  // as wide as the title bar needs, no height
  QVBoxLayout* outer_;
  QWidget* body_;
};

// Builds the template's controls into body, each registered under dialog.
// Returns the id of the default button (0: none).
int BuildControls(const DialogTemplate& tpl, QWidget* body, HWND dialog);

DialogWidget* DialogWidgetOf(HWND dialog);

}  // namespace detail
}  // namespace platform
