// A small Wayland surface of the program's own above a window, on Qt's
// connection, with a surface of its own above it for each picture shown so
// far, each painted once. Showing one of them puts its surface on top and
// commits: no buffer changes hands, so nothing comes back, and no frame
// callback is asked. Qt's surfaces ask a frame callback at every commit,
// and its answer, the buffer's release and their timer wake the window
// thread some five times a change.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <memory>
#include <vector>

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_proxy;

namespace platform::detail {

struct WaylandClient;

class WaylandIconSurface {
 public:
  // Null off Wayland, before the window has its surface, or when the
  // compositor lacks shared memory or subsurfaces.
  static std::unique_ptr<WaylandIconSurface> Make(QWindow* host);
  ~WaylandIconSurface();
  WaylandIconSurface(const WaylandIconSurface&) = delete;
  WaylandIconSurface& operator=(const WaylandIconSurface&) = delete;

  // Shows picture on background at place (the window's coordinates) at the
  // window's scale. True when the place is new: it takes effect with the
  // window's next commit.
  bool Show(const QPixmap& picture, const QColor& background, QPoint place, int scale);
  void Hide();
  // The pictures are painted again when next shown (a new background).
  void Forget();
  // Whether it was made over the window's present surface.
  bool Over(QWindow* host) const;

  bool Shown() const { return shown_; }
  // Commits of the surface and buffers made so far.
  int Commits() const { return commits_; }
  int Buffers() const { return buffers_; }

 private:
  // A surface of its own, placed on the one below.
  struct Layer {
    wl_proxy* surface = nullptr;
    wl_proxy* subsurface = nullptr;
    wl_proxy* buffer = nullptr;
  };
  struct Picture {
    qint64 key;
    Layer layer;
  };
  WaylandIconSurface(const WaylandClient& wl, wl_display* display, wl_proxy* parent);
  bool Bind();
  bool MakeLayer(Layer& layer, wl_proxy* below);
  void DropLayer(Layer& layer);
  void DropPictures();
  // The layer's buffer attached, damaged whole and committed.
  void Attach(const Layer& layer, const QSize& size, int scale);
  void Commit(wl_proxy* surface, const QSize& size);
  // A buffer of picture (none: the background alone) painted once.
  wl_proxy* Paint(const QPixmap* picture, const QColor& background, const QSize& size, int scale);

  const WaylandClient& wl_;
  wl_display* const display_;
  wl_proxy* const parent_;
  wl_event_queue* queue_ = nullptr;
  wl_proxy* compositor_ = nullptr;
  wl_proxy* subcompositor_ = nullptr;
  wl_proxy* shm_ = nullptr;
  Layer base_;                     // the background, holding the pictures
  std::vector<Picture> pictures_;  // oldest first
  wl_proxy* top_ = nullptr;        // the surface of the picture shown
  QSize size_;                     // a picture's, in the window's units
  QColor background_;
  int scale_ = 1;
  QPoint place_{-1, -1};
  bool shown_ = false;
  int commits_ = 0;
  int buffers_ = 0;
};

}  // namespace platform::detail
