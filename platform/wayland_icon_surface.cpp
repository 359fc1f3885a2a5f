/*
 * Draws small pictures over a Qt window through raw Wayland requests on Qt's connection. Make
 * checks the native handles and Bind gets the compositor's globals, then builds a base layer on
 * the window's surface. Show paints the base and each new picture into shared memory, stacks the
 * wanted picture on top and commits the base, which makes the pending changes of the picture
 * layers take effect together. Picture layers are cached by pixmap key until the size, scale or
 * background changes.
 */
#include "platform/wayland_icon_surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <cstring>

#include "platform/qt_native_interface.h"
#include "platform/wayland_client.h"

namespace platform::detail {
namespace {

// The link icon's three pictures and one more.
constexpr size_t kPictures = 4;

// A name of 0 means that the global was not announced.
struct Global {
  uint32_t name = 0, version = 0;
};

struct Globals {
  Global compositor, subcompositor, shm;
};

struct RegistryListener {
  void (*global)(void* data, wl_proxy* registry, uint32_t name, const char* interface, uint32_t version);
  void (*globalRemove)(void* data, wl_proxy* registry, uint32_t name);
};

void OnGlobal(void* data, wl_proxy*, uint32_t name, const char* interface, uint32_t version) {
  auto& found = *static_cast<Globals*>(data);
  if (std::strcmp(interface, "wl_compositor") == 0) found.compositor = {name, version};
  if (std::strcmp(interface, "wl_subcompositor") == 0) found.subcompositor = {name, version};
  if (std::strcmp(interface, "wl_shm") == 0) found.shm = {name, version};
}

void OnGlobalRemove(void*, wl_proxy*, uint32_t) {}

const RegistryListener kRegistryListener{OnGlobal, OnGlobalRemove};

// Compares the proxy's class name before a handle from Qt is used as that type; null gives false.
bool IsA(const WaylandClient& wl, void* proxy, const char* interface) {
  return proxy && std::strcmp(wl.proxyClass(static_cast<wl_proxy*>(proxy)), interface) == 0;
}

wl_proxy* WindowSurface(const WaylandClient& wl, QWindow* host) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  // A window has no handle until its platform window is created, and no surface to ask for before
  // that.
  if (!native || !host || !host->handle()) return nullptr;
  void* surface = native->nativeResourceForWindow("surface", host);
  return IsA(wl, surface, "wl_surface") ? static_cast<wl_proxy*>(surface) : nullptr;
}

}  // namespace

std::unique_ptr<WaylandIconSurface> WaylandIconSurface::Make(QWindow* host) {
  const WaylandClient* wl = LoadedWaylandClient();
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!wl || !native) return nullptr;
  void* display = native->nativeResourceForIntegration("wl_display");
  wl_proxy* parent = WindowSurface(*wl, host);
  if (!IsA(*wl, display, "wl_display") || !parent) return nullptr;
  std::unique_ptr<WaylandIconSurface> surface(new WaylandIconSurface(*wl, static_cast<wl_display*>(display), parent));
  // On failure the unique_ptr runs the destructor, which copes with whatever part Bind had made.
  if (!surface->Bind()) return nullptr;
  return surface;
}

WaylandIconSurface::WaylandIconSurface(const WaylandClient& wl, wl_display* display, wl_proxy* parent)
    : wl_(wl), display_(display), parent_(parent), queue_(wl.createQueue(display)) {}

