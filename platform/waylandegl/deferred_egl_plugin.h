// The Qt plugin that hands Qt's Wayland client a DeferredEglIntegration
// under the key kDeferredEglKey.
#pragma once

#include "platform/waylandegl/qt_wayland_client_classes.h"

namespace platform {

class DeferredEglPlugin : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QV_WAYLAND_CLIENT_BUFFER_INTEGRATION_IID FILE "deferred_egl_plugin.json")

 public:
  QtWaylandClient::QWaylandClientBufferIntegration* create(const QString& key, const QStringList& paramList) override;
};

}  // namespace platform
