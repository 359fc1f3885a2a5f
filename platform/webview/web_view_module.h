// The web engine's side of a web view control. It lives in a module of its
// own (quorvel-webview.so) that the program loads when the first web view is
// made, so that a run that never shows a web page never maps the engine.
#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::detail {

class WebViewModuleView {
 public:
  virtual ~WebViewModuleView() = default;
  // The view itself, a child of the host it was made in.
  virtual QWidget* Widget() = 0;
  virtual void SetUrl(const QString& url) = 0;
  virtual QString Url() const = 0;
  // Runs script in the page; done (when set) gets its result.
  virtual void RunScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// loaded(url, ok) is called each time the top frame has loaded.
using WebViewLoaded = std::function<void(const QString& url, bool ok)>;
using MakeWebViewFunction = WebViewModuleView* (*)(QWidget* host, WebViewLoaded loaded);

inline constexpr char kMakeWebViewSymbol[] = "qv_make_web_view";
inline constexpr char kWebViewModuleName[] = "quorvel-webview.so";

// The module in each of ModuleFolders (platform/module_folders.h).
std::vector<std::string> WebViewModuleCandidates(const std::string& executableFolder);

// The module's maker, loaded on the first call; null when the module cannot
// be loaded (the reason goes to the Qt log once). GUI thread.
MakeWebViewFunction WebViewMaker();

}  // namespace platform::detail
