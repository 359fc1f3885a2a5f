// The classes of Qt's Wayland client that a buffer integration plugin
// builds on. Qt installs no header of them (they are private to Qt 6.4), so
// they are declared here as Qt 6.4.2 lays them out: the order of the
// virtual functions and the size of the EGL integration's data are those of
// libQt6WaylandClient.so.6 and libQt6WaylandEglClientHwIntegration.so.6
// (the tests check them against the libraries). A plugin built on them is
// loaded only by the Qt it was built with.
#pragma once

#include <QObject>
#include <QStringList>

class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient {

class QWaylandDisplay;
class QWaylandWindow;

class Q_DECL_IMPORT QWaylandClientBufferIntegration {
 public:
  enum NativeResource { EglDisplay, EglConfig, EglContext };

  QWaylandClientBufferIntegration();
  virtual ~QWaylandClientBufferIntegration();

  virtual void initialize(QWaylandDisplay* display) = 0;
  virtual bool isValid() const;
  virtual bool supportsThreadedOpenGL() const;
  virtual bool supportsWindowDecoration() const;
  virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
  virtual QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat& format,
                                                              QPlatformOpenGLContext* share) const = 0;
  virtual void* nativeResource(NativeResource resource);
  virtual void* nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext* context);
};

// Qt's EGL integration (the wayland-egl plugin's). Its windows and contexts
// take the display's integration for one of these.
class Q_DECL_IMPORT QWaylandEglClientBufferIntegration : public QWaylandClientBufferIntegration {
 public:
  QWaylandEglClientBufferIntegration();
  ~QWaylandEglClientBufferIntegration() override;

  void initialize(QWaylandDisplay* display) override;
  bool isValid() const override;
  bool supportsThreadedOpenGL() const override;
  bool supportsWindowDecoration() const override;
  QWaylandWindow* createEglWindow(QWindow* window) override;
  QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat& format,
                                                      QPlatformOpenGLContext* share) const override;
  void* nativeResource(NativeResource resource) override;
  void* nativeResourceForContext(NativeResource resource, QPlatformOpenGLContext* context) override;

 private:
  // The display, the EGL display and whether contexts may be made on other
  // threads.
  void* data_[3];
};

// The plugin base (QObject with Q_OBJECT in Qt; its meta-object is Qt's).
class Q_DECL_IMPORT QWaylandClientBufferIntegrationPlugin : public QObject {
 public:
  static const QMetaObject staticMetaObject;
  const QMetaObject* metaObject() const override;
  void* qt_metacast(const char* name) override;
  int qt_metacall(QMetaObject::Call call, int id, void** args) override;

  explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
  ~QWaylandClientBufferIntegrationPlugin() override;

  virtual QWaylandClientBufferIntegration* create(const QString& key, const QStringList& paramList) = 0;
};

}  // namespace QtWaylandClient

#define QV_WAYLAND_CLIENT_BUFFER_INTEGRATION_IID \
  "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3"
