// Qt's EGL buffer integration, initialised only when a GL window, a GL
// context or an EGL handle is first asked for. Until then it says it is
// there and that Qt may draw title bars (as Qt's own says once EGL works),
// so windows get their title bars without the GL driver being loaded.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/waylandegl/qt_wayland_client_classes.h"

namespace platform {

class DeferredEglIntegration : public QtWaylandClient::QWaylandEglClientBufferIntegration {
 public:
  void initialize(QtWaylandClient::QWaylandDisplay* display) override;
  bool isValid() const override;
  bool supportsThreadedOpenGL() const override;
  QtWaylandClient::QWaylandWindow* createEglWindow(QWindow* window) override;
  QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat& format,
                                                      QPlatformOpenGLContext* share) const override;
  void* nativeResource(NativeResource resource) override;
  void* nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext* context) override;

  // Whether EGL has been initialised (or tried).
  bool EglStarted() const { return started_.load(std::memory_order_acquire); }

 private:
  // Initialises EGL once, from whichever thread asks first.
  void StartEgl() const;

  QtWaylandClient::QWaylandDisplay* display_ = nullptr;
  mutable std::once_flag once_;
  mutable std::atomic<bool> started_{false};
};

}  // namespace platform