// The compositor's globals on a queue of our own, read with one round trip,
// and the surface placed over the window's, taking no input.
bool WaylandIconSurface::Bind() {
  if (!queue_) return false;
  auto* wrapper = static_cast<wl_proxy*>(wl_.createWrapper(display_));
  if (!wrapper) return false;
  // The queue is set on a wrapper, not on the display itself, which would redirect Qt's events.
  // The registry made through the wrapper starts on our queue, so its events cannot be dispatched
  // by Qt before the listener is added.
  wl_.setQueue(wrapper, queue_);
  wl_proxy* registry = wl_.marshalFlags(wrapper, wl::kDisplayGetRegistry, wl_.registry, wl_.proxyVersion(wrapper), 0,
                                        nullptr);
  wl_.wrapperDestroy(wrapper);
  if (!registry) return false;
  Globals found;
  wl_.addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&kRegistryListener)),
                  &found);
  // The round trip returns once the compositor has answered, by which time OnGlobal has filled
  // found.
  const bool answered = wl_.roundtripQueue(display_, queue_) >= 0;
  auto bind = [&](const Global& global, const wl_interface* interface, uint32_t upTo) -> wl_proxy* {
    if (!answered || global.name == 0) return nullptr;
    // Takes the lower of what is offered and what this code uses: a compositor offering 6 is bound
    // at 4.
    const uint32_t version = std::min(global.version, upTo);
    // An interface begins with its name.
    return wl_.marshalFlags(registry, wl::kRegistryBind, interface, version, 0, global.name,
                            *reinterpret_cast<const char* const*>(interface), version, nullptr);
  };
  compositor_ = bind(found.compositor, wl_.compositor, 4);
  subcompositor_ = bind(found.subcompositor, wl_.subcompositor, 1);
  shm_ = bind(found.shm, wl_.shm, 1);
  // The listener points at the local found, so the registry must go before this function returns.
  wl_.proxyDestroy(registry);
  if (!compositor_ || !subcompositor_ || !shm_ || !MakeLayer(base_, parent_)) return false;
  // Its commits show at once, not with the window's.
  wl_.marshalFlags(base_.subsurface, wl::kSubsurfaceSetDesync, nullptr, 1, 0);
  wl_.flush(display_);
  return true;
}

// A surface taking no input, placed on below's. Its commits wait for
// below's (a new subsurface's default).
bool WaylandIconSurface::MakeLayer(Layer& layer, wl_proxy* below) {
  const uint32_t version = wl_.proxyVersion(compositor_);
  layer.surface = wl_.marshalFlags(compositor_, wl::kCompositorCreateSurface, wl_.surface, version, 0, nullptr);
  wl_proxy* region = wl_.marshalFlags(compositor_, wl::kCompositorCreateRegion, wl_.region, version, 0, nullptr);
  if (!layer.surface || !region) return false;
  // The region is left empty, so clicks pass through to what lies below. The compositor copies it,
  // and it can be destroyed straight after.
  wl_.marshalFlags(layer.surface, wl::kSurfaceSetInputRegion, nullptr, version, 0, region);
  wl_.marshalFlags(region, wl::kRegionDestroy, nullptr, version, wl::kMarshalDestroy);
  layer.subsurface = wl_.marshalFlags(subcompositor_, wl::kSubcompositorGetSubsurface, wl_.subsurface, 1, 0, nullptr,
                                      layer.surface, below);
  return layer.subsurface != nullptr;
}

// Takes down the subsurface role before its surface, and the buffer last. Null members are skipped
// and each one is nulled afterwards, so half-made layers and repeated calls are fine.
void WaylandIconSurface::DropLayer(Layer& layer) {
  auto destroy = [&](wl_proxy*& proxy, uint32_t opcode) {
    if (proxy) wl_.marshalFlags(proxy, opcode, nullptr, wl_.proxyVersion(proxy), wl::kMarshalDestroy);
    proxy = nullptr;
  };
  destroy(layer.subsurface, wl::kSubsurfaceDestroy);
  destroy(layer.surface, wl::kSurfaceDestroy);
  destroy(layer.buffer, wl::kBufferDestroy);
}

void WaylandIconSurface::DropPictures() {
  for (Picture& p : pictures_) DropLayer(p.layer);
  pictures_.clear();
  // top_ points at one of the surfaces just destroyed and must not outlive them.
  top_ = nullptr;
}

