/*
 * Keeps the display that Qt hands over and runs Qt's own EGL initialisation on it only when a call
 * needs EGL. Such calls pass through StartEgl and then go on to the base class, while isValid
 * answers without starting anything.
 */
#include "platform/waylandegl/deferred_egl_integration.h"

namespace platform {

using Base = QtWaylandClient::QWaylandEglClientBufferIntegration;

void DeferredEglIntegration::initialize(QtWaylandClient::QWaylandDisplay* display) { display_ = display; }

void DeferredEglIntegration::StartEgl() const {
  std::call_once(once_, [this] {
    // Qt's own start, on this object: its windows and contexts read the
    // EGL display from it.
    const_cast<DeferredEglIntegration*>(this)->Base::initialize(display_);
    // Stored after the base has started, so that a thread that reads true in isValid also sees the
    // base's finished data.
    started_.store(true, std::memory_order_release);
  });
}

// Must not start EGL itself. The answer can turn from true to false once a start has been tried
// and failed.
bool DeferredEglIntegration::isValid() const { return !EglStarted() || Base::isValid(); }

bool DeferredEglIntegration::supportsThreadedOpenGL() const {
  StartEgl();
  return Base::supportsThreadedOpenGL();
}

QtWaylandClient::QWaylandWindow* DeferredEglIntegration::createEglWindow(QWindow* window) {
  StartEgl();
  return Base::isValid() ? Base::createEglWindow(window) : nullptr;
}

QPlatformOpenGLContext* DeferredEglIntegration::createPlatformOpenGLContext(const QSurfaceFormat& format,
                                                                            QPlatformOpenGLContext* share) const {
  StartEgl();
  return Base::isValid() ? Base::createPlatformOpenGLContext(format, share) : nullptr;
}

void* DeferredEglIntegration::nativeResource(NativeResource resource) {
  StartEgl();
  return Base::nativeResource(resource);
}

void* DeferredEglIntegration::nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext* context) {
  StartEgl();
  return Base::nativeResourceForContext(resource, context);
}

}  // namespace platform
