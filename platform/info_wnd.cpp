/*
 * Shows one line of text in a bordered box beside a control. Create makes a hidden popup and
 * registers it under a window handle, ShowNear measures the text and fixes its place in screen
 * coordinates, and the popup's paint handler reads that text and rectangle back from the CInfoWnd.
 * Work on the popup goes through RunOnGuiThread, while the background colour is an atomic that all
 * instances share.
 */
#include "platform/info_wnd.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <atomic>

#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// The class brush: made once, with the first instance's colour.
std::atomic<bool> g_brush_made{false};
std::atomic<COLORREF> g_brush_color{0};

}  // namespace

class InfoPopup : public QWidget {
 public:
  InfoPopup(CInfoWnd* info, QWidget* owner)
      : QWidget(owner ? owner->window() : nullptr,
                // A tool-tip kind of window: frameless, on top, never activated.
                Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
        info_(info),
        owner_(owner) {
    setObjectName(CInfoWnd::kClassName);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }

  // Measuring in ShowNear and painting both take this font; with two different ones the text could
  // outgrow the box computed for it.
  QFont OwnerFont() const { return owner_ ? owner_->font() : QApplication::font(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const COLORREF c = g_brush_color.load();
    p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));  // the window border
    p.setFont(OwnerFont());
    const RECT r = info_->text_rect_;
    const QPoint origin = geometry().topLeft();
    // The text rectangle is in screen coordinates and the painter's are the popup's own: a text at
    // x 100 in a popup at x 97 is drawn from 3.
    const QRect text(r.left - origin.x(), r.top - origin.y(), r.right - r.left, r.bottom - r.top);
    p.drawText(text, Qt::TextWordWrap, QString::fromStdString(info_->text_));
  }

 private:
  CInfoWnd* info_;
  QPointer<QWidget> owner_;
};

CInfoWnd::CInfoWnd(COLORREF background) {
  bool expected = false;
  // The exchange succeeds for one constructor only, so a later instance's colour is dropped.
  if (g_brush_made.compare_exchange_strong(expected, true)) g_brush_color = background;
}

CInfoWnd::~CInfoWnd() {
  RunOnGuiThread([this] {
    // The handle goes before the widget it is registered for.
    ReleaseHandle();
    delete popup_.data();
  });
}

COLORREF CInfoWnd::SharedBackground() { return g_brush_color.load(); }

bool CInfoWnd::Create(HWND owner) {
  return RunOnGuiThread([&] {
    if (popup_) return false;
    owner_ = owner;
    QWidget* owner_widget = detail::WidgetOf(owner);
    popup_ = new InfoPopup(this, owner_widget);
    AttachHandle(detail::RegisterWindow(this, popup_, owner, 0));
    return true;
  });
}

void CInfoWnd::ShowNear(HWND control, std::string_view text) {
  RunOnGuiThread([&] {
    auto* popup = static_cast<InfoPopup*>(popup_.data());
    // A visible popup keeps its text and place, so a caller with new text has to call Hide first.
    if (!popup || popup->isVisible() || !QApplication::focusWidget()) return;
    text_ = " " + std::string(text) + " ";
    const QFontMetrics fm(popup->OwnerFont());
    const QString shown = QString::fromStdString(text_);
    const int width = fm.horizontalAdvance(shown) + 2;
    const int height = fm.height() + fm.descent() + 2;
    const RECT c = GetWindowRect(control);
    int x = 0, y = 0;
    if (placement_ == 1) {
      x = c.left;
      y = c.bottom + vertical_gap_;
    } else if (placement_ & 8) {
      x = c.right + horizontal_gap_;
      y = c.top;
    } else if (placement_ & 2) {
      x = c.left - horizontal_gap_ - width;
      y = c.top;
    } else {
      x = c.left;
      y = c.top - vertical_gap_ - height;
    }
    text_rect_ = RECT{x, y, x + width, y + height};
    popup->setGeometry(x - 3, y - 1, width + 3, height);
    popup->show();
    popup->raise();
  });
}

void CInfoWnd::Hide() {
  RunOnGuiThread([this] {
    if (popup_) popup_->hide();
  });
}

bool CInfoWnd::IsShown() const {
  return RunOnGuiThread([this] { return popup_ && popup_->isVisible(); });
}

}  // namespace platform
