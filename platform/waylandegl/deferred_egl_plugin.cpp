#include "platform/waylandegl/deferred_egl_plugin.h"

#include "platform/waylandegl/deferred_egl.h"
#include "platform/waylandegl/deferred_egl_integration.h"

namespace platform {

QtWaylandClient::QWaylandClientBufferIntegration* DeferredEglPlugin::create(const QString& key, const QStringList&) {
  // Declared as this Qt lays its classes out; another Qt gets nothing.
  if (key.compare(QLatin1String(kDeferredEglKey), Qt::CaseInsensitive) != 0 || qstrcmp(qVersion(), QT_VERSION_STR) != 0)
    return nullptr;
  // The choice was this program's: the programs it starts choose their own.
  if (qgetenv(kBufferIntegrationVariable) == kDeferredEglKey) qunsetenv(kBufferIntegrationVariable);
  return new DeferredEglIntegration;
}

}  // namespace platform
