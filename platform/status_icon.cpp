#include "platform/status_icon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPlatformSurfaceEvent>

namespace platform::detail {
namespace {

// The link icon's three pictures and one more.
constexpr int kStripSlots = 4;

}  // namespace

StatusIcon::StatusIcon(QWidget* parent)
    : QLabel(parent),
      onWayland_(QGuiApplication::platformName() == QLatin1String("wayland")),
      onX_(QGuiApplication::platformName() == QLatin1String("xcb")) {
  if (onWayland_ || onX_) WatchAncestors();
}

StatusIcon::~StatusIcon() { DropSurface(); }

void StatusIcon::SetPicture(const QPixmap& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  const QSize size = picture.deviceIndependentSize().toSize();
  if (this->size() != size || minimumSize() != size || maximumSize() != size) setFixedSize(size);
  // The widget paints the first picture with its window; the surface comes
  // with the first change.
  if ((onWayland_ || onX_) && !surfaceWanted_ && !picture_.isNull() && window()->windowHandle() &&
      window()->windowHandle()->isExposed()) {
    surfaceWanted_ = true;
    PlaceSurface();
  }
  if (SurfaceShown())
    PaintSurface();
  else
    update();
}

void StatusIcon::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(QPoint(0, 0), picture_); }

bool StatusIcon::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  if (!onWayland_ && !onX_) return handled;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: PlaceSurface(); break;
    case QEvent::ParentChange:
      WatchAncestors();
      PlaceSurface();
      break;
    case QEvent::PaletteChange:
      slots_.clear();
      if (wayland_) wayland_->Forget();
      if (SurfaceShown()) PaintSurface();
      break;
    default: break;
  }
  return handled;
}

bool StatusIcon::eventFilter(QObject* object, QEvent* event) {
  if (object == surface_) {
    if (event->type() == QEvent::Expose) PaintSurface();
    // The backing store goes while the surface it paints still exists.
    if (event->type() == QEvent::PlatformSurface && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                                                        QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
      store_.reset();
      slots_.clear();
    }
    return false;
  }
  // The icon's window, waited for to be exposed. A Wayland window loses
  // its surface, and the icon's with it, when it is hidden.
  if (object->isWindowType()) {
    if (event->type() == QEvent::Expose && object == window()->windowHandle()) {
      if (onWayland_ && !window()->windowHandle()->isExposed()) wayland_.reset();
      if (!SurfaceShown()) PlaceSurface();
    }
    return false;
  }
  // An ancestor moved, was resized, shown or hidden: the icon's place in
  // its window may have changed.
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WinIdChange: PlaceSurface(); break;
    default: break;
  }
  return false;
}

void StatusIcon::WatchAncestors() {
  for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
}

void StatusIcon::PlaceSurface() {
  QWidget* top = window();
  QWindow* host = top->windowHandle();
  if (!surfaceWanted_ || !isVisible() || picture_.isNull() || !host) {
    HideSurface();
    return;
  }
  host->removeEventFilter(this);
  host->installEventFilter(this);
  // A surface shown before its window is exposed is never exposed itself
  // (Qt 6.4): it waits for the window's expose.
  if (!host->isExposed()) {
    HideSurface();
    return;
  }
  if (onWayland_) {
    PlaceWaylandSurface(host);
    return;
  }
  if (surface_ && surface_->parent() != host) DropSurface();
  if (!surface_) {
    surface_ = new QWindow(host);  // gone with its window at the latest
    surface_->setFlags(Qt::SubWindow | Qt::WindowTransparentForInput);
    surface_->setSurfaceType(QSurface::RasterSurface);
    surface_->installEventFilter(this);
  }
  if (!store_) store_ = std::make_unique<QBackingStore>(surface_);
  surface_->setGeometry(QRect(mapTo(top, QPoint(0, 0)), size()));
  surface_->show();
  PaintSurface();
}

void StatusIcon::PlaceWaylandSurface(QWindow* host) {
  if (wayland_ && !wayland_->Over(host)) wayland_.reset();
  if (!wayland_) wayland_ = WaylandIconSurface::Make(host);
  if (wayland_)
    PaintSurface();
  else
    update();
}

void StatusIcon::HideSurface() {
  if (surface_) surface_->hide();
  if (wayland_) wayland_->Hide();
}

bool StatusIcon::SurfaceShown() const { return (surface_ && surface_->isVisible()) || (wayland_ && wayland_->Shown()); }

void StatusIcon::PaintSurface() {
  if (wayland_) {
    // The window's surface holds its title bar too when it draws one.
    QWindow* host = window()->windowHandle();
    const QPoint inWindow = mapTo(window(), QPoint(0, 0));
    const QPoint place = inWindow + QPoint(host->frameMargins().left(), host->frameMargins().top());
    if (wayland_->Show(picture_, palette().color(backgroundRole()), place, qRound(host->devicePixelRatio())))
      window()->update(QRect(inWindow, size()));  // its commit places the icon's surface
    return;
  }
  if (!store_ || !surface_ || !surface_->isExposed()) return;
  const QRect rect(QPoint(0, 0), surface_->size());
  store_->flush(rect, surface_, QPoint(StripSlot(rect.size()) * rect.width(), 0));
}

void StatusIcon::PaintInStore(const QRect& place) {
  store_->beginPaint(place);
  {
    QPainter painter(store_->paintDevice());
    painter.fillRect(place, palette().color(backgroundRole()));
    painter.drawPixmap(place.topLeft(), picture_);
  }
  store_->endPaint();
}

int StatusIcon::StripSlot(const QSize& size) {
  const QSize strip(size.width() * kStripSlots, size.height());
  if (store_->size() != strip) {
    store_->resize(strip);
    slots_.clear();
  }
  const qint64 key = picture_.cacheKey();
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i] == key) return int(i);
  if (slots_.size() == size_t(kStripSlots)) slots_.clear();
  const QRect place(QPoint(int(slots_.size()) * size.width(), 0), size);
  slots_.push_back(key);
  PaintInStore(place);
  return int(slots_.size()) - 1;
}

void StatusIcon::DropSurface() {
  wayland_.reset();
  store_.reset();
  slots_.clear();
  delete surface_.data();
}

}  // namespace platform::detail
