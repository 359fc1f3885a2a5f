// Qt's native interface, through which a platform plugin hands out its own
// handles (a Wayland display, a window's surface). Qt installs no public
// header of it; its first own virtual functions are declared here in the
// order of libQt6Gui.so.6 (6.4), and are only called, never overridden.
// What they give is checked before use.
#pragma once

#include <QObject>

class QByteArray;
class QOpenGLContext;
class QScreen;
class QWindow;

class QPlatformNativeInterface : public QObject {
 public:
  QPlatformNativeInterface() = delete;
  virtual void* nativeResourceForIntegration(const QByteArray& resource);
  virtual void* nativeResourceForContext(const QByteArray& resource, QOpenGLContext* context);
  virtual void* nativeResourceForScreen(const QByteArray& resource, QScreen* screen);
  virtual void* nativeResourceForWindow(const QByteArray& resource, QWindow* window);
};