WaylandIconSurface::~WaylandIconSurface() {
  DropPictures();
  DropLayer(base_);
  if (subcompositor_) wl_.marshalFlags(subcompositor_, wl::kSubcompositorDestroy, nullptr, 1, wl::kMarshalDestroy);
  // These two have no destroy request at the versions bound, so only the client's side is
  // released.
  if (compositor_) wl_.proxyDestroy(compositor_);
  if (shm_) wl_.proxyDestroy(shm_);
  wl_.flush(display_);
  // Last, because the proxies above belong to this queue. The parent surface and the display are
  // Qt's and stay.
  if (queue_) wl_.queueDestroy(queue_);
}

// Compares surfaces, not windows: a window that was hidden and got a new surface no longer
// matches.
bool WaylandIconSurface::Over(QWindow* host) const { return WindowSurface(wl_, host) == parent_; }

bool WaylandIconSurface::Show(const QPixmap& picture, const QColor& background, QPoint place, int scale) {
  // Drops what came for us (a surface's enter): nothing listens.
  wl_.dispatchQueuePending(display_, queue_);
  const QSize size = picture.deviceIndependentSize().toSize();
  scale = std::max(1, scale);
  if (size.isEmpty()) return false;
  // Every cached buffer was painted for the old size, scale and background, so none can be reused.
  if (size != size_ || scale != scale_ || background != background_) Forget();
  size_ = size;
  scale_ = scale;
  background_ = background;
  // Must be decided before the next line, which fills base_.buffer and would hide that it still
  // needs attaching.
  const bool attachBase = !shown_ || !base_.buffer;
  if (!base_.buffer && !(base_.buffer = Paint(nullptr, background, size, scale))) return false;

  Picture* shown = nullptr;
  // The cache key stands for the pixmap's content, so copies of one pixmap share a layer.
  for (Picture& p : pictures_)
    if (p.key == picture.cacheKey()) shown = &p;
  if (!shown) {
    if (pictures_.size() == kPictures) {
      for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        // The picture now on top is spared: with A, B, C, D cached and A showing, a fifth picture
        // drops B. The loop must end after the erase, which invalidates the iterator.
        if (it->layer.surface == top_) continue;
        DropLayer(it->layer);
        pictures_.erase(it);
        break;
      }
    }
    // A new surface goes on top of the others with the base's commit.
    Picture made{picture.cacheKey(), {}};
    if (!MakeLayer(made.layer, base_.surface) || !(made.layer.buffer = Paint(&picture, background, size, scale))) {
      DropLayer(made.layer);
      return false;
    }
    // This commit is held back by the compositor until the base commits, so the picture does not
    // appear early.
    Attach(made.layer, size, scale);
    pictures_.push_back(made);
    // Taken after push_back, which may move the elements. top_ holds a proxy, not an element's
    // address, so it survives such moves.
    shown = &pictures_.back();
  } else if (shown->layer.surface != top_ && top_) {
    // Restacking also waits for the base's commit below.
    wl_.marshalFlags(shown->layer.subsurface, wl::kSubsurfacePlaceAbove, nullptr, 1, 0, top_);
  }
  top_ = shown->layer.surface;
  // A subsurface's position belongs to its parent's state, so the caller must have the window
  // commit when this is true.
  const bool moved = place != place_;
  if (moved) {
    wl_.marshalFlags(base_.subsurface, wl::kSubsurfaceSetPosition, nullptr, 1, 0, int32_t(place.x()),
                     int32_t(place.y()));
    place_ = place;
  }
  if (attachBase)
    Attach(base_, size, scale);
  else
    Commit(base_.surface, size);
  wl_.flush(display_);
  shown_ = true;
  ++commits_;
  return moved;
}

void WaylandIconSurface::Attach(const Layer& layer, const QSize& size, int scale) {
  const uint32_t version = wl_.proxyVersion(layer.surface);
  wl_.marshalFlags(layer.surface, wl::kSurfaceAttach, nullptr, version, 0, layer.buffer, 0, 0);
  // Buffer scale exists from wl_surface version 3 on; older ones do not know the request.
  if (version >= 3) wl_.marshalFlags(layer.surface, wl::kSurfaceSetBufferScale, nullptr, version, 0, int32_t(scale));
  Commit(layer.surface, size);
}

