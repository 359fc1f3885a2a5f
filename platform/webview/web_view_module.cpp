// The module itself: a QWebEngineView behind WebViewModuleView.
#include "platform/webview/web_view_module.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// One object is both the widget and the interface the program holds, so once the widget is deleted
// the WebViewModuleView pointer is dead too.
class ModuleView final : public QWebEngineView, public platform::detail::WebViewModuleView {
 public:
  ModuleView(QWidget* host, platform::detail::WebViewLoaded loaded) : QWebEngineView(host) {
    // A local page may load its map tiles from the network.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // The signal carries only the success flag, so the address is read from the view when it
    // arrives.
    QObject::connect(page(), &QWebEnginePage::loadFinished, this,
                     [this, loaded = std::move(loaded)](bool ok) { loaded(url().toString(), ok); });
  }
  QWidget* Widget() override { return this; }
  void SetUrl(const QString& address) override { setUrl(QUrl(address)); }
  QString Url() const override { return url().toString(); }
  void RunScript(const QString& script, std::function<void(const QVariant&)> done) override {
    if (done)
      page()->runJavaScript(script, std::move(done));
    else
      page()->runJavaScript(script);
  }
};

}  // namespace

// C linkage keeps the name as dlsym looks it up. It must equal kMakeWebViewSymbol, and the
// signature must match MakeWebViewFunction, because the loader's cast does not check it. The host
// becomes the view's Qt parent and so owns it.
extern "C" __attribute__((visibility("default"))) platform::detail::WebViewModuleView* qv_make_web_view(
    QWidget* host, platform::detail::WebViewLoaded loaded) {
  return new ModuleView(host, std::move(loaded));
}
