// A status bar part's icon: a fixed size, and a new picture repaints its
// own place alone, without the size hint and layout pass of
// QLabel::setPixmap (the link icon changes twice an exchange). On Wayland
// and xcb the pictures that follow the first one are shown on a small
// surface of its own above the window; the widget paints the first with
// its window, so the surface costs the start nothing. On Wayland a repaint
// of the window copies the whole window into a new buffer while the
// compositor holds the last one (Qt 6.4), twice a poll; the icon's surface
// keeps a buffer for each picture. On xcb the surface's backing store keeps
// the pictures shown so far side by side, each painted once: showing one
// again is a copy from its place, where a repaint of the window's
// shared-memory picture would first wait for the X server.
#pragma once

#include <QBackingStore>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/wayland_icon_surface.h"

namespace platform::detail {

class StatusIcon : public QLabel {
 public:
  explicit StatusIcon(QWidget* parent);
  ~StatusIcon() override;
  StatusIcon(const StatusIcon&) = delete;
  StatusIcon& operator=(const StatusIcon&) = delete;

  void SetPicture(const QPixmap& picture);

  // The icon's own surface: a window on xcb, a Wayland surface of its own
  // on Wayland; null elsewhere and while none was wanted.
  QWindow* Surface() const { return surface_; }
  const WaylandIconSurface* WaylandSurface() const { return wayland_.get(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Shows, moves or hides the surface as the icon is placed in its window.
  void PlaceSurface();
  void PlaceWaylandSurface(QWindow* host);
  void HideSurface();
  bool SurfaceShown() const;
  void PaintSurface();
  void DropSurface();
  void WatchAncestors();
  // The picture's place in the strip, painted there when it was not yet.
  int StripSlot(const QSize& size);
  // The picture on the icon's background at place in the store.
  void PaintInStore(const QRect& place);

  QPixmap picture_;
  const bool onWayland_;
  const bool onX_;
  bool surfaceWanted_ = false;
  std::vector<qint64> slots_;  // cache keys of the strip's pictures
  QPointer<QWindow> surface_;
  std::unique_ptr<QBackingStore> store_;
  std::unique_ptr<WaylandIconSurface> wayland_;
};

}  // namespace platform::detail
