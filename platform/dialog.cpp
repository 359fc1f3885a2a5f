/*
 * Runs Win32-style dialogs on Qt: DialogWidget is the Qt window, which turns keys, wheel, resizing
 * and closing into messages, and CDialog is the object that answers them. CreateWindowOnGui builds
 * the window for both DoModal and Create, then OnInitDialog runs before anything is shown.
 * EndDialog stores the result and ends the loop or hides the window; the widget itself is deleted
 * later, by DoModal, DestroyOnGui or the destructor. The fields widget_, modal_, ended_ and
 * result_ carry the state between these steps, which run on the GUI thread.
 */
#include "platform/dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QWheelEvent>
#include <mutex>

#include "platform/backing_store_pages.h"
#include "platform/control_access.h"
#include "platform/control_widgets.h"
#include "platform/dense_layout.h"
#include "platform/dialog_widget.h"
#include "platform/messages.h"
#include "platform/modal_loops.h"
#include "platform/title_room.h"
#include "platform/window_placement.h"
#include "platform/window_registry.h"

namespace platform {
namespace detail {

DialogWidget::DialogWidget(CDialog* owner, QWidget* parent, bool child)
    : QDialog(parent), owner_(owner), child_(child) {
  if (child) setWindowFlags(Qt::Widget);  // QDialog makes itself a window otherwise
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  body_ = new QWidget(this);
  // A child's body stays out of the layout: PlaceChildBody sets its geometry by hand, so it can be
  // larger than the child window.
  if (!child) outer_->addWidget(body_, 1);
}

QSize DialogWidget::sizeHint() const {
  // The layout of a child does not hold the body and knows nothing of its size, so the body is
  // asked directly.
  if (!child_) return QDialog::sizeHint();
  return body_->sizeHint().expandedTo(body_->minimumSize());
}

// The template's size, or more where the controls need it.
QSize DialogWidget::minimumSizeHint() const {
  if (!child_) return QDialog::minimumSizeHint();
  return body_->minimumSizeHint().expandedTo(body_->minimumSize());
}

void DialogWidget::KeepPreferred() {
  keeps_preferred_ = true;
  if (child_) PlaceChildBody();
}

QSize DialogWidget::Preferred() const {
  return body_->sizeHint().expandedTo(body_->minimumSizeHint()).expandedTo(body_->minimumSize());
}

// Gives the body the window's size, but no less than it needs: a page of 300 x 200 whose controls
// need 320 x 180 gets a body of 320 x 200. It also tells the parent when the preferred size has
// changed.
void DialogWidget::PlaceChildBody() {
  const QSize need = keeps_preferred_ ? Preferred() : minimumSizeHint();
  body_->setGeometry(0, 0, std::max(width(), need.width()), std::max(height(), need.height()));
  const QSize preferred = Preferred();
  if (!owner_ || !owner_->GetSafeHwnd() || preferred == told_size_) return;
  const bool first = !told_size_.isValid();
  // Stored before the message goes out: if the parent resizes this child in its handler, the
  // nested call finds the size unchanged and stops. The first size is just remembered, not
  // reported.
  told_size_ = preferred;
  const WindowEntry* e = Find(owner_->GetSafeHwnd());
  if (!first && e && e->parent) SendMessage(e->parent, WM_CHILD_NEEDS, HwndToWParam(owner_->GetSafeHwnd()), 0);
}

// Puts a spacer as wide as the title bar needs and 0 high into the layout, so that a window with
// narrow controls still shows its whole title. A child has no title bar.
void DialogWidget::KeepTitleRoom() {
  if (child_) return;
  if (!title_room_) {
    title_room_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    outer_->addItem(title_room_);
  }
  title_room_->changeSize(TitleBarWidth(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A layout does not notice changeSize() on its items; without this the old width would stay in
  // use.
  outer_->invalidate();
}

bool DialogWidget::event(QEvent* e) {
  const bool done = QDialog::event(e);
  if (!child_ && e->type() == QEvent::Show) MapBackingStorePages(this);
  if (child_ && e->type() == QEvent::LayoutRequest) PlaceChildBody();
  // The title set while the window is being built arrives before the spacer exists and is passed
  // over; CreateWindowOnGui makes the first call itself.
  if (e->type() == QEvent::WindowTitleChange && title_room_) KeepTitleRoom();
  return done;
}

// Gets the keys that the focused control left. PreTranslateMessage sees them first, then Escape
// and Enter without modifiers become commands, and the rest goes on to the parent. QDialog's own
// key handling is bypassed, as it would close the dialog without asking the owner.
void DialogWidget::keyPressEvent(QKeyEvent* e) {
  if (!owner_) return QWidget::keyPressEvent(e);
  // Enter on the number pad carries the keypad modifier and must still count as plain.
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  UINT vk = 0;
  if (e->key() == Qt::Key_Escape) vk = VK_ESCAPE;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) vk = VK_RETURN;
  if (!vk && e->key() >= Qt::Key_Space && e->key() <= Qt::Key_Z) vk = static_cast<UINT>(e->key());
  MSG msg{HandleOfWidget(QApplication::focusWidget()), WM_KEYDOWN, vk, 0};
  if (owner_->PreTranslateMessage(msg)) {
    e->accept();
    return;
  }
  const HWND self = owner_->GetSafeHwnd();
  if (plain && vk == VK_ESCAPE) {
    SendMessage(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), HwndToLParam(ControlOf(self, IDCANCEL)));
    e->accept();
    return;
  }
  if (plain && vk == VK_RETURN) {
    // With a default button, Enter clicks that one or does nothing when it is disabled or hidden;
    // it does not fall back to IDOK. Without one, IDOK is sent even if the dialog has no such
    // button.
    if (default_id) {
      auto* button = dynamic_cast<QAbstractButton*>(ControlWidget(self, default_id));
      if (button && button->isEnabled() && button->isVisible()) button->click();
    } else {
      SendMessage(self, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), HwndToLParam(ControlOf(self, IDOK)));
    }
    // Accepted in either case, so Enter in a child page does not also reach the dialog around it.
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);  // ignored: goes on to the parent
}

void DialogWidget::closeEvent(QCloseEvent* e) {
  e->ignore();  // only EndDialog ends a dialog
  if (owner_) SendMessage(owner_->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void DialogWidget::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (child_) PlaceChildBody();
  // Resizes that come before the window has its handle have nobody to report to.
  if (!owner_ || !owner_->GetSafeHwnd()) return;
  WPARAM type = SIZE_RESTORED;
  if (isWindow() && isMinimized()) type = SIZE_MINIMIZED;
  if (isWindow() && isMaximized()) type = SIZE_MAXIMIZED;
  SendMessage(owner_->GetSafeHwnd(), WM_SIZE, type,
              MAKELPARAM(static_cast<unsigned>(width()), static_cast<unsigned>(height())));
}

void DialogWidget::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  if (!owner_ || !owner_->GetSafeHwnd() || delta == 0) return QDialog::wheelEvent(e);
  const QPoint at = e->globalPosition().toPoint();
  SendMessage(owner_->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<unsigned>(delta)),
              MAKELPARAM(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
  // Accepted, so Qt does not pass the event to the parent widget as well; CDialog::DefWindowProc
  // hands the message up from a child.
  e->accept();
}

void DialogWidget::showEvent(QShowEvent* e) {
  // Only the first show by the program centres the window. Hidden and shown again, it is not
  // centred anew, and shows that come from the window system don't count.
  if (child_ || placed_ || e->spontaneous()) return QDialog::showEvent(e);
  placed_ = true;
  CentreOnOwner(this);
}

DialogWidget* DialogWidgetOf(HWND dialog) { return dynamic_cast<DialogWidget*>(WidgetOf(dialog)); }

}  // namespace detail

namespace {

std::mutex g_hook_mutex;
ModalHook g_modal_hook;

ModalHook CurrentHook() {
  // Returns a copy, so the hook runs without the lock. Run under it, a hook that opened another
  // modal dialog would block itself here.
  std::lock_guard lock(g_hook_mutex);
  return g_modal_hook;
}

}  // namespace

CDialog::CDialog(DialogTemplate tpl, HWND parent)
    : template_(std::make_unique<const DialogTemplate>(std::move(tpl))), parent_(parent) {}

CDialog::CDialog(DialogTemplate tpl, const CWnd* parent)
    : CDialog(std::move(tpl), parent ? parent->GetSafeHwnd() : HWND{}) {}

// A null maker gets an empty template, so Template() has one to return either way.
CDialog::CDialog(TemplateMaker make, HWND parent)
    : make_(make), template_(make ? nullptr : std::make_unique<const DialogTemplate>()), parent_(parent) {}

CDialog::~CDialog() {
  RunOnGuiThread([this] {
    if (!widget_) return;
    detail::DialogWidget* w = widget_;
    // Cleared before the delete, so the handler of the destroyed signal finds another value and
    // leaves this object alone.
    widget_ = nullptr;
    ReleaseHandle();
    delete w;
  });
}

bool CDialog::CreateWindowOnGui(HWND parent, bool modal) {
  QWidget* parent_widget = detail::WidgetOf(parent);
  // The child style counts only with a parent that has a widget, and not in DoModal; otherwise the
  // dialog becomes a window of its own.
  const bool child = (Template().style & dialog_style::Child) && !modal && parent_widget;
  QWidget* host = nullptr;
  if (child) {
    if (auto* tab = dynamic_cast<detail::TabWidget*>(parent_widget)) {
      host = tab->area();
    } else if (auto* dlg = dynamic_cast<detail::DialogWidget*>(parent_widget)) {
      host = dlg->body();
    } else {
      host = parent_widget;
    }
  } else if (parent_widget) {
    // The parent handle may name a control; the dialog then belongs to the window around it.
    host = parent_widget->window();
  }
  auto* w = new detail::DialogWidget(this, host, child);
  widget_ = w;
  // Qt deletes a widget along with its parent, and widget_ must not dangle then. The comparison
  // keeps the end of an older widget from clearing a newer one.
  QObject::connect(w, &QObject::destroyed, [this, w] {
    if (widget_ == w) widget_ = nullptr;
  });
  // Comes before BuildControls, which takes the dialog's handle.
  AttachHandle(detail::RegisterWindow(this, w, parent, 0));
  w->setWindowTitle(QString::fromStdString(Template().caption));
  w->default_id = detail::BuildControls(Template(), w->body(), GetSafeHwnd());
  if (Template().style & dialog_style::Dense) detail::MakeDense(w->body());
  w->KeepTitleRoom();
  // A child placed freely (not filling a tab's page area) starts at the size
  // its template asks for, as a Win32 dialog does.
  if (child && !dynamic_cast<detail::PageArea*>(host)) w->adjustSize();
  if (!child && !(Template().style & dialog_style::Resizable)) {
    // Ties the window to its layout's size: the user can't resize it, yet it still grows when its
    // controls need more room.
    w->outer()->setSizeConstraint(QLayout::SetFixedSize);
  }
  return true;
}

void CDialog::DestroyOnGui() {
  detail::DialogWidget* w = widget_;
  widget_ = nullptr;
  ReleaseHandle();
  if (!w) return;
  w->hide();
  // Until deleteLater takes effect the widget can still get events; without an owner its handlers
  // send no messages.
  w->DetachOwner();
  // Its handle is gone already; nothing may reach this object once it is deleted.
  QObject::disconnect(w, &QObject::destroyed, nullptr, nullptr);
  w->deleteLater();  // it may be inside one of its own handlers
}

INT_PTR CDialog::DoModal() {
  if (!QCoreApplication::instance()) return -1;  // no windows without an application
  // From another thread the whole call is repeated on the GUI thread, and the caller waits there
  // until the dialog has ended.
  if (!IsGuiThread()) return RunOnGuiThread([this] { return DoModal(); });
  // One object has one window at a time: a second DoModal while it is open fails.
  if (widget_) return -1;
  modal_ = true;
  ended_ = false;
  result_ = 0;
  CreateWindowOnGui(parent_, true);
  if (OnInitDialog() == -1) {
    DestroyOnGui();
    modal_ = false;
    return -1;
  }
  // OnInitDialog may already have called EndDialog or lost the window. The loop is then skipped,
  // and DoModal returns the stored result without showing the dialog.
  if (!ended_ && widget_) {
    if (ModalHook hook = CurrentHook()) {
      // A timer of 0 fires once exec() runs its event loop, so the hook finds the dialog running.
      // Bound to widget_, it is dropped if the widget goes first.
      QTimer::singleShot(0, widget_, [this, hook] { hook(*this); });
    }
    const ScopedModalLoop loop(widget_);
    widget_->exec();
  }
  // The result is what EndDialog stored, not what exec() returns; if the window vanishes without
  // EndDialog, it is still 0.
  const int result = result_;
  detail::DialogWidget* w = widget_;
  widget_ = nullptr;
  ReleaseHandle();
  delete w;
  modal_ = false;
  return result;
}

bool CDialog::Create(HWND parent) {
  return RunOnGuiThread([&] {
    if (widget_) return false;
    parent_ = parent;
    modal_ = false;
    ended_ = false;
    CreateWindowOnGui(parent, false);
    if (OnInitDialog() == -1) {
      DestroyOnGui();
      return false;
    }
    if (widget_ && !(Template().style & dialog_style::Hidden)) widget_->show();
    // False also when OnInitDialog destroyed the window itself.
    return widget_ != nullptr;
  });
}

void CDialog::EndDialog(int result) {
  RunOnGuiThread([&] {
    // Stored before done(), which lets exec() return, after which DoModal reads it.
    result_ = result;
    ended_ = true;
    if (!widget_) return;
    if (modal_) {
      widget_->done(result);
    } else {
      widget_->hide();
    }
  });
}

void CDialog::DestroyWindow() {
  RunOnGuiThread([this] {
    if (modal_) {
      // Here only the loop ends; DoModal deletes the widget after exec() has returned. Deleting it
      // now would take it from under the running loop.
      EndDialog(IDCANCEL);
    } else {
      DestroyOnGui();
    }
  });
}

bool CDialog::IsChild() const {
  return RunOnGuiThread([this] { return widget_ && widget_->is_child(); });
}

void CDialog::OnOK() {
  if (!IsChild()) EndDialog(IDOK);
}

void CDialog::OnCancel() {
  if (!IsChild()) EndDialog(IDCANCEL);
}

bool CDialog::PreTranslateMessage(MSG&) { return false; }

bool CDialog::OnCommandDefault(int id, int code) {
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    // The close box thus takes the same way as Escape: a map entry for IDCANCEL gets it first,
    // otherwise OnCancel ends a popup and leaves a child open.
    SendMessage(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  if (msg == WM_NEXTDLGCTL) {
    if (widget_) widget_->MoveFocus(wParam == 0);
    return 0;
  }
  if (msg == WM_MOUSEWHEEL && IsChild()) {
    // To the nearest window around that takes messages: a child dialog placed
    // on a control (a tab control's page) passes it to that control's dialog.
    HWND up = parent_;
    while (up && !detail::WndOf(up)) up = detail::Find(up) ? detail::Find(up)->parent : HWND{};
    // If no window further up takes messages, the wheel message ends here with 0.
    return up ? SendMessage(up, msg, wParam, lParam) : 0;
  }
  if (msg == WM_MOUSEWHEEL) return 0;
  return CWnd::DefWindowProc(msg, wParam, lParam);
}

// Hooks nest: the one in force is kept and put back by the destructor, so nested scopes must end
// in reverse order.
ScopedModalHook::ScopedModalHook(ModalHook hook) {
  std::lock_guard lock(g_hook_mutex);
  previous_ = std::move(g_modal_hook);
  g_modal_hook = std::move(hook);
}

ScopedModalHook::~ScopedModalHook() {
  std::lock_guard lock(g_hook_mutex);
  g_modal_hook = std::move(previous_);
}

}  // namespace platform