void WaylandIconSurface::Commit(wl_proxy* surface, const QSize& size) {
  const uint32_t version = wl_.proxyVersion(surface);
  // Damage is given in surface units, not buffer pixels, so the unscaled size covers the whole
  // surface.
  wl_.marshalFlags(surface, wl::kSurfaceDamage, nullptr, version, 0, 0, 0, int32_t(size.width()),
                   int32_t(size.height()));
  wl_.marshalFlags(surface, wl::kSurfaceCommit, nullptr, version, 0);
}

void WaylandIconSurface::Hide() {
  if (!shown_) return;
  const uint32_t version = wl_.proxyVersion(base_.surface);
  // Attaching no buffer unmaps the base, and the picture layers on it vanish with it. All buffers
  // are kept, so the next Show only attaches the base again.
  wl_.marshalFlags(base_.surface, wl::kSurfaceAttach, nullptr, version, 0, nullptr, 0, 0);
  wl_.marshalFlags(base_.surface, wl::kSurfaceCommit, nullptr, version, 0);
  wl_.flush(display_);
  shown_ = false;
  ++commits_;
}

// Keeps the base's surface and subsurface and drops only its buffer, which makes the next Show
// repaint and attach it.
void WaylandIconSurface::Forget() {
  DropPictures();
  if (base_.buffer)
    wl_.marshalFlags(base_.buffer, wl::kBufferDestroy, nullptr, wl_.proxyVersion(base_.buffer), wl::kMarshalDestroy);
  base_.buffer = nullptr;
}

// A buffer of the picture on its background, painted into shared memory
// the compositor keeps; ours is unmapped at once.
wl_proxy* WaylandIconSurface::Paint(const QPixmap* picture, const QColor& background, const QSize& size, int scale) {
  // A 16 by 16 picture at scale 2 gives 32 by 32 pixels, a stride of 128 and 4096 bytes.
  const QSize pixels = size * scale;
  const int stride = pixels.width() * 4;
  const size_t bytes = size_t(stride) * size_t(pixels.height());
  const int fd = memfd_create("quorvel-icon", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // The file must be given its size before it is mapped, as writing beyond its end would raise a
  // bus error.
  void* memory = ftruncate(fd, off_t(bytes)) == 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                                  : MAP_FAILED;
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  {
    // The image only borrows the mapping, so this block ends the painter and the image before
    // munmap.
    QImage image(static_cast<uchar*>(memory), pixels.width(), pixels.height(), stride,
                 QImage::Format_ARGB32_Premultiplied);
    // Lets the painter work in window units while filling all the scaled pixels.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size), background);
    if (picture) painter.drawPixmap(QPoint(0, 0), *picture);
  }
  munmap(memory, bytes);
  const uint32_t shmVersion = wl_.proxyVersion(shm_);
  wl_proxy* pool = wl_.marshalFlags(shm_, wl::kShmCreatePool, wl_.shmPool, shmVersion, 0, nullptr, fd, int32_t(bytes));
  // libwayland duplicates the descriptor when the request is made, so ours can be closed at once.
  close(fd);
  if (!pool) return nullptr;
  wl_proxy* buffer = wl_.marshalFlags(pool, wl::kShmPoolCreateBuffer, wl_.buffer, shmVersion, 0, nullptr, 0,
                                      pixels.width(), pixels.height(), stride, wl::kShmFormatArgb8888);
  // The buffer keeps the pool's memory alive in the compositor, so the pool is not needed any
  // longer.
  wl_.marshalFlags(pool, wl::kShmPoolDestroy, nullptr, shmVersion, wl::kMarshalDestroy);
  if (buffer) ++buffers_;
  return buffer;
}

}  // namespace platform::detail
