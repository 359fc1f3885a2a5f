#include <dlfcn.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QtGlobal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/folders.h"
#include "platform/module_folders.h"
#include "platform/webview/web_view_module.h"

// Qt's own setter of the context that every GL context of the process
// shares with (exported by Qt GUI; QOpenGLContext only reads it).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform::detail {

std::vector<std::string> WebViewModuleCandidates(const std::string& executableFolder) {
  std::vector<std::string> paths;
  for (const std::string& folder : ModuleFolders(executableFolder))
    paths.push_back((std::filesystem::path(folder) / kWebViewModuleName).string());
  return paths;
}

namespace {

// The web engine draws through a GL context shared with Qt's; Qt makes one
// at start only when asked before the application exists, which would map
// the GL driver (tens of MB) into every run. It is made here instead, as Qt
// makes it, before the engine is loaded and looks for it.
void ShareGlContexts() {
  // Without a GUI application no view can be made, and no context either.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext;  // kept until exit, as Qt keeps its own
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();  // without GL (offscreen) the engine draws in software
  qt_gl_set_global_share_context(context);
}

MakeWebViewFunction LoadMaker() {
  ShareGlContexts();
  std::string reasons;
  for (const std::string& path : WebViewModuleCandidates(GetExecutableFolder())) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Kept loaded for the rest of the run, as the engine cannot be unloaded.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* error = dlerror();
      reasons += std::string(" ") + (error ? error : path);
      continue;
    }
    if (auto* make = reinterpret_cast<MakeWebViewFunction>(dlsym(module, kMakeWebViewSymbol))) return make;
    reasons += " " + path + ": no " + kMakeWebViewSymbol;
  }
  qWarning("The web view module %s cannot be loaded:%s", kWebViewModuleName,
           reasons.empty() ? " not found" : reasons.c_str());
  return nullptr;
}

}  // namespace

MakeWebViewFunction WebViewMaker() {
  static const MakeWebViewFunction maker = LoadMaker();
  return maker;
}

}  // namespace platform::detail
