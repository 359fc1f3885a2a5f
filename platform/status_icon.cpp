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
      ownSurface_(QGuiApplication::platformName() == QLatin1String("wayland") ||
                  QGuiApplication::platformName() == QLatin1String("xcb")),
      strip_(QGuiApplication::platformName() == QLatin1String("xcb")) {
  if (ownSurface_) WatchAncestors();
}

StatusIcon::~StatusIcon() { DropSurface(); }

void StatusIcon::SetPicture(const QPixmap& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  const QSize size = picture.deviceIndependentSize().toSize();
  if (this->size() != size || minimumSize() != size || maximumSize() != size) setFixedSize(size);
  // The widget paints the first picture with its window; the surface comes
  // with the first change.
  if (ownSurface_ && !surfaceWanted_ && !picture_.isNull() && window()->windowHandle() &&
      window()->windowHandle()->isExposed()) {
    surfaceWanted_ = true;
    PlaceSurface();
  }
  if (surface_ && surface_->isVisible())
    PaintSurface();
  else
    update();
}

void StatusIcon::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(QPoint(0, 0), picture_); }

bool StatusIcon::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  if (!ownSurface_) return handled;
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
      PaintSurface();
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
  // The icon's window, waited for to be exposed.
  if (object->isWindowType()) {
    if (event->type() == QEvent::Expose && object == window()->windowHandle() && (!surface_ || !surface_->isVisible()))
      PlaceSurface();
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
    if (surface_) surface_->hide();
    return;
  }
  // A wayland surface shown before its window is exposed is never exposed
  // itself (Qt 6.4): it waits for the window's expose.
  if (!host->isExposed()) {
    host->removeEventFilter(this);
    host->installEventFilter(this);
    if (surface_) surface_->hide();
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

void StatusIcon::PaintSurface() {
  if (!store_ || !surface_ || !surface_->isExposed()) return;
  const QRect rect(QPoint(0, 0), surface_->size());
  if (strip_) {
    store_->flush(rect, surface_, QPoint(StripSlot(rect.size()) * rect.width(), 0));
    return;
  }
  if (store_->size() != rect.size()) store_->resize(rect.size());
  PaintInStore(rect);
  store_->flush(rect);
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
  store_.reset();
  slots_.clear();
  delete surface_.data();
}

}  // namespace platform::detail
